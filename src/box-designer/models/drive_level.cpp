#include "box-designer/models/drive_level.h"

#include "data/project_record.h"
#include "box-designer/models/model_session.h"

namespace zeph {

void RestoreDriveLevel(ModelSession& s) {
    if (s.SlotNumber(slot::Vg) != 0 && s.SlotNumber(slot::Pg) != 0) return;
    s.Slot(slot::Pg) = s.Environment.at(setting::PgPredefinito);
    s.Slot(slot::Vg) = Variant(TensioneDaPotenza(s.SlotNumber(slot::Pg)));
}

}  // namespace zeph
