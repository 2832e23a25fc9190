// The off-axis angle box of the driver program's main window, used as a user
// uses it: real focus, keys and clicks. A text typed, pasted or deleted in the
// box and not taken with Enter waits, as the curve view's state, and every
// command takes it first as Enter would: Save, Open, the exit by Ctrl+X (which
// did nothing while the caret was in the box: the box took the key as a cut)
// or by the window's close, a graph's picture and the language flag. A box
// that holds no angle is refused: the message names the box and says that the
// command stopped, the command does nothing, and the text stays, waiting and
// marked.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QPalette>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ui_services.h"
#include "data/loudspeaker.h"
#include "driver-editor/procedures/curve_view.h"
#include "driver-editor/widgets/kelvra_main_form_fixture.h"
#include "graph/model/bode_graph.h"
#include "graph/widget/bode_graph_widget.h"

namespace zeph {
namespace {

using testing::KelvraMainFormTest;

enum class Command { CtrlS, CtrlO, CtrlX, CloseBox, CopyPicture, Flag };
enum class Edit { Typed, Pasted, Deleted };

struct Case {
    const char* name;
    Command command;
    Edit edit;
    bool italian;  // the language switched to Italian before the edit
};

class KelvraAngleAtCommands : public KelvraMainFormTest, public ::testing::WithParamInterface<Case> {
protected:
    QLineEdit* Box() { return form->AngleBox(); }
    void Edit(Edit edit) {
        Box()->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(Box(), Qt::Key_A, Qt::ControlModifier);
        switch (edit) {
            case Edit::Typed: QTest::keyClicks(Box(), "60"); break;
            case Edit::Pasted:
                QApplication::clipboard()->setText("60");
                QTest::keyClick(Box(), Qt::Key_V, Qt::ControlModifier);
                break;
            case Edit::Deleted: QTest::keyClick(Box(), Qt::Key_Delete); break;
        }
    }
    void Run(Command command) {
        switch (command) {
            case Command::CtrlS: QTest::keyClick(Box(), Qt::Key_S, Qt::ControlModifier); break;
            case Command::CtrlO: QTest::keyClick(Box(), Qt::Key_O, Qt::ControlModifier); break;
            case Command::CtrlX: QTest::keyClick(Box(), Qt::Key_X, Qt::ControlModifier); break;
            case Command::CloseBox: form->close(); break;
            case Command::CopyPicture: form->Graph()->RunMenuCommand(GraphMenuCommand::CopyImage); break;
            case Command::Flag: QTest::mouseClick(form->Flag(form->Flag(0)->isEnabled() ? 0 : 1), Qt::LeftButton); break;
        }
    }
    // The text that a message of `number` shows, the box named in it.
    std::string Refusal(int number) {
        std::string text = Text(number);
        EXPECT_FALSE(text.empty()) << number;
        const auto at = text.find("%1");
        if (at != std::string::npos) text.replace(at, 2, Text(CurveView::kAngleBoxString));
        return text;
    }
};

TEST_P(KelvraAngleAtCommands, AWaitingAngleIsTakenOrStopsTheCommandNamingTheBox) {
    const Case& c = GetParam();
    const std::string file = LoadWoofer();
    ImpostaMenu(s());
    form->Refresh();
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    if (c.italian) QTest::mouseClick(form->Flag(1), Qt::LeftButton);
    ASSERT_TRUE(s().AltoparlanteSalvato);
    ASSERT_FALSE(s().curves->AngleWaiting());
    const float angleBefore = s().Altoparlante.ParameterSingle(parameter::OffAxisAngle);

    Edit(c.edit);
    ASSERT_TRUE(Box()->hasFocus());
    EXPECT_TRUE(s().curves->AngleWaiting()) << "what the box shows is not the angle in force";
    const bool refused = c.edit == Edit::Deleted;
    const int flagOn = form->Flag(0)->isEnabled() ? 0 : 1;
    run.ui.saveAnswers = {file};
    run.ui.threeWay = {c.command == Command::CtrlO ? MessageAnswer::Cancel : MessageAnswer::No};
    run.ui.questions.clear();
    run.ui.shown.clear();
    QApplication::clipboard()->clear();
    Run(c.command);

    if (refused) {
        ASSERT_EQ(run.ui.shown.size(), 1u);
        EXPECT_EQ(run.ui.shown[0].text, Refusal(CurveView::kNoAngleCommandString));
        // Nothing of the command ran: no question, no dialog, no picture, no language.
        EXPECT_TRUE(run.ui.questions.empty());
        EXPECT_TRUE(run.ui.fileDialogs.empty());
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(QApplication::clipboard()->image().isNull());
        EXPECT_EQ(form->Flag(0)->isEnabled() ? 0 : 1, flagOn);
        // The text stays, waiting and marked, with the focus for the user to correct.
        EXPECT_EQ(Box()->text(), "");
        EXPECT_TRUE(s().curves->AngleWaiting());
        EXPECT_TRUE(s().curves->AngleRefused());
        EXPECT_EQ(Box()->palette().color(QPalette::Base), QColor(Qt::red));
        EXPECT_TRUE(Box()->hasFocus());
        EXPECT_TRUE(s().AltoparlanteSalvato);
        EXPECT_EQ(s().Altoparlante.ParameterSingle(parameter::OffAxisAngle), angleBefore);
        // Corrected and taken with Enter, the mark goes.
        QTest::keyClicks(Box(), "45");
        QTest::keyClick(Box(), Qt::Key_Return);
        EXPECT_FALSE(s().curves->AngleWaiting());
        EXPECT_FALSE(s().curves->AngleRefused());
        EXPECT_NE(Box()->palette().color(QPalette::Base), QColor(Qt::red));
        EXPECT_FLOAT_EQ(s().Altoparlante.ParameterSingle(parameter::OffAxisAngle), 45.0f);
        return;
    }
    // Taken as Enter takes it, then the command ran on the driver with it.
    EXPECT_TRUE(run.ui.shown.empty());
    EXPECT_FLOAT_EQ(s().Altoparlante.ParameterSingle(parameter::OffAxisAngle), 60.0f);
    EXPECT_FALSE(s().curves->AngleWaiting());
    EXPECT_EQ(s().graph->CurveCaption(kelvra_curve::OffAxisSpl), Text(65) + " 60\xC2\xB0");
    switch (c.command) {
        case Command::CtrlS: {
            ASSERT_EQ(run.ui.SaveDialogs().size(), 1u);
            clsLoudspeaker saved;
            std::string name = file;
            ASSERT_TRUE(saved.Load(s().ctx, name, true));
            EXPECT_FLOAT_EQ(saved.ParameterSingle(parameter::OffAxisAngle), 60.0f);
            break;
        }
        case Command::CtrlO:
            // The changed driver is offered for saving first; Cancel keeps it.
            EXPECT_EQ(run.ui.questions.size(), 1u);
            EXPECT_TRUE(form->isVisible());
            break;
        case Command::CtrlX:
        case Command::CloseBox:
            EXPECT_EQ(run.ui.questions.size(), 1u) << "the exit asks about the changed driver";
            EXPECT_FALSE(form->isVisible());
            break;
        case Command::CopyPicture: EXPECT_FALSE(QApplication::clipboard()->image().isNull()); break;
        case Command::Flag: EXPECT_NE(form->Flag(0)->isEnabled() ? 0 : 1, flagOn); break;
    }
}

const Case kCases[] = {
    {"SaveTyped", Command::CtrlS, Edit::Typed, false},
    {"SavePasted", Command::CtrlS, Edit::Pasted, false},
    {"SaveDeleted", Command::CtrlS, Edit::Deleted, false},
    {"SaveDeletedItalian", Command::CtrlS, Edit::Deleted, true},
    {"OpenTyped", Command::CtrlO, Edit::Typed, false},
    {"OpenDeleted", Command::CtrlO, Edit::Deleted, false},
    {"ExitKeysTyped", Command::CtrlX, Edit::Typed, false},
    {"ExitKeysPasted", Command::CtrlX, Edit::Pasted, true},
    {"ExitKeysDeleted", Command::CtrlX, Edit::Deleted, false},
    {"CloseBoxTyped", Command::CloseBox, Edit::Typed, false},
    {"CloseBoxDeleted", Command::CloseBox, Edit::Deleted, true},
    {"CopyPictureTyped", Command::CopyPicture, Edit::Typed, false},
    {"CopyPictureDeleted", Command::CopyPicture, Edit::Deleted, false},
    {"FlagTyped", Command::Flag, Edit::Typed, false},
    {"FlagDeleted", Command::Flag, Edit::Deleted, false},
};

INSTANTIATE_TEST_SUITE_P(EveryCommand, KelvraAngleAtCommands, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Enter in a box that holds no angle says so by the box's name and takes
// nothing (it drew the curve at 0 degrees and wrote "0" over the empty box);
// leaving such a box says nothing, and the text waits for the next command.
TEST_F(KelvraMainFormTest, AnAngleBoxWithNoAngleIsNotTakenByEnterNorByLeavingIt) {
    LoadWoofer();
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    const float angleBefore = s().Altoparlante.ParameterSingle(parameter::OffAxisAngle);
    const bool savedBefore = s().AltoparlanteSalvato;
    QLineEdit* box = form->AngleBox();
    box->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_EQ(run.ui.shown.size(), 1u);
    std::string expected = Text(CurveView::kNoAngleString);
    expected.replace(expected.find("%1"), 2, Text(CurveView::kAngleBoxString));
    EXPECT_EQ(run.ui.shown[0].text, expected);
    EXPECT_EQ(box->text(), "");
    EXPECT_TRUE(s().curves->AngleWaiting());
    EXPECT_EQ(s().Altoparlante.ParameterSingle(parameter::OffAxisAngle), angleBefore);
    EXPECT_EQ(s().AltoparlanteSalvato, savedBefore);

    run.ui.shown.clear();
    QTest::keyClick(box, Qt::Key_Tab);
    ASSERT_FALSE(box->hasFocus());
    EXPECT_TRUE(run.ui.shown.empty());
    EXPECT_TRUE(s().curves->AngleWaiting());
    EXPECT_EQ(box->text(), "");
}

// The title's "*" asks the question Open and Exit ask before they drop the
// driver: an angle typed and not taken is part of the driver they would
// save. The title showed no mark while Open went on to ask to save it. Esc
// takes the typing back, and the angle saved typed again is no change.
TEST_F(KelvraMainFormTest, TheTitleMarksTheDriverOpenWouldAskToSave) {
    struct Row {
        const char* name;
        std::vector<std::string> typed;  // each typed over the box's whole text
        Qt::Key last;                    // a key after them, or Qt::Key_unknown
        bool marked;
    };
    const Row rows[] = {
        {"Typed", {"60"}, Qt::Key_unknown, true},
        {"TypedThenEsc", {"60"}, Qt::Key_Escape, false},
        {"SavedAngleTypedBack", {"60", ""}, Qt::Key_unknown, false},
        {"TakenWithEnter", {"60"}, Qt::Key_Return, true},
        {"NoAngle", {""}, Qt::Key_Delete, false},
    };
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        LoadWoofer();
        ImpostaMenu(s());
        form->Refresh();
        ASSERT_FALSE(form->isWindowModified());
        QLineEdit* box = form->AngleBox();
        const QString saved = box->text();
        box->setFocus(Qt::MouseFocusReason);
        for (const std::string& text : row.typed) {
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(box, text.empty() ? saved : QString::fromStdString(text));
        }
        if (row.last == Qt::Key_Delete) QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        if (row.last != Qt::Key_unknown) QTest::keyClick(box, row.last);
        EXPECT_EQ(form->isWindowModified(), row.marked) << box->text().toStdString();
        if (row.last == Qt::Key_Escape) {
            EXPECT_EQ(box->text(), saved);
        }

        // Open asks to save exactly when the title says so; Cancel keeps it.
        run.ui.threeWay = {MessageAnswer::Cancel};
        run.ui.askedThreeWay.clear();
        run.ui.shown.clear();
        QTest::keyClick(box, Qt::Key_O, Qt::ControlModifier);
        EXPECT_EQ(run.ui.askedThreeWay.size(), row.marked ? 1u : 0u);
        EXPECT_EQ(form->isWindowModified(), row.marked);
        QTest::keyClick(box, Qt::Key_Escape);
    }
}

}  // namespace
}  // namespace zeph
