#pragma once
// The mouse-wheel catcher: tells a window about wheel turns while it is the
// active window, one MouseScroll per notch, with the pointer position in the
// window's own scale and the control under the pointer.
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <functional>

class QWheelEvent;

namespace zeph {

// Key state bits of MouseScroll's MouseKeys, as the window handlers test them.
enum MouseKeyBits {
    kMouseKeyLeft = 0x01,
    kMouseKeyRight = 0x02,
    kMouseKeyShift = 0x04,
    kMouseKeyControl = 0x08,
    kMouseKeyMiddle = 0x10,
    kMouseKeyBack = 0x20,
    kMouseKeyForward = 0x40,
};

// What a MouseScroll handler receives.
struct MouseScrollArgs {
    int MouseKeys = 0;     // MouseKeyBits of the buttons and keys held
    int Rotation = 0;      // +1 away from the user, -1 towards the user
    int X = 0;             // pointer position relative to the window's
    int Y = 0;             // top-left, in twips or pixels (see Scale)
    QWidget* ControlHWnd = nullptr;  // the control under the pointer, else the window
};

class WheelCatcher : public QObject {
    Q_OBJECT
public:
    enum class Scale { Twips, Pixels };

    // The size of one wheel notch; smaller steps (touchpads) add up to one.
    static constexpr int kNotch = 120;

    // Catches the wheel for `form` (the window that holds the catcher; the
    // catcher is its child and ends with it).
    explicit WheelCatcher(QWidget* form, Scale scale = Scale::Twips);
    ~WheelCatcher() override;

    // True while the form is the active window (or the active sub-window of
    // the active main window), that is while wheel turns reach it.
    bool IsHooked() const;

    // Raises MouseScroll for one wheel step at a global screen point:
    // Rotation's sign gives the direction (0 counts as +1).
    void MouseWheel(int MouseKeys, int Rotation, QPoint globalPos);

    // The event; the handler may change the arguments (nobody reads them back).
    std::function<void(MouseScrollArgs&)> MouseScroll;

    // Key state bits from Qt's buttons and modifiers.
    static int KeyState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void HandleWheel(QWheelEvent* event);

    QPointer<QWidget> form_;
    Scale scale_;
    int pending_ = 0;  // angle delta not yet worth a notch
};

}  // namespace zeph
