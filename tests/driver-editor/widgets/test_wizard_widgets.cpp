/*
 * Exercises the driver editor's wizard panel, its value pop-up and its paste dialog through real
 * Qt widgets, using simulated keys, clicks and clipboard pastes. A fake WizardHost keeps the last
 * menu states and counts curve redraws. The PanelTest fixture builds a panel over fresh
 * loudspeaker slots, with a scripted UI, captions of the form "S<number>" and '.' as the decimal
 * separator. Tests read results back from box texts, palette colours, the driver object and the
 * host's counters. The pop-up and paste-dialog tests build their own context and do without the
 * fixture.
 */
#include <QClipboard>
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "platform/number_box.h"
#include "support/number_typing_cases.h"
#include "common/free_text.h"
#include "common/numbers.h"
#include "data/loudspeaker.h"
#include "driver-editor/widgets/paste_parameters_dialog.h"
#include "driver-editor/widgets/value_popup_dialog.h"
#include "driver-editor/widgets/driver_wizard_panel.h"
#include "driver-editor/widgets/wizard_pictures.h"
#include "support/scripted_ui.h"
#include "platform/bgr_colour.h"
#include "shared-windows/state/program_colours.h"

namespace zeph {
namespace {

class Host : public WizardHost {
public:
    bool ShowProperties() override { return true; }
    void SetMenuBarEnabled(bool enabled) override { menuBar = enabled; }
    void SetMenus(const MenuStates& m) override { menus = m; }
    void ImpostaMenu() override {}
    void SetDriverNameCaption(const std::string&) override {}
    void ClearGraph() override {}
    // Counts each call; the stepping check in the first test expects exactly one redraw per step.
    void RedrawCurves() override { ++redraws; }
    void CloseProgram() override {}
    bool menuBar = true;
    MenuStates menus;
    int redraws = 0;
};

class PanelTest : public ::testing::Test {
protected:
    // Saves the current separator before forcing '.', so texts such as "5.8" and "0.426" read the
    // same on any machine. TearDown puts the saved separator back.
    void SetUp() override {
        saved_ = LocaleDecimalSeparator();
        SetLocaleDecimalSeparator('.');
        ui.yesNoDefault = true;
        ctx.Ui = &ui;
        // Every caption becomes "S" plus its string number, so expected texts like "S73 - S74" can
        // be written without a language file.
        ctx.LanguageString = [](int n) { return "S" + std::to_string(n); };
        // The panel is given the driver, backup and flags of the fixture, and the tests later read
        // driver and presente to see what the panel wrote.
        panel = std::make_unique<DriverWizardPanel>(ctx, DriverSlots{driver, backup, presente, confermato}, host);
        panel->resize(700, 600);
        panel->show();
        // Makes the panel the active window so focus and the simulated key events reach its boxes.
        QApplication::setActiveWindow(panel.get());
    }
    void TearDown() override {
        // The panel is destroyed first, while '.' is still the separator, and only then is the
        // saved separator restored.
        panel.reset();
        SetLocaleDecimalSeparator(saved_);
    }
    // Ctrl+A selects the box's whole text, so the typed keys replace it instead of adding to it.
    // Each key passes through the box's own key filter one at a time, which is what the refusal
    // checks rely on.
    void Type(int field, const QString& keys) {
        QLineEdit* box = panel->Box(field);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, keys);
    }
    // Reads the panel's Window colour. The panel being edited shows the yellow of
    // kDriverEditorYellow and the others show white, so this tells which step the wizard is on.
    QColor Colour(EditorPanel p) const { return panel->PanelWidget(p)->palette().color(QPalette::Window); }

    ProgramContext ctx;
    testing::ScriptedUi ui;
    Host host;
    clsLoudspeaker driver, backup;
    bool presente = false, confermato = false;
    std::unique_ptr<DriverWizardPanel> panel;

private:
    // Only a placeholder; SetUp overwrites it before any test runs.
    char saved_ = ',';
};

// Follows a new driver from Nuovo to OK. The checks before Nuovo show that OK, Annulla and the
// Name box start disabled, and that the second tab stays disabled until a driver has been
// confirmed.
TEST_F(PanelTest, NewDriverTypedIntoTheBoxesAndCalculatedByTheButtons) {
    EXPECT_FALSE(panel->OkButton()->isEnabled());
    EXPECT_FALSE(panel->AnnullaButton()->isEnabled());
    EXPECT_FALSE(panel->Box(parameter::Name)->isEnabled());

    panel->Wizard().Nuovo();
    EXPECT_EQ(panel->Pages()->currentIndex(), 0);
    EXPECT_TRUE(panel->Box(parameter::Name)->isEnabled());
    EXPECT_EQ(Colour(EditorPanel::Specifiche), FromBgr(kDriverEditorYellow));
    EXPECT_EQ(Colour(EditorPanel::Parametri), QColor(Qt::white));
    EXPECT_TRUE(panel->ForwardArrow()->isEnabled());
    EXPECT_FALSE(panel->BackArrow()->isEnabled());
    // The coil list has three entries, and entry 1 joins language strings 73 and 74 with " - ".
    EXPECT_EQ(panel->CoilListBox()->count(), 3);
    EXPECT_EQ(panel->CoilListBox()->itemText(1), "S73 - S74");
    EXPECT_FALSE(panel->Tabs()->isTabEnabled(1));

    Type(parameter::Name, "Woofer 8");
    Type(parameter::Zn, "8");
    Type(parameter::Dn, "200");
    // With Name, Zn and Dn filled, the forward arrow passes the first page's check, moves to page
    // 1 and stores the name in the driver.
    QTest::mouseClick(panel->ForwardArrow(), Qt::LeftButton);
    ASSERT_EQ(panel->Pages()->currentIndex(), 1);
    EXPECT_EQ(driver.Name(), "Woofer 8");
    EXPECT_EQ(Colour(EditorPanel::Parametri), FromBgr(kDriverEditorYellow));
    EXPECT_EQ(Colour(EditorPanel::Specifiche), QColor(Qt::white));
    EXPECT_TRUE(panel->CalcolaButton()->isEnabled());

    // The key filter: a letter or a second separator is refused, and the
    // typing it ends is taken back whole, the rest of it refused too.
    Type(parameter::D, "16x5");
    // The 'x' refuses "16x5" whole, so even the "16" typed before it is gone.
    EXPECT_EQ(panel->Box(parameter::D)->text(), "");
    Type(parameter::D, "165");
    EXPECT_EQ(panel->Box(parameter::D)->text(), "165");
    // The second '.' takes back all of "5.8.", and the box is left empty.
    Type(parameter::Re, "5.8.");
    EXPECT_EQ(panel->Box(parameter::Re)->text(), "");
    Type(parameter::Re, "5.8");
    EXPECT_EQ(panel->Box(parameter::Re)->text(), "5.8");
    Type(parameter::Xmx, "5");
    Type(parameter::Fs, "32");
    Type(parameter::Vas, "40");
    Type(parameter::Qts, "0.38");
    Type(parameter::Qms, "3.5");
    // Le and the roll-off are typed on their own panels, opened by Calcola.
    Type(parameter::Slope, "-2");
    // The typed "-2" does not stick before Calcola; the slope box shows "0.00".
    EXPECT_EQ(panel->Box(parameter::Slope)->text(), "0.00");

    // Qes comes from Qts and Qms: 1/0.38 − 1/3.5 = 2.6316 − 0.2857 = 2.3459, and 1/2.3459 =
    // 0.4263, shown as "0.426".
    QTest::mouseClick(panel->CalcolaButton(), Qt::LeftButton);
    EXPECT_FALSE(ctx.ErroreCalcolo);
    EXPECT_EQ(panel->Box(parameter::Qes)->text(), "0.426");
    // After Calcola the highlight moves to the Le panel, and OK is enabled for the first time.
    EXPECT_EQ(Colour(EditorPanel::Le), FromBgr(kDriverEditorYellow));
    EXPECT_EQ(Colour(EditorPanel::Parametri), QColor(Qt::white));
    EXPECT_TRUE(panel->OkButton()->isEnabled());
    // A minus only at the first two places: one after them takes the typing back.
    const QString slope = panel->Box(parameter::Slope)->text();
    Type(parameter::Slope, "20-");
    EXPECT_EQ(panel->Box(parameter::Slope)->text(), slope);
    Type(parameter::Slope, "-2");
    EXPECT_EQ(panel->Box(parameter::Slope)->text(), "-2");
    Type(parameter::Le, "0.8");

    // +/- image and Up key step the box and recompute.
    const int redraws = host.redraws;
    QTest::mouseClick(panel->StepButton(parameter::Qa, +1), Qt::LeftButton);
    EXPECT_EQ(panel->Box(parameter::Qa)->text(), "0.72");
    QTest::keyClick(panel->Box(parameter::Le), Qt::Key_Up);
    // Le below 1 steps by 0.01, so 0.8 with Up becomes 0.81.
    EXPECT_EQ(panel->Box(parameter::Le)->text(), "0.81");
    EXPECT_EQ(host.redraws, redraws + 2);

    // OK stores the slope in the driver and marks a driver as present. It then disables OK again,
    // enables the second tab and the save menu, and clears the Le highlight.
    QTest::mouseClick(panel->OkButton(), Qt::LeftButton);
    EXPECT_TRUE(presente);
    EXPECT_FLOAT_EQ(driver.ParameterSingle(parameter::Slope), -2.0f);
    EXPECT_FALSE(panel->OkButton()->isEnabled());
    EXPECT_TRUE(panel->Tabs()->isTabEnabled(1));
    EXPECT_TRUE(host.menus.salva);
    EXPECT_EQ(Colour(EditorPanel::Le), QColor(Qt::white));
}

// Forward with an empty Name fails the page check. The wizard stays on page 0, marks Name as an
// error, paints its base red and asks for focus on it. FieldLeft then restores white.
TEST_F(PanelTest, FailedCheckPaintsTheBoxRedUntilItIsLeft) {
    panel->Wizard().Nuovo();
    QTest::mouseClick(panel->ForwardArrow(), Qt::LeftButton);
    EXPECT_EQ(panel->Pages()->currentIndex(), 0);
    EXPECT_EQ(panel->Mark(parameter::Name), FieldMark::Error);
    EXPECT_EQ(panel->Box(parameter::Name)->palette().color(QPalette::Base), QColor(Qt::red));
    EXPECT_EQ(panel->FocusRequest(), parameter::Name);
    panel->Wizard().FieldLeft(parameter::Name);
    EXPECT_EQ(panel->Box(parameter::Name)->palette().color(QPalette::Base), QColor(Qt::white));
}

// Zn first gets "8" by typing, so the refused paste can be seen leaving that value in place.
TEST_F(PanelTest, NumericBoxesRefuseAPasteThatIsNotANumberAndTheReadOnlyBoxesEveryKey) {
    panel->Wizard().Nuovo();
    Type(parameter::Zn, "8");
    QApplication::clipboard()->setText("eight ohms");
    QTest::keyClick(panel->Box(parameter::Zn), Qt::Key_End);  // the paste alone
    QTest::keyClick(panel->Box(parameter::Zn), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(panel->Box(parameter::Zn)->text(), "8");
    // A refused paste adds a child widget named kRefusalMarkName to the box.
    EXPECT_TRUE(panel->Box(parameter::Zn)->findChild<QWidget*>(kRefusalMarkName));
    // With the context menu off, the menu cannot be used to paste past the key filter.
    EXPECT_EQ(panel->Box(parameter::Zn)->contextMenuPolicy(), Qt::NoContextMenu);
    Type(parameter::Name, "A b,c");
    // The Name box is free text, so letters, a space and a comma all stay.
    EXPECT_EQ(panel->Box(parameter::Name)->text(), "A b,c");
    const QString fle = panel->Box(kFieldFle)->text();
    // Enabled by hand, so the unchanged text shows the filter refusing the keys and not a disabled
    // box.
    panel->Box(kFieldFle)->setEnabled(true);
    QTest::keyClick(panel->Box(kFieldFle), Qt::Key_Backspace);
    QTest::keyClicks(panel->Box(kFieldFle), "12");
    EXPECT_EQ(panel->Box(kFieldFle)->text(), fle);
}

TEST_F(PanelTest, NumericFieldsTakeNumbersAsTyped) {
    panel->Wizard().Nuovo();
    // The boxes of the first page, open for typing once a new driver starts.
    for (int field : {parameter::Zn, parameter::Dn}) {
        QLineEdit* box = panel->Box(field);
        // Each case starts by focusing the same box again through the lambda.
        zeph::testing::ExpectNumberTypingCases(box, false, [box] { box->setFocus(); });
    }
}

// The number boxes of the first page take values up to the largest their
// characters hold, three digits and more, typed whole in both locales'
// forms, and the wizard reads exactly that value.
TEST_F(PanelTest, NumericFieldsTakeLongValuesWhole) {
    // Each value is typed into each number box of the first page. The lambda then checks that the
    // text the wizard reads parses to the same number as the typed string.
    panel->Wizard().Nuovo();
    for (int field : {parameter::Zn, parameter::Dn, parameter::Df, parameter::Pt, parameter::PMax}) {
        QLineEdit* box = panel->Box(field);
        for (const char* value : {"8", "150", "102", "123.45", "9999.99", "99999.9", "1234567"}) {
            zeph::testing::ExpectTakenWhole(box, value, [&](const std::string& typed) {
                EXPECT_FLOAT_EQ(ParseNumber(panel->Text(field)), ParseNumber(typed));
            });
        }
    }
}

// Fills the first page by typing, then moves forward to the parameter page, where lock 0 is
// disabled.
TEST_F(PanelTest, LockImagesShowTheirStateAndToggleThePanel) {
    panel->Wizard().Nuovo();
    Type(parameter::Name, "W");
    Type(parameter::Zn, "8");
    Type(parameter::Dn, "200");
    panel->Wizard().Forward();
    EXPECT_FALSE(panel->LockImage(0)->isEnabled());
    // SetText fills the boxes directly and bypasses the key filter, since only the locks are
    // tested here.
    for (auto [f, t] : std::initializer_list<std::pair<int, const char*>>{{parameter::D, "165"},
                                                                          {parameter::Xmx, "5"},
                                                                          {parameter::Re, "5.8"},
                                                                          {parameter::Fs, "32"},
                                                                          {parameter::Vas, "40"},
                                                                          {parameter::Qts, "0.38"},
                                                                          {parameter::Qms, "3.5"},
                                                                          {parameter::Le, "0.8"}})
        panel->SetText(f, t);
    panel->Wizard().Calcola();
    // A new driver has no measured curves: its locks stay greyed.
    EXPECT_FALSE(panel->LockImage(1)->isEnabled());
    // The same driver with measured curves, edited with Modify.
    driver.SetParameter(parameter::CurvesPresent, 1);
    panel->Wizard().Modifica();
    panel->Wizard().Forward();
    EXPECT_FALSE(panel->LockImage(0)->isEnabled());
    panel->Wizard().Calcola();
    ASSERT_TRUE(panel->LockImage(1)->isEnabled());
    // The first click locks the response panel: the panel is disabled, turns white and no message
    // is shown.
    QTest::mouseClick(panel->LockImage(1), Qt::LeftButton);
    EXPECT_FALSE(panel->PanelWidget(EditorPanel::Risposta)->isEnabled());
    EXPECT_EQ(Colour(EditorPanel::Risposta), QColor(Qt::white));
    EXPECT_TRUE(ui.shown.empty());
    // The second click unlocks it. This time exactly one message goes through the scripted UI, and
    // the panel is enabled and yellow again.
    QTest::mouseClick(panel->LockImage(1), Qt::LeftButton);
    EXPECT_EQ(ui.shown.size(), 1u);
    EXPECT_TRUE(panel->PanelWidget(EditorPanel::Risposta)->isEnabled());
    EXPECT_EQ(Colour(EditorPanel::Risposta), FromBgr(kDriverEditorYellow));
}

// Each pair differs in a single state, so any two states sharing a picture would fail here.
TEST_F(PanelTest, PicturesDifferByState) {
    EXPECT_NE(ArrowPicture(true, true).toImage(), ArrowPicture(true, false).toImage());
    EXPECT_NE(ArrowPicture(true, true).toImage(), ArrowPicture(false, true).toImage());
    EXPECT_NE(LockPicturePixmap(LockPicture::Locked).toImage(), LockPicturePixmap(LockPicture::Unlocked).toImage());
    EXPECT_NE(LockPicturePixmap(LockPicture::Greyed).toImage(), LockPicturePixmap(LockPicture::Unlocked).toImage());
}

TEST(ValuePopupTest, OneValueLayoutPlacementAndReadOnlyValue) {
    QWidget owner;
    owner.move(100, 100);
    auto* beside = new QLineEdit(&owner);
    beside->setGeometry(40, 30, 80, 20);
    owner.show();

    ValuePopupDialog popup;
    PopupValue v1{false, "500", 500};
    // A single value hides the second box and its caption, moves OK up above where the second box
    // ends, and makes the window shorter than a pop-up built with default settings.
    popup.Prepare(beside, "Sd:", "", v1, nullptr, &owner);
    EXPECT_FALSE(popup.Box(1)->isVisibleTo(&popup));
    EXPECT_FALSE(popup.Caption(1)->isVisibleTo(&popup));
    EXPECT_LT(popup.OkButton()->y(), popup.Box(1)->y() + popup.Box(1)->height());
    const int okBottom = popup.OkButton()->y() + popup.OkButton()->height();
    EXPECT_GT(popup.height(), okBottom);
    EXPECT_LT(popup.height(), ValuePopupDialog().height());
    const QPoint corner = beside->mapToGlobal(QPoint(0, 0));
    // The pop-up opens with its top-left corner at the top-right corner of the box beside it, in
    // screen coordinates.
    EXPECT_EQ(popup.pos(), QPoint(corner.x() + beside->width(), corner.y()));
    popup.Box(0)->setText("12,5");
    // Collect reads the comma form "12,5" as 12.5; this test does not set the separator.
    popup.Collect(v1, nullptr);
    EXPECT_FLOAT_EQ(v1.number, 12.5f);

    ValuePopupDialog two;
    // For a value flagged true, the text "*fixed" shows as "fixed" in a disabled box, and Collect
    // hands back that text unchanged.
    PopupValue a{true, "*fixed", 0}, b{false, "6", 6};
    two.Prepare(beside, "Hb:", "Ht:", a, &b, nullptr);
    EXPECT_FALSE(two.Box(0)->isEnabled());
    EXPECT_EQ(two.Box(0)->text(), "fixed");
    EXPECT_TRUE(two.Box(1)->isVisibleTo(&two));
    two.Box(1)->setText("14 mm");
    // "14 mm" gives 14, so the unit after the number does not stop it being read.
    two.Collect(a, &b);
    EXPECT_EQ(a.text, "fixed");
    EXPECT_FLOAT_EQ(b.number, 14.0f);
    // Esc does not close it: the values are always handed back through Ok.
    two.show();
    QTest::keyClick(&two, Qt::Key_Escape);
    EXPECT_TRUE(two.isVisible());
}

TEST(ValuePopupTest, ALongValueShowsWhole) {
    // An area such as 132.73228 cm² is wider than the designed box: the box
    // and the window grow so that no digit is hidden.
    ValuePopupDialog popup;
    PopupValue sd{false, "132,73228", 132.73228f};
    popup.Prepare(nullptr, "Sd:", "", sd, nullptr, nullptr);
    popup.show();
    QLineEdit* box = popup.Box(0);
    EXPECT_EQ(box->text(), "132,73228");
    // The text's width must fit the box's contents with at least 4 pixels to spare.
    EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()), box->contentsRect().width() - 4);
    EXPECT_LE(box->geometry().right(), popup.width());
    // The caret is put at 0 so that the start of the value is what shows.
    EXPECT_EQ(box->cursorPosition(), 0);
}

// The pop-ups' number boxes (Sd alone; Hb and Ht together) take values over
// their whole length typed with real keys in both locales' forms: each shows
// whole with room to spare, no key is refused, and Enter (the Ok button)
// hands back exactly that value.
TEST(ValuePopupTest, TypedValuesFitWholeAndEnterHandsThemBack) {
    const char* const values[] = {"8", "150", "102", "123.45", "1234.567", "12345.67", "99999.9", "12345678"};
    // Runs the whole check once for the one-value layout and once for the two-value layout.
    for (bool two : {false, true}) {
        SCOPED_TRACE(two ? "Hb and Ht" : "Sd");
        ValuePopupDialog popup;
        PopupValue first{false, two ? "6" : "500", two ? 6.0f : 500.0f};
        PopupValue second{false, "14", 14.0f};
        popup.Prepare(nullptr, two ? "Hb (mm):" : "Sd:", two ? "Ht (mm):" : "", first, two ? &second : nullptr,
                      nullptr);
        popup.show();
        QApplication::setActiveWindow(&popup);
        for (int i = 0; i < (two ? 2 : 1); ++i) {
            QLineEdit* box = popup.Box(i);
            for (const char* value : values) {
                zeph::testing::ExpectTakenWhole(box, value, [&](const std::string& typed) {
                    // Enter acts as OK: it accepts the dialog and hides it, and then Collect reads
                    // the value.
                    QTest::keyClick(box, Qt::Key_Return);
                    EXPECT_EQ(popup.result(), QDialog::Accepted);
                    EXPECT_FALSE(popup.isVisible());
                    popup.Collect(first, two ? &second : nullptr);
                    EXPECT_FLOAT_EQ((i == 0 ? first : second).number, ParseNumber(typed));
                    // The result goes back to Rejected and the dialog is shown again. The next
                    // value's Enter must then accept it on its own, not pass on a result left from
                    // before.
                    popup.setResult(QDialog::Rejected);
                    popup.show();
                    QApplication::setActiveWindow(&popup);
                });
            }
        }
    }
}

// A caption longer than the designed room (the Italian "Area della membrana
// Sd (cm²):") shows whole, and the value boxes stand clear of it.
TEST(ValuePopupTest, ALongCaptionShowsWholeBesideItsBox) {
    for (const bool two : {false, true}) {
        ValuePopupDialog popup;
        PopupValue first{false, "132", 132.0f};
        PopupValue second{false, "8", 8.0f};
        const std::string caption = "Area della membrana Sd della bobina mobile (cm\u00b2):";
        // The same long caption is used for both rows, so both layouts meet the widest case.
        popup.Prepare(nullptr, caption, caption, first, two ? &second : nullptr, nullptr);
        popup.show();
        for (int i = 0; i < (two ? 2 : 1); ++i) {
            QLabel* label = popup.Caption(i);
            SCOPED_TRACE(::testing::Message() << (two ? "two values, " : "one value, ") << "caption " << i);
            // The label is wide enough for its whole text, ends left of its box, and the box and
            // OK fit in the window.
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width());
            EXPECT_LT(label->geometry().right(), popup.Box(i)->x());
            EXPECT_LE(popup.Box(i)->geometry().right(), popup.width());
        }
        EXPECT_LE(popup.OkButton()->geometry().right(), popup.width());
    }
}

TEST(ValuePopupTest, NumericBoxesTakeNumbersAsTyped) {
    ValuePopupDialog popup;
    PopupValue sd{false, "50", 50};
    popup.Prepare(nullptr, "Sd:", "", sd, nullptr, nullptr);
    popup.show();
    QApplication::setActiveWindow(&popup);
    QLineEdit* box = popup.Box(0);
    zeph::testing::ExpectNumberTypingCases(box, false, [box] { box->setFocus(); });
}

// The Sd and Hb/Ht buttons open the real pop-up; its answer fills the box
// the pop-up computes.
TEST(ValuePopupTest, SdAndHbHtButtonsOpenThePopupAndFillTheirBox) {
    // One row per button: the texts typed into the pop-up, the box it fills, and that box's
    // expected text.
    struct Case {
        const char* name;
        std::vector<const char*> answers;  // the pop-up's boxes, in order
        int field;
        const char* expected;  // with "." for the separator of the locale
    };
    // The expected texts agree with D = 2·√(Sd/π): √(500/π) = 12.616 cm, doubled to 25.231 cm,
    // which is 252.31 mm. They also agree with Xmx = (Ht − Hb)/2 = (14 − 6)/2 = 4.0.
    const Case cases[] = {
        {"Sd", {"500"}, parameter::D, "252.31"},
        {"Hb/Ht", {"6", "14"}, parameter::Xmx, "4.0"},
    };
    for (const Case& c : cases) {
        ProgramContext ctx;
        Host host;
        clsLoudspeaker driver, backup;
        bool presente = false, confermato = false;
        DriverWizardPanel panel(ctx, DriverSlots{driver, backup, presente, confermato}, host);
        panel.show();
        // No Nuovo runs here, so the panels holding the buttons are enabled by hand.
        panel.PanelWidget(EditorPanel::TabParams)->setEnabled(true);
        panel.PanelWidget(EditorPanel::Parametri)->setEnabled(true);
        // Answer the real pop-up once it is shown.
        bool answered = false;
        // A zero-delay timer answers the pop-up that the click opens. answered is read only after
        // click returns, so the pop-up must have been shown and answered inside that click.
        QTimer::singleShot(0, [&c, &answered] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* popup = qobject_cast<ValuePopupDialog*>(w); popup && popup->isVisible()) {
                    for (std::size_t i = 0; i < c.answers.size(); ++i)
                        popup->Box(static_cast<int>(i))->setText(c.answers[i]);
                    answered = true;
                    popup->OkButton()->click();
                }
            }
        });
        QPushButton* button = c.field == parameter::D ? panel.SdButton() : panel.HbHtButton();
        ASSERT_TRUE(button->isEnabled()) << c.name;
        button->click();
        EXPECT_TRUE(answered) << c.name;
        // The expected text uses the current locale separator, since this test does not set one.
        EXPECT_EQ(panel.Box(c.field)->text(), QString(c.expected).replace('.', QChar(LocaleDecimalSeparator())))
            << c.name;
        if (c.field == parameter::D) {
            // The Sd typed into the pop-up is also stored on the driver, not only the diameter
            // derived from it.
            EXPECT_FLOAT_EQ(driver.ParameterSingle(parameter::Sd), 500.0f);
        }
    }
}

// The dialog's title, caption, tooltip and button texts come from language strings 266, 267, 268,
// 15 and 14.
TEST(PasteDialogTest, OkRewritesInPlaceAndCancelMarksTheOperationCancelled) {
    ProgramContext ctx;
    ctx.LanguageString = [](int n) { return "S" + std::to_string(n); };
    PasteParametersDialog dialog(ctx);
    EXPECT_EQ(dialog.windowTitle(), "S266");
    EXPECT_EQ(dialog.TextCaption()->text(), "S267:");
    EXPECT_EQ(dialog.OpenFileImage()->toolTip(), "S268");
    EXPECT_EQ(dialog.OkButton()->text(), "S15");
    EXPECT_EQ(dialog.CancelButton()->text(), "S14");
    dialog.show();
    dialog.TextBox()->setPlainText("Fs = 35.2\nQts: 0,38\n\nVas 12.5 l\nFs 35 Hz");
    ctx.ErroreCalcolo = true;
    // OK clears ErroreCalcolo and rewrites each line as name-value. Units, blank lines and the
    // "=", ":" and space separators are dropped, and the comma in "0,38" stays as typed.
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_FALSE(ctx.ErroreCalcolo);
    EXPECT_EQ(dialog.TextBox()->toPlainText(), "Fs-35.2\nQts-0,38\nVas-12.5\nFs-35\n");
    // A second OK changes nothing.
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.TextBox()->toPlainText(), "Fs-35.2\nQts-0,38\nVas-12.5\nFs-35\n");
    EXPECT_TRUE(dialog.isVisible());
    // Cancel sets ErroreCalcolo and hides the dialog, which is how the caller learns the paste was
    // given up.
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    EXPECT_TRUE(ctx.ErroreCalcolo);
    EXPECT_FALSE(dialog.isVisible());
}

// A pasted megabyte, of one line with no blank or of words, is cut to the
// most a free text holds, with a message, and the window answers at once:
// the paste, a key after it and the rewrite by OK each take a moment.
TEST(PasteDialogTest, AMegabytePasteIsCutToTheLimitWithAMessageAndTheWindowAnswers) {
    zeph::testing::ScriptedUi ui;
    ProgramContext ctx;
    ctx.Ui = &ui;
    QString line, words;
    while (line.size() < (1 << 20)) line += "Woofer8sealed20l;";
    while (words.size() < (1 << 20)) words += "Fs 35.2 Hz ";
    for (const QString& pasted : {line, words}) {
        ui.shown.clear();
        PasteParametersDialog dialog(ctx);
        dialog.show();
        dialog.TextBox()->setFocus(Qt::OtherFocusReason);
        QApplication::clipboard()->setText(pasted);
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(dialog.TextBox(), Qt::Key_V, Qt::ControlModifier);
        // Backspace removes the last kept character and 'x' takes its place. So the box should
        // hold the first kMaxFreeTextCharacters − 1 pasted characters followed by "x".
        QTest::keyClick(dialog.TextBox(), Qt::Key_Backspace);
        QTest::keyClick(dialog.TextBox(), Qt::Key_X);
        // Handles any queued events before the time is read, so they count in the measurement.
        QApplication::processEvents();
        const qint64 pasteMs = clock.elapsed();
        // A guard against minutes, not a measure of speed (a few hundred
        // milliseconds alone, in a sanitized build).
        EXPECT_LT(pasteMs, 3000) << pasteMs << " ms";
        const QString held = dialog.TextBox()->toPlainText();
        EXPECT_EQ(held.size(), static_cast<qsizetype>(kMaxFreeTextCharacters));
        EXPECT_EQ(held, pasted.left(held.size() - 1) + "x");
        // The cut shows exactly one message, and it gives the character limit as a number.
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_NE(ui.shown[0].text.find(std::to_string(kMaxFreeTextCharacters)), std::string::npos) << ui.shown[0].text;
        // Typing into the full box adds nothing.
        QTest::keyClick(dialog.TextBox(), Qt::Key_Y);
        EXPECT_EQ(dialog.TextBox()->toPlainText(), held);
        clock.restart();
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        EXPECT_LT(clock.elapsed(), 3000);
        EXPECT_FALSE(dialog.TextBox()->toPlainText().isEmpty());
    }
}

}  // namespace
}  // namespace zeph
