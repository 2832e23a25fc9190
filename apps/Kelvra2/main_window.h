#pragma once
#include <QMainWindow>

namespace zeph {

// The main window of the driver editor.
class KelvraMainWindow : public QMainWindow {
public:
    explicit KelvraMainWindow(QWidget* parent = nullptr);
};

}  // namespace zeph
