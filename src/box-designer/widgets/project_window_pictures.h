#pragma once
// The project window's drawn pictures and small controls: the image buttons'
// press look and pictures (OK, plus and minus, vent program), the focus frame
// and the picture of the box type.
#include <QColor>
#include <QRect>
#include <QWidget>
#include <functional>

#include "platform/image_button.h"

class QPainter;

namespace zeph {

// The press look of the window's image buttons: each button keeps its own
// press, any mouse button presses it, and the picture moves one pixel right
// and down inside the button while it is pressed.
inline constexpr ImageButton::Behaviour kProjectButtonLook{ImageButton::PressLook::ShiftsPicture, nullptr, true,
                                                            true};

// The focus frame, drawn over the other controls; it lets the mouse through.
class FocusFrameOverlay : public QWidget {
public:
    explicit FocusFrameOverlay(QWidget* parent);
    // The frame around `frame` (pixels of the window); a null rectangle
    // hides it.
    void SetFrame(const QRect& frame, const QColor& colour);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QRect rect_;
    QColor colour_;
};

// The box type's picture: a cut through the box with the driver and ports.
class SystemPicture : public QWidget {
public:
    explicit SystemPicture(QWidget* parent) : QWidget(parent) {}
    void SetType(int type);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int type_ = -1;
};

// The pictures of the image buttons, drawn into `r`.
void PaintPlus(QPainter& p, const QRect& r, bool plus);
void PaintOk(QPainter& p, const QRect& r, bool red);
void PaintVent(QPainter& p, const QRect& r);

}  // namespace zeph
