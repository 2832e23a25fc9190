// The box designer's side of the properties dialog: filling from the
// project record and the settings, the refusals of a blank name and of a
// date that is not one, and what a stored OK changes.
#include <gtest/gtest.h>

#include "box-designer/procedures/project_open.h"
#include "box-designer/models/project_session_fixture.h"
#include "common/dates.h"
#include "data/project_record.h"
#include "data/project_slots.h"
#include "box-designer/procedures/project_properties.h"
#include "shared-windows/state/properties_notes.h"

using namespace zeph;
using namespace zeph::testing;

namespace {

class ProjectPropertiesTest : public SessionTest {
protected:
    ProjectPropertiesTest() : owner(*session), dialog(ctx, owner) {
        environment[setting::AutorePredefinito] = Variant("Default Designer");
        Slot(slot::NomeProgetto) = Variant("Bass box");
        Slot(slot::Autore) = Variant("");
        Slot(slot::Data) = Variant::FromDate(DateFromParts({2023, 11, 2, 15, 30, 0}));
        Slot(slot::Note) = Variant(NotesRichText("Port on the front\r\nSee https://example.org/plan"));
    }
    std::string Today() const { return FormatShortDate(Now()); }

    ProjectProperties owner;
    PropertiesDialog dialog;
};

TEST_F(ProjectPropertiesTest, OpensOnTheProjectWithDefaultsForMissingValues) {
    dialog.Load();
    EXPECT_EQ(dialog.txtNomeProgetto.Text, "Bass box");
    EXPECT_EQ(dialog.txtAutore.Text, "Default Designer");
    EXPECT_EQ(dialog.txtData.Text, "2023-11-02");
    EXPECT_EQ(dialog.rtbNote, "Port on the front\r\nSee https://example.org/plan");
    EXPECT_EQ(dialog.LinkCorrente, "https://example.org/plan");

    for (const Variant& date : {Variant(), Variant("not a date")}) {
        Slot(slot::Data) = date;
        dialog.Load();
        EXPECT_EQ(dialog.txtData.Text, Today());
    }
    Slot(slot::Data) = Variant("06/05/2004");
    dialog.Load();
    EXPECT_EQ(dialog.txtData.Text, "2004-05-06");
}

TEST_F(ProjectPropertiesTest, OkStoresTheFieldsTheLabelAndThePrintTitles) {
    dialog.Load();
    dialog.txtNomeProgetto.Text = "  Sub 18  ";
    dialog.txtData.Text = "2024-02-29";
    dialog.rtbNote = "  New notes  ";
    dialog.cmdOk_Click();
    ASSERT_FALSE(ctx.ErroreCalcolo);
    EXPECT_TRUE(dialog.Closed);
    EXPECT_EQ(Slot(slot::NomeProgetto), Variant("Sub 18"));
    EXPECT_EQ(Slot(slot::Autore), Variant("Default Designer"));  // the default designer is stored
    ASSERT_NE(Slot(slot::Data).dateIf(), nullptr);
    EXPECT_EQ(FormatShortDate(Slot(slot::Data).toDate()), "2024-02-29");
    EXPECT_TRUE(IsRichText(Slot(slot::Note).toText()));
    EXPECT_EQ(NotesPlainText(Slot(slot::Note).toText()), "New notes");
    EXPECT_EQ(session->mdiMainForm.lblNomeProgetto.Caption, "Sub 18");
    EXPECT_EQ(session->frmGrafici.BodeGraph1(0).PrintTitle(), "Sub 18 - text 43");
    EXPECT_EQ(session->frmGrafici.BodeGraph1(1).PrintTitle(), "Sub 18 - text 44");

    // Reopened, the stored values show again; empty notes stay empty.
    dialog.Load();
    EXPECT_EQ(dialog.txtData.Text, "2024-02-29");
    dialog.rtbNote = "   ";
    dialog.cmdOk_Click();
    EXPECT_EQ(Slot(slot::Note), Variant(""));
}

TEST_F(ProjectPropertiesTest, UneditedNotesKeepTheirOwnFormatting) {
    const std::string formatted =
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\f0 Port \\i flared\\i0  both ends\\par\r\n}";
    Slot(slot::Note) = Variant(formatted);
    dialog.Load();
    EXPECT_EQ(dialog.rtbNote, "Port flared both ends");
    dialog.cmdOk_Click();
    EXPECT_EQ(Slot(slot::Note), Variant(formatted));

    dialog.Load();
    dialog.rtbNote = "Port flared at one end";
    dialog.cmdOk_Click();
    EXPECT_EQ(NotesPlainText(Slot(slot::Note).toText()), "Port flared at one end");

    // Plain notes from an older file become rich text on the first OK.
    Slot(slot::Note) = Variant("plain words");
    dialog.Load();
    dialog.cmdOk_Click();
    EXPECT_TRUE(IsRichText(Slot(slot::Note).toText()));
}

TEST_F(ProjectPropertiesTest, ABlankNameIsRefusedAndNothingChanges) {
    dialog.Load();
    const ProjectValues before = session->P().Valori;
    dialog.txtNomeProgetto.Text = "   ";
    dialog.txtData.Text = "31/02/2024";  // not examined after a refused name
    dialog.cmdOk_Click();
    EXPECT_TRUE(ctx.ErroreCalcolo);
    EXPECT_FALSE(dialog.Closed);
    EXPECT_EQ(dialog.txtNomeProgetto.BackColor, kColorRed);
    EXPECT_EQ(dialog.txtNomeProgetto.ForeColor, kColorWhite);
    EXPECT_EQ(dialog.FocusedField, PropertiesDialog::Name);
    EXPECT_EQ(dialog.txtData.Text, "31/02/2024");
    EXPECT_EQ(session->P().Valori, before);
    EXPECT_EQ(session->mdiMainForm.lblNomeProgetto.Caption, "");
}

// The date typed stays in its box for the user to correct, and a message
// names it and the form a date takes; the corrected date is stored.
TEST_F(ProjectPropertiesTest, AnInvalidDateIsRefusedWithAMessageAndKeptForCorrection) {
    dialog.Load();
    const ProjectValues before = session->P().Valori;
    // A language without the message: its English text, with the places filled.
    ctx.LanguageString = [](int) { return std::string(); };
    for (const char* typed : {"31/02/2024", "next week"}) {
        ui.shown.clear();
        dialog.txtData.Text = typed;
        dialog.cmdOk_Click();
        EXPECT_TRUE(ctx.ErroreCalcolo);
        EXPECT_FALSE(dialog.Closed);
        EXPECT_EQ(dialog.txtData.Text, typed);
        EXPECT_EQ(dialog.txtData.BackColor, kColorRed);
        EXPECT_EQ(dialog.FocusedField, PropertiesDialog::Date);
        EXPECT_EQ(session->P().Valori, before);
        ASSERT_EQ(ui.shown.size(), 1u) << typed;
        EXPECT_NE(ui.shown[0].text.find(typed), std::string::npos) << ui.shown[0].text;
        EXPECT_NE(ui.shown[0].text.find(Today()), std::string::npos) << ui.shown[0].text;
    }

    dialog.txtData.Text = "2024-02-29";
    dialog.FieldChanged(PropertiesDialog::Date);
    EXPECT_EQ(dialog.txtData.BackColor, kColorWhite);
    dialog.cmdOk_Click();
    EXPECT_FALSE(ctx.ErroreCalcolo);
    EXPECT_EQ(FormatShortDate(Slot(slot::Data).toDate()), "2024-02-29");
}

TEST_F(ProjectPropertiesTest, CancelAfterARefusalStoresNothing) {
    dialog.Load();
    const ProjectValues before = session->P().Valori;
    dialog.txtNomeProgetto.Text = "";
    dialog.cmdOk_Click();
    dialog.cmdCancel_Click();
    EXPECT_TRUE(ctx.ErroreCalcolo);
    EXPECT_EQ(session->P().Valori, before);
}

TEST_F(ProjectPropertiesTest, AChangeToACalculatedProjectMarksItModified) {
    session->P().Aperto = -1;
    NoteProjectSaved(*session);  // as opened
    dialog.Load();
    dialog.cmdOk_Click();  // the designer default is stored: a change
    EXPECT_TRUE(Modificato(*session));
    NoteProjectSaved(*session);  // as saved
    dialog.Load();
    dialog.cmdOk_Click();  // nothing changed this time
    EXPECT_FALSE(Modificato(*session));
}

}  // namespace
