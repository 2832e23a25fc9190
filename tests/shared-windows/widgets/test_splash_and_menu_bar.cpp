/*
 * Tests the splash fade's opacity steps and rounded region, how the splash window closes through
 * that fade, and the custom menu bar. SplashFade is driven by Tick, which answers Apply while the
 * opacity changes, Stop once it rests faded in, and Unload once it has faded out. RequestClose
 * turns a fade-in around from its current opacity. SplashWindow drives the fade with a fade timer
 * and a close timer. CustomMenu takes QMenu pointers through SetMenus and lays out its buttons on
 * Initialize. It opens menus through PopupHandler, which the fixture replaces so that popups are
 * recorded instead of shown.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include "shared-windows/widgets/custom_menu.h"
#include "shared-windows/widgets/splash_fade.h"
#include "shared-windows/widgets/splash_window.h"
#include "platform/busy_pointer.h"

using namespace zeph;

namespace {

// ---- Fade --------------------------------------------------------------------

std::vector<int> RunUntilStopped(SplashFade& fade, SplashFade::Step* last) {
    // Collects the opacity after each Apply and stores the first other step in last. The 100-tick
    // cap ends a fade that never stops, reporting Apply.
    std::vector<int> applied;
    for (int i = 0; i < 100; ++i) {
        SplashFade::Step step = fade.Tick();
        if (step != SplashFade::Step::Apply) {
            *last = step;
            return applied;
        }
        applied.push_back(fade.Alfa());
    }
    *last = SplashFade::Step::Apply;
    return applied;
}

// With 7 the fade has 29 steps. Fading in applies 9, 18, ... 225 (25 values), then Stop.
// RequestClose returns false and starts the fade-out, which applies 225 down to 9, then Unload.
// Only after that does RequestClose return true.
TEST(SplashFadeTest, FadesInByNinesToRestAt225AndOutToClose) {
    SplashFade fade(7);
    EXPECT_EQ(fade.NumeroPassi(), 29);
    EXPECT_NEAR(fade.PassoAlfa(), 8.6207f, 1e-3);
    SplashFade::Step last;
    std::vector<int> in = RunUntilStopped(fade, &last);
    ASSERT_EQ(in.size(), 25u);
    for (std::size_t i = 0; i < in.size(); ++i) EXPECT_EQ(in[i], 9 * static_cast<int>(i + 1));
    EXPECT_EQ(last, SplashFade::Step::Stop);
    EXPECT_FALSE(fade.Running());

    EXPECT_FALSE(fade.RequestClose());
    EXPECT_TRUE(fade.Running());
    std::vector<int> out = RunUntilStopped(fade, &last);
    ASSERT_EQ(out.size(), 25u);
    EXPECT_EQ(out.front(), 225);
    EXPECT_EQ(out.back(), 9);
    EXPECT_EQ(last, SplashFade::Step::Unload);
    EXPECT_TRUE(fade.DissolvenzaTerminata());
    EXPECT_TRUE(fade.RequestClose());
}

// Three ticks reach 27. A close request then turns the fade around: 18, 9, then Unload.
TEST(SplashFadeTest, ACloseDuringTheFadeInReversesFromTheCurrentOpacity) {
    SplashFade fade(7);
    fade.Tick();
    fade.Tick();
    fade.Tick();
    ASSERT_EQ(fade.Alfa(), 27);
    EXPECT_FALSE(fade.RequestClose());
    EXPECT_FALSE(fade.RequestClose());  // a second request changes nothing
    SplashFade::Step last;
    EXPECT_EQ(RunUntilStopped(fade, &last), (std::vector<int>{18, 9}));
    EXPECT_EQ(last, SplashFade::Step::Unload);
}

// The region is the 640×480 area scaled by f and centred. For f = 0.5 the area is 320×240 at (160,
// 120), and the corner is 10 + 10 × 0.5 = 15. A factor of 2 gives the same region as 1.
TEST(SplashFadeTest, TheRoundedRegionIsCentredWithCornersOfTenPlusTen) {
    struct Case {
        float f;
        SplashRegion r;
    } cases[] = {
        {1.0f, {0, 0, 640, 480, 20}}, {2.0f, {0, 0, 640, 480, 20}}, {0.5f, {160, 120, 480, 360, 15}},
        {0.25f, {240, 180, 400, 300, 12}},  // 12.5 rounds to even
    };
    // For f = 0.25 the area is 160×120 at (240, 180), and the corner 12.5 rounds to 12.
    for (const Case& c : cases) {
        SplashRegion r = RitagliaForm(c.f);
        EXPECT_EQ(r.left, c.r.left);
        EXPECT_EQ(r.top, c.r.top);
        EXPECT_EQ(r.right, c.r.right);
        EXPECT_EQ(r.bottom, c.r.bottom);
        EXPECT_EQ(r.corner, c.r.corner) << c.f;
    }
}

// ---- Splash window -------------------------------------------------------------

SplashOptions TundoSplash() {
    SplashOptions o;
    o.productName = "Tundo";
    o.version = "v5.0.0";
    o.descriptionItalian = "Progetto";
    o.descriptionEnglish = "Design";
    o.legalNotice = "(c) Zeph";
    return o;
}

// Showing starts both timers. close() is refused and starts the fade-out from 27, and a timeout
// during it is ignored. The window hides on the tick after 18 and 9. finished is emitted exactly
// once, and both timers stop.
TEST(SplashWindowTest, EveryCloseRequestFadesOutFirstAndClosesOnce) {
    SplashWindow splash(TundoSplash(), false, "english.lng");
    QSignalSpy finished(&splash, &SplashWindow::finished);
    splash.show();
    EXPECT_TRUE(splash.CloseTimerActive());
    EXPECT_TRUE(splash.FadeTimerActive());
    for (int i = 0; i < 3; ++i) splash.FadeTick();

    EXPECT_FALSE(splash.close());  // refused: the fade-out starts
    EXPECT_TRUE(splash.isVisible());
    splash.TimeoutTick();  // the timeout during the fade-out changes nothing
    EXPECT_TRUE(splash.isVisible());
    splash.FadeTick();
    EXPECT_EQ(splash.Fade().Alfa(), 18);
    splash.FadeTick();
    EXPECT_TRUE(splash.isVisible());
    splash.FadeTick();
    EXPECT_FALSE(splash.isVisible());
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(splash.FadeTimerActive());
    EXPECT_FALSE(splash.CloseTimerActive());
}

// In about mode there is no close timer, and the timeout does nothing. At rest Alfa reads 234
// although 225 was the last applied value. A key starts the fade-out, and once hidden the layout
// order is -1.
TEST(SplashWindowTest, AboutModeNeverClosesByItselfAndAKeyClosesIt) {
    SplashWindow about(TundoSplash(), true, "italiano.lng");
    about.show();
    EXPECT_FALSE(about.CloseTimerActive());
    about.TimeoutTick();
    for (int i = 0; i < 40; ++i) about.FadeTick();
    EXPECT_TRUE(about.isVisible());
    EXPECT_EQ(about.Fade().Alfa(), 234);  // resting; 225 was the last applied
    QTest::keyClick(&about, Qt::Key_X);
    for (int i = 0; i < 40 && about.isVisible(); ++i) about.FadeTick();
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(about.LayoutOrder(), -1);
}

// The comparison is case-sensitive: "Italiano.lng" falls back to the English description.
TEST(SplashWindowTest, OnlyTheExactItalianFileNameGivesTheItalianDescription) {
    EXPECT_EQ(SplashWindow(TundoSplash(), false, "italiano.lng").DescriptionText(), "Progetto");
    EXPECT_EQ(SplashWindow(TundoSplash(), false, "Italiano.lng").DescriptionText(), "Design");
    EXPECT_EQ(SplashWindow(TundoSplash(), false, "english.lng").DescriptionText(), "Design");
}

// In the driver program the timeout hides the window at once, while the fade timer keeps running.
TEST(SplashWindowTest, TheDriverProgramHidesAtOnceOnTheTimeout) {
    SplashOptions o = TundoSplash();
    o.driverProgram = true;
    SplashWindow splash(o, false, "english.lng");
    splash.show();
    splash.TimeoutTick();
    EXPECT_FALSE(splash.isVisible());
    EXPECT_TRUE(splash.FadeTimerActive());  // the fade-out runs unseen
}

// ---- Menu bar --------------------------------------------------------------------

class MenuBar : public ::testing::Test {
protected:
    // The five menus are owned by menus, and the bar gets raw pointers to them. The bar is 1000
    // pixels wide, and PopupHandler only records which menu would open.
    void SetUp() override {
        const char* titles[] = {"&File", "&Project", "&View", "&Graph", "&?"};
        for (const char* t : titles) {
            menus.push_back(std::make_unique<QMenu>(QString::fromUtf8(t)));
            raw.push_back(menus.back().get());
        }
        bar.resize(1000, 32);
        bar.SetMenus(raw);
        bar.PopupHandler = [this](QMenu* menu, const QPoint&) { opened.push_back(menu); };
    }
    // Counts how many times menu i was popped up.
    int Opened(int i) const { return static_cast<int>(std::count(opened.begin(), opened.end(), raw[i])); }

    std::vector<std::unique_ptr<QMenu>> menus;
    std::vector<QMenu*> raw;
    std::vector<QMenu*> opened;
    CustomMenu bar;
};

// A menu that is disabled when the buttons are built gets a hidden button, and the later buttons
// close the gap: b[2] starts at one button width and b[4] at three. The origin after the last
// visible button is four widths, and the background fills the rest of the 1000 pixels.
TEST_F(MenuBar, ButtonsOfEnabledMenusStandSideBySide) {
    raw[1]->setEnabled(false);
    bar.Initialize();
    const auto& b = bar.Buttons();
    ASSERT_EQ(b.size(), 5u);
    EXPECT_EQ(bar.LastMenuIndex(), 4);
    EXPECT_TRUE(b[0].visible);
    EXPECT_FALSE(b[1].visible);
    EXPECT_EQ(b[0].rect.left(), 0);
    EXPECT_EQ(b[2].rect.left(), CustomMenu::kButtonWidth);  // the gap is closed
    EXPECT_EQ(b[4].rect.left(), 3 * CustomMenu::kButtonWidth);
    EXPECT_EQ(b[4].caption, "&?");
    EXPECT_EQ(bar.ControlLeftOriginPixels(), 4 * CustomMenu::kButtonWidth);
    EXPECT_EQ(bar.BackgroundRect(), QRect(4 * CustomMenu::kButtonWidth, 0, 1000 - 4 * CustomMenu::kButtonWidth, 32));

    // A rebuild after the menu is enabled again brings its button back.
    raw[1]->setEnabled(true);
    // Rebuilding after the menu is enabled again shows all five buttons and moves the origin to
    // five widths.
    bar.Initialize();
    EXPECT_TRUE(bar.Buttons()[1].visible);
    EXPECT_EQ(bar.ControlLeftOriginPixels(), 5 * CustomMenu::kButtonWidth);
}

TEST_F(MenuBar, BackgroundNeedsTwoMenusAndRoom) {
    // With a single menu there is no background (an invalid rect), and the origin is 0.
    CustomMenu single;
    single.resize(800, 32);
    single.SetMenus({raw[0]});
    single.Initialize();
    EXPECT_TRUE(single.Buttons()[0].visible);
    EXPECT_FALSE(single.BackgroundRect().isValid());
    EXPECT_EQ(single.ControlLeftOrigin(), 0);

    bar.Initialize();
    const int origin = bar.ControlLeftOriginPixels();
    // Shrinking the bar below the buttons' width keeps the origin it had.
    bar.resize(300, 32);  // narrower than the buttons: the background stays
    EXPECT_EQ(bar.ControlLeftOriginPixels(), origin);
}

// Clicking shows Down while the popup runs and Up after it returns. A menu disabled after the
// build keeps its button, but clicking it opens nothing.
TEST_F(MenuBar, ClickOpensTheMenuUnderItsButtonUnlessDisabledOrBusy) {
    bar.Initialize();
    bar.show();
    // The button is pressed while its menu is open, and no longer lit once
    // the menu has closed.
    std::vector<CustomMenu::Picture> whileOpen;
    bar.PopupHandler = [&](QMenu* menu, const QPoint&) {
        opened.push_back(menu);
        whileOpen.push_back(bar.Buttons()[2].picture);
    };
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.Buttons()[2].rect.center());
    EXPECT_EQ(Opened(2), 1);
    EXPECT_EQ(bar.OpenMenuIndex(), 2);
    EXPECT_EQ(whileOpen, std::vector<CustomMenu::Picture>{CustomMenu::Picture::Down});
    EXPECT_EQ(bar.Buttons()[2].picture, CustomMenu::Picture::Up);
    bar.PopupHandler = [this](QMenu* menu, const QPoint&) { opened.push_back(menu); };

    // A button disabled after the build lights only over its caption rect, while an enabled one
    // lights anywhere on it. Leaving the bar puts the lit button out.
    raw[3]->setEnabled(false);  // disabled after the build: shown, but it does not open
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.Buttons()[3].rect.center());
    EXPECT_EQ(Opened(3), 0);
    // It lights only while the pointer is over its caption.
    const QRect caption = bar.CaptionRect(3);
    QTest::mouseMove(&bar, QPoint(bar.Buttons()[3].rect.left() + 2, 2));
    EXPECT_EQ(bar.Buttons()[3].picture, CustomMenu::Picture::Up);
    QTest::mouseMove(&bar, caption.center());
    EXPECT_EQ(bar.Buttons()[3].picture, CustomMenu::Picture::Hover);
    // An enabled button lights anywhere on it; the others go back to up.
    QTest::mouseMove(&bar, QPoint(bar.Buttons()[1].rect.left() + 2, 2));
    EXPECT_EQ(bar.Buttons()[1].picture, CustomMenu::Picture::Hover);
    EXPECT_EQ(bar.Buttons()[3].picture, CustomMenu::Picture::Up);
    // Leaving the bar puts the lit button out.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&bar, &leave);
    EXPECT_EQ(bar.Buttons()[1].picture, CustomMenu::Picture::Up);
    {
        // While a BusyPointer is alive, a click opens nothing and hovering does not light the
        // button.
        BusyPointer busy;
        QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.Buttons()[0].rect.center());
        QTest::mouseMove(&bar, bar.Buttons()[0].rect.center());
        EXPECT_EQ(bar.Buttons()[0].picture, CustomMenu::Picture::Up);
    }
    EXPECT_EQ(Opened(0), 0);
}

// Per the assertions, the index ends at 0 after the first key and at 4 after six moves the other
// way. By the time of the down key, menu 4 has been opened four times, and the next key adds no
// opening.
TEST_F(MenuBar, ArrowKeysMoveWithinTheMenusAndAccessLettersOpenThem) {
    bar.Initialize();
    bar.SendKey(37, 0);
    EXPECT_EQ(bar.OpenMenuIndex(), 0);
    for (int i = 0; i < 6; ++i) bar.SendKey(39, 0);
    EXPECT_EQ(bar.OpenMenuIndex(), 4);
    bar.SendKey(40, 0);
    EXPECT_EQ(Opened(4), 4);
    bar.SendKey(38, 0);
    EXPECT_EQ(Opened(4), 4);

    opened.clear();
    // Access letters open the matching menu: 'G' opens menu 3 and 219 opens menu 4. 'Z' matches no
    // menu and opens nothing.
    bar.OpenMenu('G');
    bar.OpenMenu(219);
    bar.OpenMenu('Z');
    EXPECT_EQ(opened, (std::vector<QMenu*>{raw[3], raw[4]}));

    // A disabled menu reached by an arrow does not open, but the index moves.
    raw[3]->setEnabled(false);
    opened.clear();
    bar.SendKey(37, 0);
    EXPECT_EQ(bar.OpenMenuIndex(), 3);
    EXPECT_TRUE(opened.empty());
}

// A negative colour falls back to 0xFFFFFF, and a valid one is kept. The background choice is
// clamped to 0..1: 5 becomes 1 and -3 becomes 0.
TEST_F(MenuBar, ColourAndSkinAreKeptInRange) {
    bar.SetMenuColor(-1);
    EXPECT_EQ(bar.MenuColor(), 0xFFFFFF);
    bar.SetMenuColor(0x0000FF);
    EXPECT_EQ(bar.MenuColor(), 0x0000FF);
    bar.SetBackGround(5);
    EXPECT_EQ(bar.BackGround(), 1);
    bar.SetBackGround(-3);
    EXPECT_EQ(bar.BackGround(), 0);
}

// keyDown carries a pair of a code and a second value. Ctrl+Shift+N arrives as (78, 3) and F9 as
// (120, 0). The modifier keys also arrive as codes of their own, such as 17.
TEST_F(MenuBar, KeysReachTheOwnerWithTheirCodes) {
    bar.Initialize();
    QSignalSpy keys(&bar, &CustomMenu::keyDown);
    QTest::keyClick(&bar, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(&bar, Qt::Key_F9);
    // The modifier keys arrive too, as their own codes.
    std::vector<std::pair<int, int>> got;
    for (const auto& k : keys) got.emplace_back(k[0].toInt(), k[1].toInt());
    EXPECT_NE(std::find(got.begin(), got.end(), std::make_pair(78, 3)), got.end());
    EXPECT_NE(std::find(got.begin(), got.end(), std::make_pair(120, 0)), got.end());
    EXPECT_TRUE(std::any_of(got.begin(), got.end(), [](const auto& k) { return k.first == 17; }));
}

}  // namespace
