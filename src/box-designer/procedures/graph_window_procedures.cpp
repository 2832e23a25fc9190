#include "box-designer/procedures/graph_window_procedures.h"

#include "common/settings_file.h"
#include "data/project_record.h"
#include "box-designer/procedures/project_open.h"
#include "box-designer/procedures/project_panels.h"
#include "box-designer/models/double_reflex.h"
#include "box-designer/procedures/project_session.h"
#include "box-designer/models/simulation_driver.h"

namespace zeph {

namespace {

// The window's captions name the single port of the other box types; a
// double-reflex box's first port keeps its number, as its curves named it,
// in the cursor's read-out and in the data copied from the graph.
void KeepDoubleReflexPortNumbered(ProjectSession& s) {
    if (s.SlotInteger(slot::TipoSistema) == 3) DoubleReflexPortCaptions(s);
}

}  // namespace

void InstallGraphWindowHandlers(ProjectSession& s) {
    s.frmGrafici.chkAggiornaGrafici.Click = [&s] {
        s.Environment.at(tundo_settings::AutoAggiornaGrafici) = Variant(s.frmGrafici.chkAggiornaGrafici.Ticked());
    };
}

void LoadGraphWindow(ProjectSession& s) {
    InstallGraphWindowHandlers(s);
    const bool autoRefresh = s.Setting(tundo_settings::AutoAggiornaGrafici) != 0.0;
    s.frmGrafici.Load(s.ctx, autoRefresh);
    // An open computes its box before the window is made.
    KeepDoubleReflexPortNumbered(s);
    SettaTitoliGrafici(s);
    s.frmGrafici.Visible = true;
}

void UnloadGraphWindow(ProjectSession& s) { s.frmGrafici.Unload(); }

void GraphWindowLanguageChanged(ProjectSession& s) {
    if (s.frmGrafici.FinestraGraficiAperta) s.frmGrafici.InizializzaCaptions(s.ctx);
    KeepDoubleReflexPortNumbered(s);
    // The floating impedance window names its graph in the new language too,
    // as the graph's title does.
    if (s.modLayout.FloatingAttivo && s.modLayout.FinestraFloating.Loaded)
        s.modLayout.FinestraFloating.lblCaption.Caption = s.LanguageString(kImpedanceTitleString);
    // Beside it the graph window holds the response alone, and keeps the
    // caption that says so, in its menu item as well.
    if (s.modLayout.FloatingAttivo && s.frmGrafici.FinestraGraficiAperta) {
        s.frmGrafici.lblCaption.Caption = s.LanguageString(graph_text::WindowCaptionFloating);
        s.frmGrafici.viewMenu.mnuVisualizzaRispostaCaption = s.LanguageString(graph_text::WindowCaptionFloating);
    }
}

void GraphsAfterLanguageSwitch(ProjectSession& s) {
    SettaTitoliGrafici(s);
    for (int g = 0; g < 2; ++g) {
        BodeGraph& graph = s.frmGrafici.BodeGraph1(g);
        const bool cursor = graph.CursorVisible();
        graph.CursorVisible(false);
        graph.CurvesChanged(true);
        graph.CursorVisible(cursor);
    }
}

void AbilitaUndo(ProjectSession& s) {
    s.frmGrafici.imgUndo.Picture = s.frmGrafici.imgUndoEnabled.Picture;
    s.frmGrafici.imgUndo.Enabled = true;
}

void DisabilitaUndo(ProjectSession& s) {
    s.frmGrafici.imgUndo.Picture = s.frmGrafici.imgUndoDisabled.Picture;
    s.frmGrafici.imgUndo.Enabled = false;
}

}  // namespace zeph
