#include "main_window.h"

#include <QWidget>

namespace zeph {

KelvraMainWindow::KelvraMainWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName("mdiMainForm");
    setWindowTitle("Kelvra2");
    setCentralWidget(new QWidget(this));
    resize(900, 640);
}

}  // namespace zeph
