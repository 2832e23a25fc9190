#pragma once
// The menu bar of both programs' main windows: one picture button per enabled
// top-level menu of the owner ("mnuMenu" 0, 1, 2, ... in order), the menu's
// caption on it, lit under the pointer and opening its menu as a pop-up under
// the button when clicked, pressed while that menu is open. Right of the buttons a background picture runs to
// the control's right edge; ControlLeftOrigin tells the owner where the
// buttons end. The button pictures are drawn here; there are two skins.
#include <QMenu>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/painted_text.h"

namespace zeph {

// Key codes and shift bits as the programs' shortcut handlers take them:
// letters and digits their upper-case character code, F1 112 .. F24 135,
// arrows 37 left, 38 up, 39 right, 40 down, Shift 16, Ctrl 17, Alt 18; 0 for
// a key without a code.
int KeyCodeFromQt(int qtKey);
// Shift 1, Ctrl 2, Alt 4.
int ShiftFromQt(Qt::KeyboardModifiers modifiers);

class CustomMenu : public QWidget, public PaintsTexts {
    Q_OBJECT
public:
    // Button size: 1890 x 480 twips.
    static constexpr int kButtonWidth = 126;
    static constexpr int kButtonHeight = 32;
    static constexpr int kDefaultColor = 0xFFFFFF;  // blue-green-red

    enum class Picture { Up, Hover, Down };
    struct Button {
        bool visible = false;
        QRect rect;          // the button's picture
        QString caption;     // the menu's caption, "&" before the access letter
        bool captionEnabled = false;
        int tag = 0;         // the menu's Index
        Picture picture = Picture::Up;
    };

    explicit CustomMenu(QWidget* parent = nullptr);

    // The owner's top-level menus, element i being "mnuMenu" Index i.
    void SetMenus(std::vector<QMenu*> menus);

    // Builds the bar from the menus: the buttons of the enabled menus side by
    // side from the left edge, the others hidden; then the background.
    void Initialize();
    // The background rule, run at every build and whenever the control
    // changes size: the background from the end of the buttons to the right
    // edge, and ControlLeftOrigin there. The owner runs it after it sizes a
    // control that is not shown yet.
    void LayoutBackground();
    // Captions and states of the enabled menus' buttons again, nothing moved.
    void MenuRefresh();
    // Every button back to its up picture.
    void Refresh();
    // Opens the menu whose access letter is the key (219 stands for "?").
    void OpenMenu(int keyCode);
    // Left and right arrows move to the neighbouring menu and open it, the
    // down arrow opens the current one again.
    void SendKey(int keyCode, int shift);

    // Caption colour, blue-green-red; a negative value is taken as white.
    int MenuColor() const { return menuColor_; }
    void SetMenuColor(int color);
    // The skin, 0 or 1 (values outside are clamped); setting it refreshes.
    int BackGround() const { return skin_; }
    void SetBackGround(int skin);
    // The right end of the last button, in twips (0 until a background was
    // laid out).
    int ControlLeftOrigin() const;
    int ControlLeftOriginPixels() const { return leftOrigin_; }

    const std::vector<Button>& Buttons() const { return buttons_; }
    int LastMenuIndex() const { return lastIndex_; }
    int OpenMenuIndex() const { return openIndex_; }
    QRect BackgroundRect() const { return background_; }
    QRect CaptionRect(int index) const;
    // The captions of the shown buttons, each painted centred on its button.
    std::vector<PaintedText> PaintedTexts() const override;

    // Shows a menu as a pop-up at a global position and returns when it
    // closes; tests replace it. The default runs QMenu::exec.
    std::function<void(QMenu*, const QPoint&)> PopupHandler;

signals:
    // Over the background picture right of the buttons, in its own
    // coordinates.
    void backgroundMouseMove(int button, int shift, double x, double y);
    void backgroundMouseDown(int button, int shift, double x, double y);
    // A key pressed while the bar has the focus (codes as KeyCodeFromQt).
    void keyDown(int keyCode, int shift);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    static bool Busy();
    bool MenuEnabled(int index) const;
    int ButtonAt(const QPoint& at, bool* onCaption) const;
    void Hover(int index);
    void Click(int index);

    std::vector<QPointer<QMenu>> menus_;
    std::vector<Button> buttons_;
    int lastIndex_ = 0;
    int openIndex_ = 0;
    int menuColor_ = kDefaultColor;
    int skin_ = 0;
    int leftOrigin_ = 0;
    QRect background_;
};

}  // namespace zeph
