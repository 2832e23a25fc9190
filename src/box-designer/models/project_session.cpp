/*
 * Session helpers: reading a slot as a number, finding a registered program's path through the
 * driver hand-off's registry, and filling the project window's alignment list.
 */
#include "box-designer/models/project_session.h"

#include "common/numbers.h"
#include "common/program_registry.h"

namespace zeph {

ProjectSession::ProjectSession(ProgramContext& context, SettingsArray& environment)
    : ctx(context), Environment(environment), boxModels(BoxModels()) {}

float ProjectSession::SlotNumber(int index) const {
    const Variant& v = Slot(index);
    // A slot that already holds a single is returned as it is; any other content is parsed from
    // its text.
    if (const float* f = v.singleIf()) return *f;
    return ParseNumber(v.toText());
}

std::string ProjectSession::ProgramPath(const std::string& productName) const {
    const ProgramRegistry* registry = driverHandOff.registry;
    if (!registry) return {};
    return registry->ProgrammiEseguibili(registry->TrovaProgramma(productName));
}

void ProjectSession::FillAlignmentList(int boxType) {
    ComboBoxState& list = frmProgetto.cmbAllineamento;
    list.Clear();
    list.AddItem("---");
    const int count = Allineamenti.NumeroAllineamenti(boxType);
    // Entries follow "---", so entry i of the list is alignment i of the box type.
    for (int i = 1; i <= count; ++i) list.AddItem(Allineamenti.NomiAllineamenti(boxType, i));
}

}  // namespace zeph
