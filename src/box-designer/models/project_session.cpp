#include "box-designer/models/project_session.h"

#include "common/numbers.h"
#include "common/program_registry.h"
#include "box-designer/models/active_filter.h"
#include "box-designer/models/passive_filter.h"
#include "box-designer/models/project_panels.h"
#include "box-designer/models/simulation_driver.h"

namespace zeph {

ProjectSession::ProjectSession(ProgramContext& context, SettingsArray& environment)
    : ctx(context), Environment(environment), boxModels(BoxModels()) {
    frmProgetto.cmbAllineamento.Click = [this] { AlignmentListChanged(*this); };
    frmGrafici.chkFlagFiltroAttivo.Click = [this] {
        if (AggiornamentoInCorso) return;
        AbilitaFiltroAttivo(*this, frmGrafici.chkFlagFiltroAttivo.Ticked(), false, true);
    };
    frmGrafici.chkFlagFiltroPassivo.Click = [this] {
        if (AggiornamentoInCorso) return;
        AbilitaFiltroPassivo(*this, frmGrafici.chkFlagFiltroPassivo.Ticked(), false, true);
    };
    frmFiltroAttivo.chkEnabled.Click = [this] {
        if (CaricamentoProgetto || AggiornamentoInCorso) return;
        AbilitaFiltroAttivo(*this, frmFiltroAttivo.chkEnabled.Ticked(), true, false);
    };
    frmFiltroPassivo.chkEnabled.Click = [this] {
        if (CaricamentoProgetto || AggiornamentoInCorso) return;
        AbilitaFiltroPassivo(*this, frmFiltroPassivo.chkEnabled.Ticked(), true, false);
    };
    // The box-type list and the room boxes.
    InstallProjectWindowHandlers(*this);
}

float ProjectSession::SlotNumber(int index) const {
    const Variant& v = Slot(index);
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
    for (int i = 1; i <= count; ++i) list.AddItem(Allineamenti.NomiAllineamenti(boxType, i));
}

}  // namespace zeph
