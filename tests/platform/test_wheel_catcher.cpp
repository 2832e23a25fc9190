// The mouse-wheel catcher: wheel events sent to a window reach its handler
// once per notch, with the direction, the position and the control under
// the pointer, and only while the window is active.
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>
#include <vector>

#include "common/rounding.h"
#include "platform/wheel_catcher.h"
#include "platform/window_effects.h"

using namespace zeph;

namespace {

// Sends a wheel event to the top-level window of `widget` at `local`
// (relative to `widget`), as the window system delivers it.
void Wheel(QWidget* widget, QPoint local, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
           Qt::MouseButtons buttons = Qt::NoButton) {
    // The point goes from the widget's own coordinates to the top-level window's and then to the
    // screen. The event is sent to the QWindow rather than to the widget, so each test shows the
    // window first, since its windowHandle is needed here.
    QWidget* top = widget->window();
    const QPoint inTop = widget->mapTo(top, local);
    const QPoint global = top->mapToGlobal(inTop);
    // Only the vertical angle delta is set; Qt counts 120 per wheel notch, and the pixel delta
    // stays empty.
    QWheelEvent event(QPointF(inTop), QPointF(global), QPoint(), QPoint(0, delta), buttons, modifiers,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(top->windowHandle(), &event);
}

class WheelCatcherTest : public ::testing::Test {
protected:
    // The box covers pixels 50..149 by 40..63, so the point (60, 50) lies over it and (200, 150)
    // lies over the bare form. The catcher is a child of the form and ends with it. Waiting for
    // activation is needed because an inactive window's catcher hears nothing.
    void SetUp() override {
        form.setObjectName("frmProgetto");
        form.resize(300, 200);
        box = new QLineEdit(&form);
        box->setGeometry(50, 40, 100, 24);
        catcher = new WheelCatcher(&form);
        catcher->MouseScroll = [this](MouseScrollArgs& a) { seen.push_back(a); };
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    QWidget form;
    QLineEdit* box = nullptr;
    WheelCatcher* catcher = nullptr;
    std::vector<MouseScrollArgs> seen;
};

// Pixels to twips, rounding halves to even: 60 pixels at 15 twips per pixel give 900.
int Twips(int pixels, double tpp) { return static_cast<int>(RoundHalfEvenToInt(pixels * tpp)); }

}  // namespace

TEST_F(WheelCatcherTest, NotchesGiveOneStepWithDirectionPositionAndControl) {
    ASSERT_TRUE(catcher->IsHooked());
    // A delta of +120 is one notch away from the user and gives Rotation 1; -120 gives -1.
    Wheel(&form, QPoint(60, 50), 120);
    Wheel(&form, QPoint(200, 150), -120, Qt::ControlModifier | Qt::ShiftModifier);
    Wheel(&form, QPoint(60, 50), 360);  // a fast turn is still one step
    ASSERT_EQ(seen.size(), 3u);

    EXPECT_EQ(seen[0].Rotation, 1);
    EXPECT_EQ(seen[0].ControlHWnd, box);
    EXPECT_EQ(seen[0].X, Twips(60, ScreenTwipsPerPixelX()));
    EXPECT_EQ(seen[0].Y, Twips(50, ScreenTwipsPerPixelY()));
    EXPECT_EQ(seen[0].MouseKeys, 0);

    EXPECT_EQ(seen[1].Rotation, -1);
    EXPECT_EQ(seen[1].ControlHWnd, &form);  // over the window's background
    EXPECT_EQ(seen[1].X, Twips(200, ScreenTwipsPerPixelX()));
    EXPECT_EQ(seen[1].MouseKeys, kMouseKeyControl | kMouseKeyShift);

    EXPECT_EQ(seen[2].Rotation, 1);
}

TEST_F(WheelCatcherTest, SmallStepsAddUpToANotch) {
    for (int i = 0; i < 3; ++i) Wheel(&form, QPoint(60, 50), 40);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Rotation, 1);
    // A change of direction starts counting again.
    Wheel(&form, QPoint(60, 50), 60);
    Wheel(&form, QPoint(60, 50), -60);
    Wheel(&form, QPoint(60, 50), -59);
    EXPECT_EQ(seen.size(), 1u);
    Wheel(&form, QPoint(60, 50), -1);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].Rotation, -1);
}

TEST_F(WheelCatcherTest, PixelScaleAndTheWheelGoesOnToTheControl) {
    // A second catcher on the same form, reporting in pixels: the point (70, 45) comes back
    // unchanged rather than in twips, and the held left button shows in MouseKeys.
    WheelCatcher pixels(&form, WheelCatcher::Scale::Pixels);
    std::vector<MouseScrollArgs> inPixels;
    pixels.MouseScroll = [&](MouseScrollArgs& a) { inPixels.push_back(a); };
    Wheel(&form, QPoint(70, 45), 120, Qt::NoModifier, Qt::LeftButton);
    ASSERT_EQ(inPixels.size(), 1u);
    EXPECT_EQ(inPixels[0].X, 70);
    EXPECT_EQ(inPixels[0].Y, 45);
    EXPECT_EQ(inPixels[0].MouseKeys, kMouseKeyLeft);
    EXPECT_EQ(seen.size(), 1u);  // the form's first catcher saw it too: nothing was consumed
}

TEST_F(WheelCatcherTest, OnlyTheActiveWindowHearsTheWheel) {
    QWidget other;
    other.resize(100, 100);
    WheelCatcher otherCatcher(&other);
    std::vector<MouseScrollArgs> otherSeen;
    otherCatcher.MouseScroll = [&](MouseScrollArgs& a) { otherSeen.push_back(a); };
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));

    // Once another window is active, the form's catcher reports itself unhooked.
    EXPECT_FALSE(catcher->IsHooked());
    Wheel(&form, QPoint(60, 50), 120);  // the inactive form hears nothing
    EXPECT_TRUE(seen.empty());
    Wheel(&other, QPoint(10, 10), -120);
    ASSERT_EQ(otherSeen.size(), 1u);
    EXPECT_EQ(otherSeen[0].Rotation, -1);

    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    Wheel(&form, QPoint(60, 50), 120);
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(otherSeen.size(), 1u);
}

TEST(WheelCatcherMdi, OnlyTheCurrentSubWindowHearsTheWheel) {
    QMdiArea area;
    area.resize(600, 400);
    auto* first = new QWidget;
    auto* second = new QWidget;
    QMdiSubWindow* firstSub = area.addSubWindow(first);
    QMdiSubWindow* secondSub = area.addSubWindow(second);
    WheelCatcher firstCatcher(first), secondCatcher(second);
    int firstCount = 0, secondCount = 0;
    firstCatcher.MouseScroll = [&](MouseScrollArgs&) { ++firstCount; };
    secondCatcher.MouseScroll = [&](MouseScrollArgs&) { ++secondCount; };
    area.show();
    area.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
    // The two sub-windows are placed side by side after the area is shown, so neither covers the
    // other; only the catcher of the active sub-window counts the wheel.
    firstSub->setGeometry(0, 0, 200, 150);
    secondSub->setGeometry(250, 0, 200, 150);
    area.setActiveSubWindow(firstSub);

    Wheel(first, QPoint(20, 20), 120);
    EXPECT_EQ(firstCount, 1);
    EXPECT_EQ(secondCount, 0);
    area.setActiveSubWindow(secondSub);
    Wheel(second, QPoint(20, 20), 120);
    EXPECT_EQ(firstCount, 1);
    EXPECT_EQ(secondCount, 1);
}

TEST(WheelCatcherLifetime, ACatcherThatEndsHearsNothingMore) {
    auto form = std::make_unique<QWidget>();
    form->resize(100, 100);
    int count = 0;
    auto* catcher = new WheelCatcher(form.get());
    catcher->MouseScroll = [&](MouseScrollArgs&) { ++count; };
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    Wheel(form.get(), QPoint(5, 5), 120);
    EXPECT_EQ(count, 1);
    // Deleting the catcher while its form lives on must remove its hold on the form, so the next
    // wheel event reaches no handler.
    delete catcher;
    Wheel(form.get(), QPoint(5, 5), 120);  // must neither reach a handler nor crash
    EXPECT_EQ(count, 1);
    form.reset();  // the window ends with the catcher's filter long gone
}
