#include <QApplication>

#include "main_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName("Kelvra2");
    zeph::KelvraMainWindow window;
    window.show();
    return app.exec();
}
