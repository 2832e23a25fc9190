#pragma once
// The colours of the driver program's main window, its twips scale and the
// small helpers its parts share.
#include <QColor>
#include <QPalette>
#include <QRect>
#include <QString>
#include <QWidget>
#include <cmath>
#include <string>

#include "common/control_place.h"

namespace zeph::kelvra_look {

inline QString Q(const std::string& s) { return QString::fromStdString(s); }

inline const QColor kWindowBack(70, 70, 70);
inline const QColor kPanelBack(240, 240, 240);
inline const QColor kFrame(76, 89, 93);

// Fills the widget's background with `colour`.
inline void SetBack(QWidget* w, const QColor& colour) {
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    w->setPalette(pal);
}

// The main window and its parts are laid out in twips, kTwipsPerPixel to a
// pixel: a length in twips as whole pixels, a place of the layout tables in
// pixels, and pixels as twips.
inline int Px(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }
inline QRect Rect(const ControlPlace& twips) {
    return QRect(Px(twips.left), Px(twips.top), Px(twips.width), Px(twips.height));
}
inline double Twips(int pixels) { return pixels * static_cast<double>(kTwipsPerPixel); }

}  // namespace zeph::kelvra_look
