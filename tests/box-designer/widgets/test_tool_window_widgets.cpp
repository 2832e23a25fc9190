// The tool windows on screen: keys reach the procedures as each window's
// rule says, the clipboard is rewritten or refused, result boxes stay as
// they are, the image buttons' press look survives a double click, and the
// widgets follow the state.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "common/numbers.h"
#include "platform/number_box.h"
#include "support/number_typing_cases.h"
#include "box-designer/widgets/child_windows.h"
#include "box-designer/models/passive_filter.h"
#include "box-designer/procedures/room_switch.h"
#include "box-designer/widgets/active_filter_window_widget.h"
#include "box-designer/widgets/passive_filter_window_widget.h"
#include "box-designer/widgets/room_window_widget.h"
#include "box-designer/widgets/tool_window_factory.h"
#include "box-designer/widgets/tool_window_widget.h"
#include "box-designer/procedures/tool_windows_fixture.h"

namespace zeph {
namespace {

using namespace tool_widgets;

// Fixture over the shared tool-window session, reached through S(). Its constructor registers the
// tool window widgets, so every test can build the three windows through CreateChildWindow without
// doing so itself.
class ToolWidgets : public zeph::testing::ToolWindowsTest {
protected:
    ToolWidgets() { RegisterToolWindowWidgets(); }

    // Runs the window's menu procedure first, so the session holds the window's state before the
    // widget is built from it. The widget gets no parent, and the unique_ptr owns it. The cast is
    // unchecked, so W must match the ChildWindow passed. Showing it lets focus and the simulated
    // keys reach its boxes.
    template <class W>
    std::unique_ptr<W> Open(ChildWindow window, void (*toggle)(ProjectSession&)) {
        toggle(S());
        std::unique_ptr<W> w(static_cast<W*>(CreateChildWindow(window, S(), nullptr)));
        w->show();
        return w;
    }

    // Ctrl+A starts the typing anew, after a refusal too.
    static void Type(ValueBox* box, const char* text) {
        // The box needs the focus first so that the key clicks are delivered to it.
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        // Emptying the box as well means each typed case starts from nothing, whatever a refused
        // or stepped value left behind.
        box->clear();
        QTest::keyClicks(box, text);
    }
};

TEST_F(ToolWidgets, RegistersTheThreeWindows) {
    for (ChildWindow w : {ChildWindow::PassiveFilter, ChildWindow::ActiveFilter, ChildWindow::Room})
        EXPECT_TRUE(HasChildWindow(w));
}

TEST_F(ToolWidgets, PassiveFilterTakesDigitsAndOneSeparatorOnlyAndRefusesTheClipboard) {
    // Set before the window opens, so the box shows the typed "." as ",", and "125,5" below reads
    // as 125.5.
    SetLocaleDecimalSeparator(',');
    auto w = Open<PassiveFilterWindowWidget>(ChildWindow::PassiveFilter, MenuProgettoFiltroPassivo);
    ValueBox* c = w->Box(0);
    // "." types the separator; the second separator, "-" and "x" are
    // refused, each taking back the typing it ends (the rest of it refused).
    Type(c, "12.5");
    EXPECT_EQ(c->text(), "12,5");
    EXPECT_EQ(S().frmFiltroPassivo.txtC.Text, "12,5");
    // Typed but not yet committed, the window's OK picture is expected red. After Return commits
    // the value, it is expected blue.
    EXPECT_EQ(ToolEdit(ToolWindow::PassiveFilter).OkPicture(S()), kPictureOkRed);
    for (const char* refused : {"12.5,5", "12.5-5", "12.5x5"}) {
        Type(c, refused);
        // Each refused typing empties the box and the form's text alike, and leaves a refusal mark
        // as a child of the box.
        EXPECT_EQ(c->text(), "") << refused;
        EXPECT_EQ(S().frmFiltroPassivo.txtC.Text, "") << refused;
        EXPECT_TRUE(c->findChild<QWidget*>(kRefusalMarkName)) << refused;
    }
    Type(c, "125,5");
    QTest::keyClick(c, Qt::Key_Return);
    EXPECT_EQ(S().SlotSingle(slot::C), 125.5f);
    EXPECT_EQ(ToolEdit(ToolWindow::PassiveFilter).OkPicture(S()), kPictureOkBlue);

    // In this window a paste is refused outright: the box keeps "125,5" and the clipboard still
    // holds "7".
    QApplication::clipboard()->setText("7");
    QTest::keyClick(c, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(c->text(), "125,5");
    EXPECT_EQ(QApplication::clipboard()->text(), "7");

    // The arrow keys step (by 10 from 100 on) and commit.
    QTest::keyClick(c, Qt::Key_Up);
    // 125.5 is at or above 100, so Up adds 10: 125.5 to 135.5. Reading the text back through
    // ParseNumber keeps the check free of the separator.
    EXPECT_EQ(ParseNumber(c->text().toStdString()), 135.5f);
    EXPECT_EQ(S().SlotSingle(slot::C), 135.5f);
}

// Unlike the passive filter, a paste here takes the number out of "12.5 Hz". The box, the
// clipboard and the form's text are all expected to hold the same two-decimal formatting of 12.5,
// so the expectation is built with FormatNumber rather than written out.
TEST_F(ToolWidgets, ActiveFilterPasteRewritesTheClipboardAsANumber) {
    auto w = Open<ActiveFilterWindowWidget>(ChildWindow::ActiveFilter, MenuProgettoFiltroAttivo);
    ValueBox* ft = w->Box(0);
    ft->setFocus();
    ft->clear();
    QApplication::clipboard()->setText("12.5 Hz");
    QTest::keyClick(ft, Qt::Key_V, Qt::ControlModifier);
    const QString expected = QString::fromStdString(FormatNumber(Variant(12.5), 2));
    EXPECT_EQ(ft->text(), expected);
    EXPECT_EQ(QApplication::clipboard()->text(), expected);
    EXPECT_EQ(S().frmFiltroAttivo.txtFtf.Text, expected.toStdString());
}

TEST_F(ToolWidgets, FilterAndRoomBoxesTakeNumbersAsTyped) {
    auto active = Open<ActiveFilterWindowWidget>(ChildWindow::ActiveFilter, MenuProgettoFiltroAttivo);
    ValueBox* ft = active->Box(0);
    // The shared typing cases run on the active filter's first box and then on the room's first
    // box. The lambda gives the box the focus again before each case.
    zeph::testing::ExpectNumberTypingCases(ft, true, [ft] { ft->setFocus(); });
    auto room = Open<RoomWindowWidget>(ChildWindow::Room, MenuProgettoAmbiente);
    ValueBox* length = room->Box(0);
    zeph::testing::ExpectNumberTypingCases(length, true, [length] { length->setFocus(); });
}

// Every editable box takes values spread over what its window's commit
// accepts, up to the largest, typed whole in both locales' forms; Enter
// commits exactly that value. A value longer than the box's characters
// (a crafted file's) shows in a short form that reads true.
TEST_F(ToolWidgets, EveryBoxTakesTheValuesOfItsRangeWholeAndCommitsThem) {
    auto passive = Open<PassiveFilterWindowWidget>(ChildWindow::PassiveFilter, MenuProgettoFiltroPassivo);
    auto active = Open<ActiveFilterWindowWidget>(ChildWindow::ActiveFilter, MenuProgettoFiltroAttivo);
    auto room = Open<RoomWindowWidget>(ChildWindow::Room, MenuProgettoAmbiente);
    // The room commits only when all three of its measures are given.
    for (int box : {0, 1, 2}) S().frmAmbiente.txtValue[static_cast<std::size_t>(box)].Text = "4";
    // Pushes the three measures just written into the room's widgets. Without this, the room boxes
    // would not commit in the table below.
    room->Refresh();
    // Each row names a window, the box index within it, the slot that box commits to, and the
    // values it must take. The room's boxes 3 and 4 are not in the table.
    const struct {
        ToolWindowWidget* window;
        int box;
        int slot;
        std::vector<std::string> values;
    } cases[] = {
        {passive.get(), 0, slot::C, {"150", "102", "123.45", "4700", "9999.99"}},
        {passive.get(), 1, slot::L, {"0.33", "100", "150", "199.99"}},
        {active.get(), 0, slot::Ft, {"110", "150", "999.5", "2999.99"}},
        {active.get(), 1, slot::Qt, {"0.71", "10", "19.99"}},
        {room.get(), 0, slot::Larghezza, {"150", "123.45", "9999.99"}},
        {room.get(), 1, slot::Altezza, {"102", "2.7"}},
        {room.get(), 2, slot::Profondita, {"110", "9999.99"}},
        {room.get(), 5, slot::PosizioneX, {"0", "150", "9999.99"}},
        {room.get(), 6, slot::PosizioneY, {"123.45"}},
        {room.get(), 7, slot::PosizioneZ, {"100"}},
    };
    for (const auto& c : cases) {
        ValueBox* box = c.window->Box(c.box);
        for (const std::string& value : c.values) {
            // For each typed form of a value, Return commits it, and the slot must hold what
            // ParseNumber makes of exactly that typed text.
            zeph::testing::ExpectTakenWhole(box, value, [&](const std::string& typed) {
                QTest::keyClick(box, Qt::Key_Return);
                EXPECT_FLOAT_EQ(S().SlotSingle(c.slot), ParseNumber(typed)) << "slot " << c.slot;
            });
        }
    }
    // 1e38 with two decimals is far longer than the box. After Refresh, the box shows the exponent
    // form with the locale's separator, and the tooltip carries the full stored text.
    S().frmFiltroPassivo.txtC.Text = FormatNumber(Variant(1e38), 2);
    passive->Refresh();
    EXPECT_EQ(passive->Box(0)->text().toStdString(), std::string("1") + LocaleDecimalSeparator() + "0E+38");
    EXPECT_EQ(passive->Box(0)->toolTip().toStdString(), S().frmFiltroPassivo.txtC.Text);
    // A step in the other box leaves the long value as it was.
    passive->Box(1)->setFocus();
    // Stepping box 1 commits only that box: the long text of box 0 in the session is expected
    // unchanged.
    QTest::keyClick(passive->Box(1), Qt::Key_Up);
    EXPECT_EQ(S().frmFiltroPassivo.txtC.Text, FormatNumber(Variant(1e38), 2));
}

TEST_F(ToolWidgets, RoomResultBoxesOnlyCopy) {
    auto w = Open<RoomWindowWidget>(ChildWindow::Room, MenuProgettoAmbiente);
    ValueBox* volume = w->Box(3);
    S().frmAmbiente.txtValue[3].Text = "54,00";
    w->Refresh();
    volume->setFocus();
    // With the cursor inside "54,00", Delete and Backspace each have a character to remove. The
    // text staying whole therefore shows that the keys were refused, not that they had nothing to
    // act on.
    volume->setCursorPosition(2);
    for (Qt::Key k : {Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Insert, Qt::Key_5, Qt::Key_Up})
        QTest::keyClick(volume, k);
    EXPECT_EQ(volume->text(), "54,00");
    volume->selectAll();
    QTest::keyClick(volume, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "54,00");
}

// The press look is a shift of (1,1) while the button is held.
TEST_F(ToolWidgets, ImageButtonsKeepTheirPlaceThroughADoubleClick) {
    auto w = Open<RoomWindowWidget>(ChildWindow::Room, MenuProgettoAmbiente);
    ImageButton* ok = w->OkButton();
    int clicks = 0;
    ok->SetClick([&clicks] { ++clicks; });
    const QPoint start = ok->pos();
    const QPointF at(5, 5);
    // Events are sent straight to the button, so no timing is involved. Each is aimed at the local
    // point (5,5), and the left button counts as held for every event except the release.
    auto send = [&](QEvent::Type type) {
        QMouseEvent e(type, at, ok->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(ok, &e);
    };
    send(QEvent::MouseButtonPress);
    EXPECT_EQ(ok->pos(), start + QPoint(1, 1));
    send(QEvent::MouseButtonRelease);
    EXPECT_EQ(ok->pos(), start);
    send(QEvent::MouseButtonDblClick);
    send(QEvent::MouseButtonRelease);
    // After the double-click press and its release, the button is back at its start. The click
    // count is still 1, so only the first press and release made a click.
    EXPECT_EQ(ok->pos(), start);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ToolWidgets, BoxesAndCloseImageWorkThroughTheWindowsProcedures) {
    auto w = Open<RoomWindowWidget>(ChildWindow::Room, MenuProgettoAmbiente);
    EXPECT_TRUE(host.IsLoaded(ChildWindow::Room));
    // A rejected width turns red and takes the focus.
    Type(w->Box(0), "0");
    QTest::keyClick(w->Box(0), Qt::Key_Return);
    w->Refresh();
    // The rejected width only shows red after Refresh carries the session's state back into the
    // widget.
    EXPECT_EQ(w->Box(0)->palette().color(QPalette::Base), QColor(255, 0, 0));

    // Ticking the window's box sets the session slot and also ticks the matching box in the graph
    // window.
    w->EnabledBox()->click();
    EXPECT_TRUE(S().SlotBool(slot::AmbienteAbilitato));
    EXPECT_TRUE(S().frmGrafici.chkFlagAmbiente.Ticked());
    // Switched off from the graph window, the window's box follows.
    S().frmGrafici.chkFlagAmbiente.SetTicked(false);
    w->Refresh();
    EXPECT_FALSE(w->EnabledBox()->isChecked());

    // Closing through the close image unloads the window both in the host and in the session's
    // form.
    QTest::mouseClick(w->CloseButton(), Qt::LeftButton);
    EXPECT_FALSE(host.IsLoaded(ChildWindow::Room));
    EXPECT_FALSE(S().frmAmbiente.Loaded);
}

TEST_F(ToolWidgets, ActiveFilterInvertBoxCommitsAndCaptionsComeFromTheLanguage) {
    auto w = Open<ActiveFilterWindowWidget>(ChildWindow::ActiveFilter, MenuProgettoFiltroAttivo);
    // The session's language yields captions of the form "text N", so the expected caption names
    // the language entry rather than a translated word.
    EXPECT_EQ(w->InvertBox()->text(), "text 127");
    Type(w->Box(0), "80");
    Type(w->Box(1), "0,6");
    const bool before = w->InvertBox()->isChecked();
    // No Return was pressed after typing 80 and 0,6. The click on the invert box still commits
    // both values, along with the flipped flag.
    w->InvertBox()->click();
    EXPECT_EQ(S().SlotBool(slot::FiltroAttivoInvertito), !before);
    EXPECT_EQ(S().SlotSingle(slot::Ft), 80.0f);
    EXPECT_EQ(S().SlotSingle(slot::Qt), 0.6f);
}

TEST_F(ToolWidgets, RoomBoxLabelsComeFromTheLanguageAndTheAxesStayAsTheyAre) {
    auto w = Open<RoomWindowWidget>(ChildWindow::Room, MenuProgettoAmbiente);
    QStringList shown;
    for (const QLabel* label : w->findChildren<QLabel*>()) shown << label->text();
    // Labels 477 to 481 come from the language, while the three axis labels are literal text and
    // are expected unchanged.
    for (const char* text : {"text 477", "text 478", "text 479", "text 480", "text 481", "X (cm):", "Y (cm):", "Z (cm):"})
        EXPECT_TRUE(shown.contains(text)) << text;
}

TEST_F(ToolWidgets, RoomWindowOpensAtItsCornerAndRemembersWhereItWasClosed) {
    QWidget client;
    client.resize(800, 600);
    client.show();
    MenuProgettoAmbiente(S());
    auto* room = static_cast<RoomWindowWidget*>(CreateChildWindow(ChildWindow::Room, S(), &client));
    room->show();
    // 240 twips turned into pixels at the window's DPI, with integer division. At 96 DPI this
    // gives 240*96/1440 = 16.
    const int px = 240 * room->logicalDpiX() / 1440, py = 240 * room->logicalDpiY() / 1440;
    EXPECT_EQ(room->pos(), QPoint(px, py));
    room->move(100, 50);
    room->hide();
    const PosizioneFinestra& place = S().frmAmbiente.PosizioneFinestraAmbiente;
    // On hide, the place is stored in twips: at 96 DPI, 100 px becomes 100*1440/96 = 1500, and 50
    // px becomes 750.
    EXPECT_EQ(place.Left, 100 * 1440 / room->logicalDpiX());
    EXPECT_EQ(place.Top, 50 * 1440 / room->logicalDpiY());
    EXPECT_EQ(place.Width, room->width() * 1440 / room->logicalDpiX());
    delete room;

    // Opened again, it is back at its corner.
    auto* again = static_cast<RoomWindowWidget*>(CreateChildWindow(ChildWindow::Room, S(), &client));
    again->show();
    EXPECT_EQ(again->pos(), QPoint(px, py));
}

}  // namespace
}  // namespace zeph
