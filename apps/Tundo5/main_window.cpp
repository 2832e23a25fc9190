/*
 * Sets up the main window with a multiple-document area, parented to the window, as its central
 * widget.
 */
#include "main_window.h"

#include <QMdiArea>

namespace zeph {

TundoMainWindow::TundoMainWindow(QWidget* parent) : QMainWindow(parent), mdi_(new QMdiArea(this)) {
    setObjectName("mdiMainForm");
    setWindowTitle("Tundo5");
    mdi_->setObjectName("mdiArea");
    setCentralWidget(mdi_);
    resize(1024, 720);
}

}  // namespace zeph
