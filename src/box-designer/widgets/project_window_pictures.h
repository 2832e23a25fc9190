#pragma once
// The project window's drawn pictures and small controls: the image buttons
// (OK, plus and minus, vent program), the focus frame and the picture of the
// box type.
#include <QColor>
#include <QRect>
#include <QWidget>
#include <functional>

class QPainter;

namespace zeph {

// An image button drawn by a painter function, with the press look: the
// picture moves one pixel right and down while pressed.
class ImageButton : public QWidget {
public:
    using Painter = std::function<void(QPainter&, const QRect&)>;
    ImageButton(QWidget* parent, Painter painter, std::function<void()> click);
    void SetPainter(Painter painter);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    Painter painter_;
    std::function<void()> click_;
    bool pressed_ = false;
};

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
