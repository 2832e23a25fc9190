// The image button: what a press, a release and a double click do to its
// place, its picture and its clicks, for each press look the windows use.
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/image_button.h"

using namespace zeph;

namespace {

using Look = ImageButton::PressLook;

// One mouse event sent to the button at (5, 5).
enum class Mouse { LeftPress, LeftRelease, RightPress, RightRelease, LeftDoubleClick, ReleaseOutside };

// Builds one mouse event at a point local to the button and delivers it at once with sendEvent, so
// the button has handled it when Send returns. Only RightPress and RightRelease use the right
// button. ReleaseOutside is a left release at (50, 50), which lies outside the 20 x 20 button the
// cases set up.
void Send(ImageButton* button, Mouse mouse) {
    const bool left = mouse != Mouse::RightPress && mouse != Mouse::RightRelease;
    const Qt::MouseButton which = left ? Qt::LeftButton : Qt::RightButton;
    QEvent::Type type = QEvent::MouseButtonPress;
    if (mouse == Mouse::LeftRelease || mouse == Mouse::RightRelease || mouse == Mouse::ReleaseOutside)
        type = QEvent::MouseButtonRelease;
    if (mouse == Mouse::LeftDoubleClick) type = QEvent::MouseButtonDblClick;
    const QPointF at = mouse == Mouse::ReleaseOutside ? QPointF(50, 50) : QPointF(5, 5);
    // A release reports no button still held. A press or double click reports its own button as
    // held.
    QMouseEvent e(type, at, button->mapToGlobal(at), which,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(which), Qt::NoModifier);
    QApplication::sendEvent(button, &e);
}

// One row of the table: the Behaviour fields handed to the button, the mouse events sent in order,
// the clicks expected to reach the click callback, and the offset expected afterwards.
struct ButtonCase {
    std::string name;
    Look look;
    bool anyMouseButton;
    bool doubleClickPresses;
    std::vector<Mouse> events;
    int clicks;
    // Where the button stands after the events, from where it started.
    QPoint moved;
};

class ImageButtonCases : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(ImageButtonCases, ClicksAndPlace) {
    const ButtonCase& c = GetParam();
    QWidget window;
    ImageButton::PressFlags flags;
    int clicks = 0;
    // The Behaviour braces are, in order: the press look, the shared press flags, anyMouseButton
    // and doubleClickPresses. Only the ShiftsPicture look gets a null flags pointer; every other
    // look shares this test's flags. The click callback counts into the local clicks.
    auto* button = new ImageButton(
        &window, [](QPainter&, const QRect&) {}, [&clicks] { ++clicks; },
        {c.look, c.look == Look::ShiftsPicture ? nullptr : &flags, c.anyMouseButton, c.doubleClickPresses});
    // Starting at (10, 10) lets the expected offset be added to a known place. A size of 20 x 20
    // puts (5, 5) inside the button and (50, 50) outside it.
    button->setGeometry(10, 10, 20, 20);
    for (Mouse m : c.events) Send(button, m);
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_EQ(button->pos(), QPoint(10, 10) + c.moved);
}

using M = Mouse;
// Worked offsets: one left press moves the button from (10, 10) to (11, 11). A second press leaves
// it at (11, 11), not (12, 12). Two releases with no press move it back only once, to (9, 9).
INSTANTIATE_TEST_SUITE_P(
    EachLook, ImageButtonCases,
    ::testing::Values(
        ButtonCase{"MovedWhilePressed", Look::MovesButton, false, true, {M::LeftPress}, 0, {1, 1}},
        ButtonCase{"BackAndClickedOnRelease", Look::MovesButton, false, true, {M::LeftPress, M::LeftRelease}, 1, {}},
        ButtonCase{"ReleasedElsewhereIsNoClick", Look::MovesButton, false, true, {M::LeftPress, M::ReleaseOutside},
                   0, {}},
        ButtonCase{"ASecondPressDoesNotMoveAgain", Look::MovesButton, false, true, {M::LeftPress, M::LeftPress}, 0,
                   {1, 1}},
        ButtonCase{"AStrayReleaseMovesBackOnce", Look::MovesButton, false, true,
                   {M::LeftRelease, M::LeftRelease}, 0, {-1, -1}},
        ButtonCase{"DoubleClickIsASecondClick", Look::MovesButton, false, true,
                   {M::LeftPress, M::LeftRelease, M::LeftDoubleClick, M::LeftRelease}, 2, {}},
        ButtonCase{"DoubleClickIgnored", Look::MovesButton, false, false,
                   {M::LeftPress, M::LeftRelease, M::LeftDoubleClick, M::LeftRelease}, 1, {}},
        ButtonCase{"RightButtonIgnored", Look::MovesButton, false, true, {M::RightPress, M::RightRelease}, 0, {}},
        ButtonCase{"NoPressLookStays", Look::None, false, false, {M::LeftPress}, 0, {}},
        ButtonCase{"NoPressLookClicks", Look::None, false, false, {M::LeftPress, M::LeftRelease}, 1, {}},
        ButtonCase{"PictureShiftsButtonStays", Look::ShiftsPicture, true, true, {M::LeftPress}, 0, {}},
        ButtonCase{"AnyButtonClicks", Look::ShiftsPicture, true, true, {M::RightPress, M::RightRelease}, 1, {}}),
    [](const ::testing::TestParamInfo<ButtonCase>& info) { return info.param.name; });

// The buttons of one window share the press look: while one is pressed,
// a press on another moves nothing.
TEST(ImageButton, ButtonsOfOneWindowShareThePressLook) {
    QWidget window;
    ImageButton::PressFlags flags;
    // One Behaviour value, and so one flags object, is given to both buttons. That sharing is what
    // lets a press on the first stop the second from moving.
    const ImageButton::Behaviour look{Look::MovesButton, &flags, false, true};
    auto* first = new ImageButton(&window, {}, {}, look);
    auto* second = new ImageButton(&window, {}, {}, look);
    first->move(0, 0);
    second->move(40, 0);
    Send(first, Mouse::LeftPress);
    Send(second, Mouse::LeftPress);
    // The pressed first button moved from (0, 0) to (1, 1). The second was pressed while the first
    // was still down, so it stays at (40, 0).
    EXPECT_EQ(first->pos(), QPoint(1, 1));
    EXPECT_EQ(second->pos(), QPoint(40, 0));
}

// The shifted picture: drawn one pixel smaller than the button, and one
// pixel right and down while pressed.
TEST(ImageButton, ShiftedPictureMovesInsideTheButton) {
    QWidget window;
    std::vector<QRect> drawn;
    auto* button = new ImageButton(
        &window, [&drawn](QPainter&, const QRect& r) { drawn.push_back(r); }, {},
        {Look::ShiftsPicture, nullptr, true, true});
    // For a 20 x 20 button the picture rectangle is 19 x 19: at (0, 0) when up and at (1, 1) while
    // pressed.
    button->setGeometry(0, 0, 20, 20);
    QImage target(20, 20, QImage::Format_ARGB32);
    // Each render calls the paint callback once, so the two renders leave exactly two rectangles
    // in drawn.
    button->render(&target);
    Send(button, Mouse::LeftPress);
    button->render(&target);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0], QRect(0, 0, 19, 19));
    EXPECT_EQ(drawn[1], QRect(1, 1, 19, 19));
}

}  // namespace
