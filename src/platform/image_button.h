#pragma once
// A picture that works as a button. Pressed, it shows the press look: the
// picture goes one pixel right and down, and back when released. A click is
// a release over the button after a press on it.
#include <QRect>
#include <QWidget>
#include <functional>

class QPainter;

namespace zeph {

class ImageButton : public QWidget {
public:
    using Painter = std::function<void(QPainter&, const QRect&)>;

    // The pair of flags of a window's press look, shared by its image
    // buttons: a press moves a button only when no press is pending, a
    // release moves it back only when no release is pending.
    struct PressFlags {
        bool pressed = false;
        bool released = false;
    };

    enum class PressLook {
        None,          // the button never moves
        MovesButton,   // the button moves; the picture fills it
        ShiftsPicture  // the picture, one pixel smaller than the button, moves inside it
    };

    struct Behaviour {
        PressLook look = PressLook::MovesButton;
        // The window's shared flags; null: the button keeps its own.
        // A button without a press look leaves them alone.
        PressFlags* flags = nullptr;
        // Whether every mouse button presses and clicks; else only the left one.
        bool anyMouseButton = false;
        // Whether a double click is a second press, and so a second click.
        bool doubleClickPresses = true;
    };

    ImageButton(QWidget* parent, Painter painter, std::function<void()> click, Behaviour behaviour);
    void SetPainter(Painter painter);
    void SetClick(std::function<void()> click) { click_ = std::move(click); }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    PressFlags& Flags() { return behaviour_.flags ? *behaviour_.flags : ownFlags_; }
    bool Answers(const QMouseEvent& event) const;
    void ShowPressed(bool pressed);

    Painter painter_;
    std::function<void()> click_;
    Behaviour behaviour_;
    PressFlags ownFlags_;
    bool down_ = false;
    bool shifted_ = false;
};

}  // namespace zeph
