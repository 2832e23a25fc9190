#pragma once
// A session with a computed vented box, the tool windows' handlers and a
// host that records which child windows are loaded.
#include "box-designer/models/project_session_fixture.h"
#include "box-designer/state/window_host.h"
#include "box-designer/models/simulation_driver.h"
#include "box-designer/procedures/graph_window_procedures.h"
#include "box-designer/procedures/tool_windows.h"
#include "support/recording_host.h"

namespace zeph::testing {

class ToolWindowsTest : public SessionTest {
protected:
    ToolWindowsTest() {
        LoadWoofer();
        session->mdiMainForm.Host = &host;
        Slot(slot::TipoSistema) = Variant(1);
        Slot(slot::Vb) = Variant(50.0f);
        Slot(slot::Fb) = Variant(30.0f);
        CalcolaProgetto(*session, false);
        InstallToolWindowHandlers(*session);
        environment[tundo_settings::ModoLayout] = Variant(3);
    }

    ProjectSession& S() { return *session; }
    const Progetto& Undo() { return session->records.ProgettoPrecedente; }
    float Curve(int c, int p) { return session->Response().Curves(c, p); }
    // The first slot in which two records differ, -1 when they are equal.
    static int FirstDifference(const Progetto& a, const Progetto& b) {
        for (std::size_t i = 0; i < a.Valori.size(); ++i)
            if (!(a.Valori[i] == b.Valori[i])) return static_cast<int>(i);
        return -1;
    }

    RecordingHost host;
};

}  // namespace zeph::testing
