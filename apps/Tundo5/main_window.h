#pragma once
#include <QMainWindow>

class QMdiArea;

namespace zeph {

// The main window of the box designer: a multiple-document area that holds
// the project, configuration and graph windows.
class TundoMainWindow : public QMainWindow {
public:
    explicit TundoMainWindow(QWidget* parent = nullptr);
    QMdiArea* mdiArea() const { return mdi_; }

private:
    QMdiArea* mdi_;
};

}  // namespace zeph
