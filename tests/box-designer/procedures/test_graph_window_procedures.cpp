// The graph window's procedures: its load with the project's titles and
// flags, the memory buttons with their label dialog, and the undo image.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "box-designer/models/project_session_fixture.h"
#include "common/settings_file.h"
#include "graph/model/graph_interfaces.h"
#include "data/project_slots.h"
#include "box-designer/procedures/graph_window_procedures.h"
#include "box-designer/procedures/project_memories.h"
#include "box-designer/models/simulation_driver.h"
#include "support/recording_host.h"
#include "shared-windows/state/program_colours.h"

namespace zeph {
namespace {

class GraphWindowProcedures : public zeph::testing::SessionTest {
protected:
    GraphWindowProcedures() {
        // The memory-label dialog runs the test's answer and is accepted.
        host.dialogDefault = true;
        host.whileDialog = [this](ChildWindow window) {
            EXPECT_EQ(window, ChildWindow::MemoryLabel);
            if (answer) answer();
        };
        session->mdiMainForm.Host = &host;
        LoadWoofer();
        Slot(slot::TipoSistema) = Variant(0);
        CalcolaProgetto(*session, false);
    }
    MemoryButtonState& Button(int i) { return session->frmGrafici.cmdMemory[static_cast<std::size_t>(i)]; }
    testing::RecordingHost host;
    std::function<void()> answer;
};

TEST_F(GraphWindowProcedures, LoadSetsTitlesAndFlagsFromTheProjectAndClearsTheAutoRefreshSetting) {
    environment[tundo_settings::AutoAggiornaGrafici] = Variant(true);
    Slot(slot::NomeProgetto) = Variant(std::string("Box A"));
    Slot(slot::AmbienteAbilitato) = Variant(true);
    LoadGraphWindow(*session);
    GraphWindow& g = session->frmGrafici;
    EXPECT_EQ(g.Response().PrintTitle(), "Box A - text 43");
    EXPECT_EQ(g.Impedance().PrintTitle(), "Box A - text 44");
    EXPECT_EQ(session->mdiMainForm.lblNomeProgetto.Caption, "Box A");
    EXPECT_TRUE(g.chkFlagAmbiente.Ticked());
    EXPECT_FALSE(g.chkFlagFiltroAttivo.Ticked());
    EXPECT_FALSE(environment[tundo_settings::AutoAggiornaGrafici].toDouble() != 0.0);
    EXPECT_TRUE(g.Visible);
    EXPECT_EQ(g.lblCaption.Caption, "text 59");

    // A language switch re-captions but leaves the print titles.
    ctx.LanguageString = [](int n) { return "new " + std::to_string(n); };
    GraphWindowLanguageChanged(*session);
    EXPECT_EQ(g.Response().Title(), "new 43");
    EXPECT_EQ(g.Response().PrintTitle(), "Box A - text 43");
    UnloadGraphWindow(*session);
    EXPECT_FALSE(g.FinestraGraficiAperta);
}

// The curves' names go into the data copied from a graph. A language switch
// names them in the new language and keeps a double-reflex box's first port
// as "Port1", as its curves named it, where the other box types have one port.
TEST_F(GraphWindowProcedures, ALanguageSwitchKeepsTheDoubleReflexFirstPortNumbered) {
    LoadGraphWindow(*session);
    ctx.LanguageString = [](int n) { return "new " + std::to_string(n); };
    for (int type : {0, 3}) {
        SCOPED_TRACE(type);
        Slot(slot::TipoSistema) = Variant(type);
        GraphWindowLanguageChanged(*session);
        const BodeGraph& r = session->Response();
        EXPECT_EQ(r.CurveCaption(response_curve::Port1Spl), type == 3 ? "new 821" : "new 82");
        EXPECT_EQ(r.CurveCaption(response_curve::Port1Phase), type == 3 ? "new 821 - new 83" : "new 82- new 83");
        EXPECT_EQ(r.CurveCaption(response_curve::Port2Spl), "new 822");
    }
}

// What the views of the graphs are told: the cursor panel's changes and the redraws.
struct PanelSpy : GraphView {
    std::vector<bool> panel;  // CursorVisible at each cursor-panel change
    int paints = 0;
    void PartChanged(BodeGraph& graph, GraphPart part, int) override {
        if (part == GraphPart::CursorPanel) panel.push_back(graph.CursorVisible());
    }
    void Paint(BodeGraph&) override { ++paints; }
};

TEST_F(GraphWindowProcedures, LanguageSwitchRebuildsAnOpenCursorPanelAndTheTitles) {
    LoadGraphWindow(*session);
    Slot(slot::NomeProgetto) = Variant(std::string("Box A"));
    PanelSpy response, impedance;
    session->Response().SetView(&response);
    session->Impedance().SetView(&impedance);
    session->Response().CursorVisible(true);
    response.panel.clear();
    ctx.LanguageString = [](int n) { return "new " + std::to_string(n); };

    GraphsAfterLanguageSwitch(*session);

    // The open panel goes and comes back (built anew); the closed one stays closed.
    EXPECT_EQ(response.panel, (std::vector<bool>{false, true}));
    EXPECT_TRUE(session->Response().CursorVisible());
    EXPECT_EQ(impedance.panel, (std::vector<bool>{false, false}));
    EXPECT_FALSE(session->Impedance().CursorVisible());
    EXPECT_GE(response.paints, 1);
    EXPECT_GE(impedance.paints, 1);
    EXPECT_EQ(session->Response().PrintTitle(), "Box A - new 43");
    EXPECT_EQ(session->Impedance().Title(), "new 44");
    session->Response().SetView(nullptr);
    session->Impedance().SetView(nullptr);
}

TEST_F(GraphWindowProcedures, FirstClickStoresLaterClicksRecallAndRecompute) {
    const Progetto stored = session->P();
    MemoryButtonClick(*session, 3);
    EXPECT_NE(session->records.MemorieUsate[3], 0);
    EXPECT_EQ(Button(3).BackColor, kBoxDesignerBlue);
    EXPECT_EQ(session->records.MemoriaCorrente, 3);

    // The project changes; a second click brings slot 3 back, recomputed,
    // with both histories emptied, and the recalled project is the undo
    // copy: Esc after a later typing comes back to it.
    Slot(slot::NomeProgetto) = Variant(std::string("changed"));
    session->Response().Curves(response_curve::TotalSpl, 100, -999.0f);
    struct Counter : GraphListener {
        int cleared = 0;
        void HistoryCleared() override { ++cleared; }
    } counter;
    session->Response().SetListener(&counter);
    MemoryButtonClick(*session, 2);  // stores the changed project in 2
    MemoryButtonClick(*session, 3);
    EXPECT_EQ(session->P().Valori[slot::NomeProgetto], stored.Valori[slot::NomeProgetto]);
    EXPECT_NE(session->Response().Curves(response_curve::TotalSpl, 100), -999.0f);
    EXPECT_GE(counter.cleared, 1);
    session->Response().SetListener(nullptr);
    EXPECT_EQ(session->records.ProgettoPrecedente, session->P());
    EXPECT_EQ(session->records.MemoriaCorrente, 3);
    EXPECT_EQ(Button(3).BackColor, kBoxDesignerBlue);

    MemoryButtonClick(*session, 10);  // no such button
    MemoryButtonClick(*session, -1);
    EXPECT_EQ(session->records.MemoriaCorrente, 3);
}

TEST_F(GraphWindowProcedures, RightClickNamesOrEmptiesTheClickedMemory) {
    MemoryButtonClick(*session, 2);
    // Name the empty slot 5: it keeps the window's colour and shows the name.
    answer = [&] {
        EXPECT_EQ(MemoryLabelText(*session), "");
        MemoryLabelOk(*session, " first try ");
    };
    MemoryButtonRightClick(*session, 5);
    EXPECT_EQ(host.dialogs, 1);
    EXPECT_EQ(session->records.MemoriaCorrente, 5);
    EXPECT_EQ(session->records.MemorieEtichette[5], " first try ");
    EXPECT_EQ(session->records.MemorieUsate[5], 0);
    EXPECT_EQ(Button(5).ToolTip, " first try ");
    EXPECT_EQ(Button(5).BackColor, kGraphWindowBackColor);
    EXPECT_EQ(session->records.MemorieEtichette[2], "");

    // Delete the used slot 2: emptied, colour and tool tip back; the next
    // left click stores again.
    answer = [&] { MemoryLabelDelete(*session); };
    MemoryButtonRightClick(*session, 2);
    EXPECT_EQ(session->records.MemorieUsate[2], 0);
    EXPECT_EQ(Button(2).BackColor, kGraphWindowBackColor);
    EXPECT_EQ(Button(2).ToolTip, "");
    Slot(slot::NomeProgetto) = Variant(std::string("again"));
    MemoryButtonClick(*session, 2);
    EXPECT_EQ(session->records.Memorie[2].Valori[slot::NomeProgetto].toText(), "again");
    EXPECT_EQ(Button(2).BackColor, kBoxDesignerBlue);

    const MemoryLabelTexts texts = MemoryLabelCaptions(*session);
    EXPECT_EQ(texts.label, "text 17:");
    EXPECT_EQ(texts.ok, "text 15");
    EXPECT_EQ(texts.remove, "text 260");
}

TEST_F(GraphWindowProcedures, UndoImageRestoresTheUndoCopyOnlyWhileEnabled) {
    session->records.ProgettoPrecedente = session->P();
    Slot(slot::NomeProgetto) = Variant(std::string("edited"));
    UndoImageClick(*session);  // disabled as designed until AbilitaUndo
    EXPECT_EQ(session->P().Valori[slot::NomeProgetto].toText(), "edited");
    AbilitaUndo(*session);
    UndoImageClick(*session);
    EXPECT_EQ(session->P(), session->records.ProgettoPrecedente);
    EXPECT_FALSE(session->frmGrafici.imgUndo.Enabled);
}

}  // namespace
}  // namespace zeph
