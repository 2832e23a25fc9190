// The configuration window on screen: it mirrors the window's state and
// hands keys, choices and clicks to the procedures.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <string>
#include <vector>

#include "box-designer/models/project_session_fixture.h"
#include "common/numbers.h"
#include "common/settings_file.h"
#include "platform/number_box.h"
#include "support/number_typing_cases.h"
#include "box-designer/widgets/child_windows.h"
#include "box-designer/models/simulation_driver.h"
#include "box-designer/widgets/configuration_window_widget.h"

namespace zeph::testing {
namespace {

class ConfigurationWidget : public SessionTest {
protected:
    // Ra and Ma are zeroed before the window is built, and the widget kinds are registered before
    // CreateChildWindow is asked for one. CalcolaConfigurazione runs once the widget exists, so
    // the widget shows the computed state. Making the widget the active window lets the tests' key
    // clicks reach it.
    ConfigurationWidget() {
        LoadWoofer();
        session->P().Aperto = -1;
        Slot(slot::Ra) = Variant(0.0f);
        Slot(slot::Ma) = Variant(0.0f);
        RegisterConfigurationWindowWidgets();
        widget.reset(static_cast<ConfigurationWindowWidget*>(
            CreateChildWindow(ChildWindow::Configuration, *session, nullptr)));
        CalcolaConfigurazione(*session, session->ConfiguredSpeaker);
        widget->show();
        QApplication::setActiveWindow(widget.get());
    }
    std::unique_ptr<ConfigurationWindowWidget> widget;
    ConfigurationWindow& w() { return session->frmConfigurazione; }
};

// A left-button drag on the caption bar moves the window in the floating
// layout only; a drag elsewhere on the window never does.
TEST_F(ConfigurationWidget, TheCaptionBarDragsTheWindowOnlyInTheFloatingLayout) {
    // A separate MDI area with a frameless sub-window, so the drag moves a QMdiSubWindow whose
    // position can be read back.
    QMdiArea area;
    area.resize(900, 700);
    // Once added, the child is owned by the area, so no delete is needed.
    auto* child = new ConfigurationWindowWidget(*session);
    QMdiSubWindow* sub = area.addSubWindow(child, Qt::FramelessWindowHint);
    area.show();
    sub->move(10, 10);
    // Builds a mouse event with both local and global positions and sends it straight to the
    // child, bypassing the window system.
    auto send = [child](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(at), QPointF(child->mapToGlobal(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(child, &e);
    };
    // A drag is one press, one move with the left button held, and a release at the end point.
    auto drag = [&](QPoint from, QPoint to) {
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    };
    struct Case {
        int layout;
        QPoint from;
        bool moves;
    } cases[] = {
        {2, {120, 10}, true},    // floating, on the caption bar
        {2, {120, 200}, false},  // floating, on the window body
        {3, {120, 10}, false},   // vertical layout
    };
    for (const Case& c : cases) {
        // The layout mode is set in the session environment before each drag, and the window is
        // put back at (10, 10) so every case starts from the same place.
        session->Environment[tundo_settings::ModoLayout] = Variant(c.layout);
        sub->move(10, 10);
        drag(c.from, c.from + QPoint(40, 30));
        // A move of (40, 30) from (10, 10) ends at (50, 40); a drag that is not taken leaves the
        // window where it was.
        EXPECT_EQ(sub->pos(), c.moves ? QPoint(50, 40) : QPoint(10, 10)) << "layout " << c.layout;
        EXPECT_EQ(child->cursor().shape(), Qt::ArrowCursor) << "the pointer is the default one after the drag";
    }
}

TEST_F(ConfigurationWidget, ShowsTheStateAndItsCaptions) {
    ASSERT_TRUE(widget);
    EXPECT_EQ(widget->property("LayoutOrder").toInt(), 1);
    EXPECT_TRUE(w().Loaded);
    EXPECT_EQ(widget->Caption()->text(), "Test woofer");
    EXPECT_EQ(widget->ConfigurationList()->count(), 4);
    EXPECT_EQ(widget->ConfigurationList()->itemText(1), "text 71");
    EXPECT_EQ(widget->ConfigurationList()->currentIndex(), 0);
    // With configuration 0 selected the series option is disabled; the Fs box shows the woofer's
    // 30 with two decimals and takes no typing.
    EXPECT_FALSE(widget->SeriesOption()->isEnabled());
    EXPECT_EQ(widget->ValueBox(parameter::Fs)->text().toStdString(), FormatNumber(Variant(30.0f), 2));
    EXPECT_TRUE(widget->ValueBox(parameter::Fs)->isReadOnly());
    EXPECT_EQ(widget->ValueBox(parameter::Fs)->toolTip(), "text 221");
    EXPECT_EQ(widget->RaBox()->toolTip(), "text 38");
    EXPECT_TRUE(widget->RaBox()->font().bold());

    // A refresh of the state from elsewhere shows at once.
    Slot(slot::Configurazione) = Variant(2);
    Slot(slot::Bobine) = Variant(1);
    CalcolaConfigurazione(*session, session->ConfiguredSpeaker);
    EXPECT_EQ(widget->ConfigurationList()->currentIndex(), 2);
    EXPECT_TRUE(widget->SeriesOption()->isChecked());
    EXPECT_FALSE(widget->ParallelOption()->isChecked());
    const QColor menuBar(0, 163, 232);
    EXPECT_EQ(widget->ConfiguredBox(parameter::Re)->palette().color(QPalette::Text), menuBar);
    EXPECT_EQ(widget->ConfiguredBox(parameter::Fs)->palette().color(QPalette::Text), QColor(Qt::black));

    // The window state lives in the session and outlives the widget; destroying the widget clears
    // Loaded and StateChanged.
    widget.reset();
    EXPECT_FALSE(w().Loaded);
    EXPECT_FALSE(w().StateChanged);
}

TEST_F(ConfigurationWidget, ChoosingAnArrangementRecomputesTheConfiguredDriver) {
    QComboBox* list = widget->ConfigurationList();
    list->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, so the signal is sent by hand, as a user's choice
    // would send it.
    emit list->activated(1);
    EXPECT_EQ(session->SlotInteger(slot::Configurazione), 1);
    EXPECT_TRUE(widget->ParallelOption()->isChecked());
    EXPECT_TRUE(widget->SeriesOption()->isEnabled());
    // Once configuration 1 is chosen the series option is enabled; clicking it stores 1 in Bobine,
    // and the configured Re becomes 12.
    QTest::mouseClick(widget->SeriesOption(), Qt::LeftButton);
    EXPECT_EQ(session->SlotInteger(slot::Bobine), 1);
    EXPECT_FLOAT_EQ(session->ConfiguredSpeaker.ParameterSingle(parameter::Re), 12.0f);
    EXPECT_EQ(widget->ConfiguredBox(parameter::Re)->text().toStdString(), FormatNumber(Variant(12.0f), 2));
}

TEST_F(ConfigurationWidget, TheAddedValueBoxesFilterKeysAndCommitOnEnter) {
    QLineEdit* ra = widget->RaBox();
    ra->setFocus();
    ra->selectAll();
    const QString before = ra->text();
    // QTest types '.', but the box shows the locale separator, and this first key already leaves
    // the OK pending.
    QTest::keyClicks(ra, "1.5");
    EXPECT_EQ(ra->text().toStdString(), std::string("1") + LocaleDecimalSeparator() + "5")
        << "'.' types the separator";
    EXPECT_TRUE(w().OkPending());
    QTest::keyClicks(ra, "a5");
    EXPECT_EQ(ra->text(), before) << "a letter takes back the typing it ends, and the rest is refused";
    // The refusal shows as a child widget named kRefusalMarkName on the box.
    EXPECT_TRUE(ra->findChild<QWidget*>(kRefusalMarkName));
    for (const char* refused : {",", "-"}) {
        // Each attempt goes to the end of the text, where neither a separator nor a minus sign is
        // accepted.
        QTest::keyClick(ra, Qt::Key_End);
        QTest::keyClicks(ra, refused);
        EXPECT_EQ(ra->text(), before) << "a second separator and a minus sign after the start are refused";
    }
    // Ctrl+A selects everything so the typed value replaces the text; a minus sign at the start is
    // accepted.
    QTest::keyClick(ra, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(ra, "-2,5");
    QTest::keyClick(ra, Qt::Key_Return);
    EXPECT_FLOAT_EQ(session->SlotSingle(slot::Ra), -2.5f);
    EXPECT_FALSE(w().OkPending());
    EXPECT_EQ(ra->palette().color(QPalette::Base), QColor(255, 0, 0)) << "a negative value stays red";

    // Beyond ten times Re: refused, red, nothing stored.
    ra->selectAll();
    // The typed "61" is left in the box and the OK stays pending, so the user can correct it.
    QTest::keyClicks(ra, "61");
    QTest::keyClick(ra, Qt::Key_Return);
    EXPECT_FLOAT_EQ(session->SlotSingle(slot::Ra), -2.5f);
    EXPECT_TRUE(w().OkPending());
    EXPECT_EQ(ra->text(), "61");

    ra->selectAll();
    QTest::keyClicks(ra, "1");
    // Key_Enter commits just as Key_Return does. A positive value clears the red, and the
    // configured Re follows, reading 7 with Ra at 1.
    QTest::keyClick(ra, Qt::Key_Enter);
    EXPECT_FLOAT_EQ(session->SlotSingle(slot::Ra), 1.0f);
    EXPECT_EQ(ra->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_FLOAT_EQ(session->ConfiguredSpeaker.ParameterSingle(parameter::Re), 7.0f);

    // Copying from a committed box changes no text: nothing waits.
    ASSERT_FALSE(w().OkPending());
    ra->selectAll();
    QTest::keyClick(ra, Qt::Key_C, Qt::ControlModifier);
    EXPECT_FALSE(w().OkPending());
    EXPECT_EQ(QApplication::clipboard()->text(), ra->text());
}

// The Update image turns red with the first key typed into Ra or Ma, and
// blue again once Enter takes the value. It once stayed blue until the
// second key.
TEST_F(ConfigurationWidget, TheFirstKeyTypedTurnsTheUpdateImageRed) {
    // Samples one pixel of the OK icon drawn at 22 by 22 and counts it as red when its red channel
    // exceeds its blue.
    const auto red = [this] {
        const QColor c = widget->OkButton()->icon().pixmap(22, 22).toImage().pixelColor(4, 11);
        return c.red() > c.blue();
    };
    // The two boxes run in turn; the assert at the start of each pass needs the previous pass to
    // have turned the image blue again.
    for (QLineEdit* box : {widget->RaBox(), widget->MaBox()}) {
        SCOPED_TRACE(box == widget->RaBox() ? "Ra" : "Ma");
        ASSERT_FALSE(red());
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, '1');
        EXPECT_TRUE(w().OkPending());
        EXPECT_TRUE(red());
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_FALSE(w().OkPending());
        EXPECT_FALSE(red());
    }
}

// Ra and Ma take values spread over what the window accepts (up to ten
// times Re and three times Mms, down to just above minus the driver's own),
// typed whole in both locales' forms, and Enter commits exactly that value.
TEST_F(ConfigurationWidget, TheAddedValueBoxesTakeTheValuesOfTheirRangeWhole) {
    // The limits are taken from the project driver's Re and Mms.
    const float re = session->ProjectSpeaker.ParameterSingle(parameter::Re);
    const float mms = session->ProjectSpeaker.ParameterSingle(parameter::Mms);
    // The largest value below the limit with two decimals, and the least
    // one above minus the driver's own.
    const auto largest = [](double limit) { return FormatNumber(Variant(std::floor(limit * 100) / 100), 2, '.'); };
    const auto least = [](double own) { return FormatNumber(Variant(-(std::ceil(own * 100) - 1) / 100), 2, '.'); };
    const struct {
        QLineEdit* box;
        int slot;
        std::vector<std::string> values;
    } cases[] = {
        {widget->RaBox(), slot::Ra, {"0.25", "5.5", "-1.25", largest(10.0 * re), least(re)}},
        {widget->MaBox(), slot::Ma, {"2", "12.5", "-0.5", largest(3.0 * mms), least(mms)}},
    };
    for (const auto& c : cases) {
        for (const std::string& value : c.values) {
            // ExpectTakenWhole hands over the text exactly as it typed it; Enter must store
            // exactly what that text parses to and leave nothing pending.
            ExpectTakenWhole(c.box, value, [&](const std::string& typed) {
                QTest::keyClick(c.box, Qt::Key_Return);
                EXPECT_FLOAT_EQ(session->SlotSingle(c.slot), ParseNumber(typed));
                EXPECT_FALSE(w().OkPending());
            });
        }
    }
}

// Qts is a parameter column: a digit, Delete and Backspace all leave its text as it was.
TEST_F(ConfigurationWidget, TheParameterColumnsTakeNoTyping) {
    QLineEdit* box = widget->ValueBox(parameter::Qts);
    const QString before = box->text();
    box->setFocus();
    QTest::keyClicks(box, "9");
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), before);
}

}  // namespace
}  // namespace zeph::testing
