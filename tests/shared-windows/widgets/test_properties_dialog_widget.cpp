// The shared properties dialog on screen with a program's side of its own:
// fields shown and stored, a refused OK that keeps the dialog open with the
// box marked, the colours restored by typing, the link pointer and the
// double-click that opens the link.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include "common/free_text.h"
#include "common/text_case.h"
#include "support/service_test_support.h"
#include "shared-windows/widgets/properties_dialog_widget.h"
#include "support/scripted_shell.h"

using namespace zeph;

namespace {

class FieldsOwner : public PropertiesOwner {
public:
    std::string name = "Woofer 8", notes = "Sheet: http://example.org/w8 here";
    void CaricaDati(PropertiesDialog& d) override {
        d.txtNomeProgetto.Text = name;
        d.txtAutore.Text = "Bench";
        d.txtData.Text = "2024-05-06";
        d.rtbNote = notes;
    }
    void SalvaDati(PropertiesDialog& d) override {
        if (TrimBlanks(d.txtNomeProgetto.Text).empty()) {
            d.MarkInvalid(PropertiesDialog::Name);
            d.Context().ErroreCalcolo = true;
            return;
        }
        name = TrimBlanks(d.txtNomeProgetto.Text);
        notes = d.rtbNote;
    }
};

class PropertiesWindow : public ::testing::Test {
protected:
    PropertiesWindow() { ctx.LanguageString = [](int n) { return "s" + std::to_string(n); }; }
    ProgramContext ctx;
    FieldsOwner owner;
    zeph::testing::ScriptedShell shell;
};

TEST_F(PropertiesWindow, ShowsTheFieldsAndStoresThemOnOk) {
    PropertiesDialogWidget dialog(ctx, owner, PropertiesCaptions::DriverEditor());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "s410");
    EXPECT_EQ(dialog.NameBox()->text(), "Woofer 8");
    EXPECT_EQ(dialog.DateBox()->text(), "2024-05-06");
    EXPECT_TRUE(dialog.NotesBox()->font().bold());
    dialog.NameBox()->selectAll();
    QTest::keyClicks(dialog.NameBox(), "Woofer 10");
    dialog.NotesBox()->setPlainText("plain notes");
    dialog.OkButton()->click();
    EXPECT_FALSE(ctx.ErroreCalcolo);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(owner.name, "Woofer 10");
    EXPECT_EQ(owner.notes, "plain notes");
}

TEST_F(PropertiesWindow, ARefusedOkKeepsTheDialogOpenWithTheBoxMarked) {
    PropertiesDialogWidget dialog(ctx, owner, PropertiesCaptions::BoxDesigner());
    dialog.show();
    dialog.NameBox()->selectAll();
    QTest::keyClick(dialog.NameBox(), Qt::Key_Space);
    dialog.OkButton()->click();
    EXPECT_TRUE(ctx.ErroreCalcolo);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.NameBox()->styleSheet().indexOf("rgb(255, 0, 0)"), -1);
    QTest::keyClicks(dialog.NameBox(), "x");
    EXPECT_NE(dialog.NameBox()->styleSheet().indexOf("rgb(255, 255, 255)"), -1);
    dialog.CancelButton()->click();
    EXPECT_TRUE(ctx.ErroreCalcolo);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(owner.name, "Woofer 8");
}

TEST_F(PropertiesWindow, ThePointerTurnsIntoAHandOverTheLinkAndADoubleClickOpensIt) {
    PropertiesDialogWidget dialog(ctx, owner, PropertiesCaptions::BoxDesigner());
    dialog.SetShell(&shell);
    dialog.show();
    QTextEdit* notes = dialog.NotesBox();
    // A point in the middle of the link, and one over the first word.
    QTextCursor cursor(notes->document());
    cursor.setPosition(14);
    const QPoint overLink = notes->cursorRect(cursor).center() + QPoint(1, 0);
    cursor.setPosition(2);
    const QPoint overWord = notes->cursorRect(cursor).center() + QPoint(1, 0);
    EXPECT_TRUE(dialog.PointerOverNotes(overLink));
    EXPECT_EQ(notes->viewport()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(dialog.PointerOverNotes(overWord));
    EXPECT_EQ(notes->viewport()->cursor().shape(), Qt::IBeamCursor);

    QTest::mouseDClick(notes->viewport(), Qt::LeftButton, Qt::NoModifier, overWord);
    ASSERT_EQ(shell.opened.size(), 1u);
    EXPECT_EQ(shell.opened[0], "http://example.org/w8");
}

TEST_F(PropertiesWindow, ShowingAgainFillsFromTheProgramAgain) {
    PropertiesDialogWidget dialog(ctx, owner, PropertiesCaptions::BoxDesigner());
    dialog.show();
    dialog.NameBox()->clear();
    dialog.OkButton()->click();  // refused: the name box turns red
    dialog.hide();
    owner.name = "Woofer 12";
    dialog.show();
    EXPECT_EQ(dialog.NameBox()->text(), "Woofer 12");
    EXPECT_EQ(dialog.State().txtNomeProgetto.BackColor, kColorWhite);
}

TEST_F(PropertiesWindow, OnlyTheBoxDesignerMarksTheLinkWhenLoading) {
    for (bool boxDesigner : {true, false}) {
        PropertiesDialogWidget dialog(ctx, owner,
                                      boxDesigner ? PropertiesCaptions::BoxDesigner() : PropertiesCaptions::DriverEditor());
        QTextCursor cursor(dialog.NotesBox()->document());
        cursor.setPosition(10);  // inside the link
        EXPECT_EQ(cursor.charFormat().fontUnderline(), boxDesigner);
        EXPECT_EQ(dialog.State().LinkCorrente, "http://example.org/w8");
    }
}

TEST_F(PropertiesWindow, NotesWithoutALinkOpenNothing) {
    owner.notes = "no link, only mailto without colon";
    PropertiesDialogWidget dialog(ctx, owner, PropertiesCaptions::BoxDesigner());
    dialog.SetShell(&shell);
    dialog.show();
    dialog.NotesDoubleClicked();
    EXPECT_TRUE(shell.opened.empty());
    EXPECT_EQ(dialog.State().LinkCorrente, "");
}

}  // namespace

namespace {

// Notes longer than a note holds, as received in a project from elsewhere
// (one long line with no blank, or two): the box shows as much as a note
// holds and says that the rest was cut, at once; Cancel keeps the notes
// whole, OK stores what the box shows with what was typed.
TEST_F(PropertiesWindow, NotesLongerThanANoteHoldsAreCutWithAMessage) {
    zeph::testing::ScriptedUi ui;
    ctx.Ui = &ui;
    std::string note;
    note.reserve(1 << 20);
    while (note.size() < (1u << 20)) note += "Woofer8sealed20l;";
    note += "http://example.org/end";
    for (const std::string& text : {note, note + "\n" + note}) {
        for (bool ok : {false, true}) {
            ui.shown.clear();
            owner.notes = text;
            PropertiesDialogWidget dialog(ctx, owner, PropertiesCaptions::BoxDesigner());
            QElapsedTimer clock;
            clock.start();
            dialog.show();
            QApplication::processEvents();
            EXPECT_LT(clock.elapsed(), 3000);  // a guard against minutes
            const std::string shown = dialog.NotesBox()->toPlainText().toStdString();
            EXPECT_EQ(shown, text.substr(0, kMaxFreeTextCharacters));
            ASSERT_EQ(ui.shown.size(), 1u);
            EXPECT_EQ(ui.shown[0].text, FreeTextCutMessage(ctx));
            if (!ok) {
                dialog.CancelButton()->click();
                EXPECT_EQ(owner.notes, text);
                continue;
            }
            QTest::keyClick(dialog.NotesBox(), Qt::Key_End, Qt::ControlModifier);
            QTest::keyClick(dialog.NotesBox(), Qt::Key_Backspace);
            QTest::keyClicks(dialog.NotesBox(), "!");
            dialog.OkButton()->click();
            EXPECT_EQ(owner.notes, shown.substr(0, shown.size() - 1) + "!");
        }
    }
}

}  // namespace
