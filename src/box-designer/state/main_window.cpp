/*
 * Builds the main window with every model-driven menu item disabled, and passes layout requests to
 * the installed handler only for modes 2 and 3 while the window is neither minimised nor starting.
 */
#include "box-designer/state/main_window.h"

namespace zeph {

MainWindow::MainWindow() {
    for (MenuItemState* item : {&mnuFileStampaProgetto, &mnuFileSalvaProgetto, &mnuFileProprieta,
                                &mnuGraficoCancellaCurve, &mnuGraficoCopia, &mnuGraficoProprieta, &mnuGraficoSalva,
                                &mnuProgettoFiltroAttivo, &mnuProgettoFiltroPassivo, &mnuProgettoAmbiente,
                                &mnuFileCaricaAltoparlante}) {
        item->Enabled = false;
    }
}

void MainWindow::ApplicaLayout(int mode, bool forced) {
    if (mode != 2 && mode != 3) return;
    if (Minimised || AvvioInCorso) return;
    // Counted even when no handler is installed yet.
    ++LayoutRequests;
    if (LayoutHandler) LayoutHandler(mode, forced);
}

}  // namespace zeph
