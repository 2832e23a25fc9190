#pragma once
// What the widgets of the box designer's three tool windows share (the
// passive filter, the active filter and the room, each in a file of its
// own): a frameless child window with its own title strip (on/off box,
// title, apply label, OK and close images), a few value boxes with +/-
// images and a picture. The widgets only show the windows' state and pass
// the user's actions to the windows' procedures.
#include <QColor>
#include <QLineEdit>
#include <QWidget>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "box-designer/state/tool_window_entry.h"
#include "common/control_place.h"
#include "platform/caption_drag.h"
#include "platform/image_button.h"

class QCheckBox;
class QLabel;

namespace zeph {

struct ProjectSession;
struct TextBoxState;
struct ToolWindowFrame;
struct ImageState;
class CheckBoxState;
class WheelCatcher;

namespace tool_widgets {

// The colour of a window's title strip and picture.
QColor StripColour(ToolWindow window);

// The pictures of the windows, drawn with QPainter.
enum class Picture { OkBlue, OkRed, OkGreyed, Close, Plus, Minus };

class ToolWindowWidget;

// One value box: passes its keys, focus and text to the window.
class ValueBox : public QLineEdit {
public:
    ValueBox(ToolWindowWidget* window, int index, bool editable);
    int Index() const { return index_; }
    // The line edit's own handling of a key the window lets through.
    void BaseKeyPress(QKeyEvent* event) { QLineEdit::keyPressEvent(event); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    // The window's wheel catcher has stepped the box already; the turn goes
    // no further, so the working area does not scroll the box away.
    void wheelEvent(QWheelEvent* event) override;

private:
    ToolWindowWidget* window_;
    int index_;
    bool editable_;
};

// What the three windows share: the frame, the boxes and the mirroring of
// the state.
class ToolWindowWidget : public QWidget {
public:
    ToolWindowWidget(ProjectSession& session, ToolWindow window, QWidget* parent);
    ~ToolWindowWidget() override;

    // Shows the state: boxes, looks, check boxes and captions; gives the
    // focus to a box the procedures asked for and comes to the front when
    // asked to.
    void Refresh();

    ProjectSession& Session() { return session_; }
    ToolWindow Window() const { return window_; }
    ValueBox* Box(int index) { return boxes_.at(static_cast<std::size_t>(index)); }
    ImageButton* OkButton() { return ok_; }
    ImageButton* CloseButton() { return close_; }
    QCheckBox* EnabledBox() { return enabled_; }

    // Called by the value boxes.
    void BoxKeyPress(ValueBox* box, QKeyEvent* event);
    void BoxFocused(ValueBox* box);
    // The boxes' texts into the state, before a procedure reads them.
    void StoreTexts();

protected:
    // Adds box `index` at `place` (pixels) with its +/- images to its right
    // when `stepped`.
    ValueBox* AddBox(int index, const ControlPlace& place, bool editable, bool stepped);
    void FinishFrame();
    virtual void RefreshOwn() {}
    // The window's picture area, drawn below the title strip.
    virtual void PaintContent(QPainter&) {}
    // What the picture area shows of the state, so that the window paints
    // it again only when that changes; empty for a picture that never does.
    virtual std::string PictureState() const { return {}; }

    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    // The widget the user moves: the MDI sub-window that holds this window,
    // else the window itself.
    QWidget* Container();

    ProjectSession& session_;
    ToolWindow window_;
    ImageButton::PressFlags flags_;
    QCheckBox* enabled_ = nullptr;
    QLabel* caption_ = nullptr;
    QLabel* apply_ = nullptr;
    ImageButton* ok_ = nullptr;
    ImageButton* close_ = nullptr;
    std::vector<ValueBox*> boxes_;
    std::vector<ImageButton*> plus_;
    std::vector<ImageButton*> minus_;
    WheelCatcher* wheel_ = nullptr;
    int frontSeen_ = 0;
    CaptionDrag drag_;
    bool placed_ = false;
    std::string shownOk_;       // the OK image's picture at its last repaint
    std::string shownPicture_;  // what the picture area showed at its last repaint

private:
    ToolWindowFrame& Frame();
    // The OK image's picture: red while something waits, else its own look.
    std::string OkShown() const;
    CheckBoxState& EnabledState();
};

}  // namespace tool_widgets
}  // namespace zeph
