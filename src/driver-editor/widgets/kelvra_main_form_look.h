#pragma once
// The colours of the driver program's main window and the two small helpers
// its parts share.
#include <QColor>
#include <QPalette>
#include <QString>
#include <QWidget>
#include <string>

namespace zeph::kelvra_look {

inline QString Q(const std::string& s) { return QString::fromStdString(s); }

inline const QColor kWindowBack(70, 70, 70);
inline const QColor kMenuBack(253, 207, 3);
inline const QColor kPanelBack(240, 240, 240);
inline const QColor kFrame(76, 89, 93);

// Fills the widget's background with `colour`.
inline void SetBack(QWidget* w, const QColor& colour) {
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    w->setPalette(pal);
}

}  // namespace zeph::kelvra_look
