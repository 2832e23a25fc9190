// What typing repaints: a digit typed into a value box changes the box's
// text and, at the first one, the OK image of its window; nothing else of
// any window changes, so nothing else paints again. (A control that does not
// paint every pixel of its own has the window below it paint its background
// there: that is part of the control's repaint, not another one.)
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPaintEvent>
#include <QRegion>
#include <QTest>
#include <QWidget>
#include <initializer_list>
#include <string>
#include <vector>

#include "apps/user_at_the_window.h"
#include "box-designer/widgets/child_windows.h"
#include "box-designer/widgets/tool_window_widget.h"

using namespace zeph;
using zeph::testing::LetTheEventsRun;
using zeph::testing::TestProject;
using zeph::testing::UserAtTheWindow;

namespace {

// Where a widget is, in its top-level window.
QRegion InWindow(const QWidget* widget, const QRegion& region) {
    return region.translated(widget->mapTo(widget->window(), QPoint(0, 0)));
}

// Every paint event of the program: which widget painted, and where in its
// top-level window.
class PaintRecord : public QObject {
public:
    PaintRecord() { qApp->installEventFilter(this); }
    ~PaintRecord() override { qApp->removeEventFilter(this); }
    PaintRecord(const PaintRecord&) = delete;
    PaintRecord& operator=(const PaintRecord&) = delete;

    struct Paint {
        const QWidget* widget;
        QRegion where;
        std::string name;
    };
    std::vector<Paint> paints;

    // The paints that reach outside the controls `changed`, one a line.
    std::string Beyond(std::initializer_list<const QWidget*> changed) const {
        QRegion allowed;
        for (const QWidget* w : changed) allowed += InWindow(w, w->rect());
        std::string beyond;
        for (const Paint& p : paints) {
            const QRect outside = p.where.subtracted(allowed).boundingRect();
            if (outside.isEmpty()) continue;
            beyond += p.name + " painted " + std::to_string(outside.width()) + "x" + std::to_string(outside.height()) +
                      " at " + std::to_string(outside.x()) + "," + std::to_string(outside.y()) + "\n";
        }
        return beyond;
    }
    int PaintsOf(const QWidget* widget) const {
        int count = 0;
        for (const Paint& p : paints) count += p.widget == widget ? 1 : 0;
        return count;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
        const auto* widget = static_cast<QWidget*>(watched);
        // A tip that the mouse resting on a control brings up is no repaint.
        if (widget->window()->windowType() == Qt::ToolTip) return false;
        std::string name = std::string(widget->metaObject()->className()) + " " + widget->objectName().toStdString();
        for (const QWidget* w = widget->parentWidget(); w; w = w->parentWidget())
            if (!w->objectName().isEmpty()) {
                name += " in " + w->objectName().toStdString();
                break;
            }
        paints.push_back({widget, InWindow(widget, static_cast<QPaintEvent*>(event)->region()), name});
        return false;
    }
};

// Two digits typed at the end of `box`, or after `first` typed over its
// text, each followed by what the program's loop does before it waits; the
// paints the two caused.
void TypeTwoDigits(QLineEdit* box, PaintRecord& record, const QString& first = {}) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    LetTheEventsRun();
    if (first.isEmpty()) {
        QTest::keyClick(box, Qt::Key_End);
    } else {
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, first);
    }
    LetTheEventsRun();
    record.paints.clear();
    const std::string before = box->text().toStdString();
    for (const Qt::Key digit : {Qt::Key_1, Qt::Key_2}) {
        QTest::keyClick(box, digit);
        LetTheEventsRun();
    }
    ASSERT_EQ(box->text().toStdString(), before + "12");
}

class TypingRepaints : public UserAtTheWindow, public ::testing::WithParamInterface<const char*> {
protected:
    void StartWithEveryToolWindow() {
        Start({"/s", TestProject(GetParam())});
        ASSERT_NE(S().P().Aperto, 0);
        // Each command opens its window, or closes it when it is open.
        if (!S().frmFiltroAttivo.Loaded) Command(MenuCommand::ActiveFilter);
        if (!S().frmFiltroPassivo.Loaded) Command(MenuCommand::PassiveFilter);
        if (!S().frmAmbiente.Loaded) Command(MenuCommand::Room);
    }
    tool_widgets::ToolWindowWidget* Tool(ChildWindow which) {
        return dynamic_cast<tool_widgets::ToolWindowWidget*>(window->Host().Widget(which));
    }
};

// A value box of the project window, with every tool window open beside the
// graphs: the box repaints, and the OK image that turns red.
TEST_P(TypingRepaints, TwoDigitsInTheProjectWindowRepaintOnlyTheBoxAndTheOkImage) {
    StartWithEveryToolWindow();
    constexpr int kFirstBox = 0;
    ASSERT_TRUE(S().frmProgetto.txtValue[kFirstBox].Bold);
    PaintRecord record;
    TypeTwoDigits(Box(kFirstBox), record);
    EXPECT_GE(record.PaintsOf(Box(kFirstBox)), 1);
    EXPECT_EQ(record.Beyond({Box(kFirstBox), ProjectWidget().OkButton()}), "");
}

// The first value box of each tool window: the box repaints, and the
// window's OK image where it changes; not the window with all its controls.
TEST_P(TypingRepaints, TwoDigitsInAToolWindowRepaintOnlyTheBoxAndTheOkImage) {
    StartWithEveryToolWindow();
    for (const ChildWindow which : {ChildWindow::PassiveFilter, ChildWindow::ActiveFilter, ChildWindow::Room}) {
        SCOPED_TRACE(static_cast<int>(which));
        tool_widgets::ToolWindowWidget* tool = Tool(which);
        ASSERT_NE(tool, nullptr);
        // In view at the top of the document area, over the other windows.
        QMdiSubWindow* sub = zeph::testing::SubOf(*window, which);
        ASSERT_NE(sub, nullptr);
        sub->move(0, 0);
        sub->raise();
        LetTheEventsRun();
        PaintRecord record;
        // A first value may bring a component into the passive filter's
        // circuit, which its picture then draws; the next two digits change
        // only the text.
        TypeTwoDigits(tool->Box(0), record, QStringLiteral("1"));
        EXPECT_GE(record.PaintsOf(tool->Box(0)), 1);
        EXPECT_EQ(record.Beyond({tool->Box(0), tool->OkButton()}), "");
    }
}

// A Return in a value box whose text is the value in force, typed again or
// not, or the OK image with nothing typed, changes nothing: the box is not
// solved again, so the graphs are not drawn again (they keep no new trace)
// and nothing outside the project window repaints.
TEST_P(TypingRepaints, AReturnOrOkThatChangesNothingDrawsNoGraphAgain) {
    Start({"/s", TestProject(GetParam())});
    ASSERT_NE(S().P().Aperto, 0);
    enum class Commit { Return, Ok, ReturnAfterRetyping };
    for (const int box : {0, 1}) {
        if (!S().frmProgetto.txtValue[static_cast<std::size_t>(box)].Bold) continue;
        QTest::mouseClick(Box(box), Qt::LeftButton, {}, QPoint(4, Box(box)->height() / 2));
        LetTheEventsRun();
        for (const Commit commit : {Commit::Return, Commit::Ok, Commit::ReturnAfterRetyping}) {
            SCOPED_TRACE("box " + std::to_string(box) + (commit == Commit::Ok       ? ", OK"
                                                         : commit == Commit::Return ? ", Return"
                                                                                    : ", Return after retyping"));
            if (commit == Commit::ReturnAfterRetyping) {
                // The value in force typed again over the whole box, without
                // the zeros its text ends in ("45" for "45.00").
                QString retyped = Box(box)->text();
                if (retyped.contains(QLatin1Char('.'))) {
                    while (retyped.endsWith(QLatin1Char('0'))) retyped.chop(1);
                    if (retyped.endsWith(QLatin1Char('.'))) retyped.chop(1);
                }
                QTest::keyClick(Box(box), Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(Box(box), retyped);
                LetTheEventsRun();
                ASSERT_EQ(Box(box)->text(), retyped);
            }
            const int traces = S().Response().HistoryPos(), impedanceTraces = S().Impedance().HistoryPos();
            PaintRecord record;
            if (commit == Commit::Ok) QTest::mouseClick(ProjectWidget().OkButton(), Qt::LeftButton);
            else QTest::keyClick(Box(box), Qt::Key_Return);
            LetTheEventsRun();
            EXPECT_EQ(S().Response().HistoryPos(), traces) << "the response was drawn again";
            EXPECT_EQ(S().Impedance().HistoryPos(), impedanceTraces) << "the impedance was drawn again";
            EXPECT_EQ(record.Beyond({&ProjectWidget()}), "");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EachBoxType, TypingRepaints, zeph::testing::EachBoxTypeProject(),
                         zeph::testing::BoxTypeTestName);

}  // namespace
