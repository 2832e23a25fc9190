#include "box-designer/procedures/written_values.h"

#include "common/text_record.h"
#include "data/project_slots.h"

namespace zeph {

bool WrittenAlike(const Variant& a, const Variant& b) {
    return a == b || TextRecordWriter::Encode(a) == TextRecordWriter::Encode(b);
}

bool SameDesign(const ProjectValues& a, const ProjectValues& b) {
    static const std::vector<int> skipped = {slot::CampoModificatoChiusa, slot::CampoModificatoReflex,
                                             slot::CampoModificatoSim,    slot::AllineamentoChiusa,
                                             slot::AllineamentoReflex,    slot::AllineamentoSim,
                                             slot::AllineamentoDR};
    return AllWrittenAlike(a, b, skipped);
}

}  // namespace zeph
