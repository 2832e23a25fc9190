#include <QApplication>

#include "main_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName("Tundo5");
    zeph::TundoMainWindow window;
    window.show();
    return app.exec();
}
