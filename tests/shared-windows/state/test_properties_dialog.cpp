// The shared properties dialog's logic with a program's side of its own:
// captions of each program, the link of the notes, Cancel and a refused OK,
// and which boxes lose their red mark when edited.
#include <gtest/gtest.h>

#include "shared-windows/state/properties_dialog.h"

using namespace zeph;

namespace {

// Fills a name and notes that hold two links. On save it either refuses, marking the name box and
// setting ErroreCalcolo, or counts one store.
class ScriptedOwner : public PropertiesOwner {
public:
    bool refuse = false;
    int stores = 0;
    void CaricaDati(PropertiesDialog& d) override {
        d.txtNomeProgetto.Text = "Woofer";
        d.rtbNote = "Data sheet at https://example.org/w.pdf and mailto:a@b.c";
    }
    void SalvaDati(PropertiesDialog& d) override {
        if (refuse) {
            d.MarkInvalid(PropertiesDialog::Name);
            d.Context().ErroreCalcolo = true;
            return;
        }
        ++stores;
    }
};

// LanguageString returns "s" followed by the number, so each caption shows which string number it
// was built from.
class PropertiesDialogLogic : public ::testing::Test {
protected:
    PropertiesDialogLogic() { ctx.LanguageString = [](int n) { return "s" + std::to_string(n); }; }
    ProgramContext ctx;
    ScriptedOwner owner;
};

// The default captions and the driver editor's differ in title, date and notes labels. The labels
// get ":" appended, and the name label is string 17 in both.
TEST_F(PropertiesDialogLogic, EachProgramHasItsOwnCaptions) {
    PropertiesDialog box(ctx, owner);
    box.Load();
    EXPECT_EQ(box.Caption, "s205");
    EXPECT_EQ(box.lblNome.Caption, "s17:");
    EXPECT_EQ(box.lblAutore.Caption, "s168:");
    EXPECT_EQ(box.lblData.Caption, "s217:");
    EXPECT_EQ(box.lblNote.Caption, "s244:");
    EXPECT_EQ(box.OkCaption, "s15");
    EXPECT_EQ(box.CancelCaption, "s14");

    PropertiesDialog driver(ctx, owner, PropertiesCaptions::DriverEditor());
    driver.Load();
    EXPECT_EQ(driver.Caption, "s410");
    EXPECT_EQ(driver.lblData.Caption, "s257:");
    EXPECT_EQ(driver.lblNote.Caption, "s245:");
    EXPECT_EQ(driver.lblNome.Caption, "s17:");
}

// The notes begin "Data sheet at ", 14 characters, so the link starts at character 15 (1-based). A
// point of 16 has character 15 before it, which is inside the link. A point of 14 has the blank
// before it, so it gives "". At the very end the word is the mailto link, which is not
// LinkCorrente, so it also gives "".
TEST_F(PropertiesDialogLogic, TheFirstLinkOfTheNotesIsTheOneOpened) {
    PropertiesDialog box(ctx, owner);
    box.Load();
    EXPECT_EQ(box.LinkCorrente, "https://example.org/w.pdf");
    EXPECT_EQ(box.LinkUnderPointer(16), "https://example.org/w.pdf");
    EXPECT_EQ(box.LinkUnderPointer(14), "");  // over the link's first character
    EXPECT_EQ(box.LinkUnderPointer(3), "");   // a word that is not the link
    const int mailEnd = static_cast<int>(box.rtbNote.size());
    EXPECT_EQ(box.LinkUnderPointer(mailEnd), "");  // the second link is not the notes' link

    box.rtbNote = "no link here";
    // FieldChanged on the notes recomputes LinkCorrente from the new text.
    box.FieldChanged(PropertiesDialog::Notes);
    EXPECT_EQ(box.LinkCorrente, "");
}

// A refused OK leaves ErroreCalcolo set and the dialog open, with the name box red and focused.
// Cancel then closes the dialog unconfirmed, still reporting failure, and nothing was stored. A
// new dialog whose OK is accepted clears the flag, confirms and stores once.
TEST_F(PropertiesDialogLogic, CancelAndARefusedOkReportFailure) {
    PropertiesDialog box(ctx, owner);
    box.Load();
    owner.refuse = true;
    box.cmdOk_Click();
    EXPECT_TRUE(ctx.ErroreCalcolo);
    EXPECT_FALSE(box.Closed);
    EXPECT_EQ(box.txtNomeProgetto.BackColor, kColorRed);
    EXPECT_EQ(box.FocusedField, PropertiesDialog::Name);

    box.cmdCancel_Click();
    EXPECT_TRUE(ctx.ErroreCalcolo);
    EXPECT_TRUE(box.Closed);
    EXPECT_FALSE(box.Confirmed);
    EXPECT_EQ(owner.stores, 0);

    owner.refuse = false;
    PropertiesDialog again(ctx, owner);
    again.Load();
    again.cmdOk_Click();
    EXPECT_FALSE(ctx.ErroreCalcolo);
    EXPECT_TRUE(again.Confirmed);
    EXPECT_EQ(owner.stores, 1);
}

// The box designer's rule restores all three boxes when they are edited. The driver editor's
// restores only the name, leaving the designer box red and the date text white.
TEST_F(PropertiesDialogLogic, EditedBoxesLoseTheirMarkByEachProgramsRule) {
    for (bool boxDesigner : {true, false}) {
        PropertiesDialog box(ctx, owner,
                             boxDesigner ? PropertiesCaptions::BoxDesigner() : PropertiesCaptions::DriverEditor());
        box.Load();
        for (auto field : {PropertiesDialog::Name, PropertiesDialog::Designer, PropertiesDialog::Date})
            box.MarkInvalid(field);
        for (auto field : {PropertiesDialog::Name, PropertiesDialog::Designer, PropertiesDialog::Date})
            box.FieldChanged(field);
        EXPECT_EQ(box.txtNomeProgetto.BackColor, kColorWhite);
        EXPECT_EQ(box.txtAutore.BackColor, boxDesigner ? kColorWhite : kColorRed);
        EXPECT_EQ(box.txtData.ForeColor, boxDesigner ? kColorBlack : kColorWhite);
    }
}

}  // namespace
