#include "box-designer/models/model_session.h"

#include "common/numbers.h"

namespace zeph {

ModelSession::ModelSession(ProgramContext& context, SettingsArray& environment)
    : ctx(context), Environment(environment), boxModels(BoxModels()) {}

void ModelSession::Connect(BodeGraph& response, BodeGraph& impedance, ProjectWindowDoor& door) {
    response_ = &response;
    impedance_ = &impedance;
    door_ = &door;
}

float ModelSession::SlotNumber(int index) const {
    const Variant& v = Slot(index);
    if (const float* f = v.singleIf()) return *f;
    return ParseNumber(v.toText());
}

}  // namespace zeph
