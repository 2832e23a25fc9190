// The printed report on a recording page: which sections and headers a
// choice of boxes gives, the lines of the driver and project sections, the
// filter sections, the graphs' page, and the failures of the printer.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "box-designer/models/project_session_fixture.h"
#include "box-designer/procedures/report_test_support.h"
#include "common/numbers.h"
#include "data/project_slots.h"
#include "box-designer/procedures/configuration_procedures.h"
#include "box-designer/procedures/project_open.h"
#include "box-designer/procedures/project_window_procedures.h"
#include "box-designer/procedures/report_printing.h"
#include "common/value_entry.h"
#include "support/temp_folder.h"

using namespace zeph;
using namespace zeph::testing;
using Kind = RecordingPrintCanvas::Kind;

namespace {

class ReportTest : public SessionTest {
protected:
    ReportTest() {
        separator_ = LocaleDecimalSeparator();
        SetLocaleDecimalSeparator('.');
        ctx.Title = "Tundo5";
        LoadWoofer();
        Slot(slot::NomeProgetto) = Variant("Bass box");
        texts.boxType = "Sealed";
        texts.caption1 = "Empty";
        texts.caption2 = "Filled";
        texts.absorbent1 = "No absorbent";
        texts.absorbent2 = "Full";
        texts.absorbent1Visible = true;
        for (std::size_t r = 0; r < 20; ++r) {
            texts.lblVar[r] = "row " + std::to_string(r);
            texts.txtValue[r] = "value " + std::to_string(r);
        }
        texts.txtPg = "100";
        texts.txtVg = "28.28";
        texts.txtFlm = "20.00";
        texts.txtMa = "2.00";
        texts.txtRa = "0.25";
    }
    ~ReportTest() override { SetLocaleDecimalSeparator(separator_); }

    // Ticks exactly the named sections.
    void Choose(bool driver, bool project, bool response, bool impedance) {
        dialog.chkAltoparlante.SetTicked(driver);
        dialog.chkProgetto.SetTicked(project);
        dialog.chkRisposteAcustiche.SetTicked(response);
        dialog.chkImpedenza.SetTicked(impedance);
    }
    void Print() { StampaProgetto(*session, texts, dialog, host, info, "Tundo5"); }
    RecordingPrintCanvas& Page() { return *host.canvas; }
    // The y of the first text op `text`.
    double Y(const std::string& text) { return TextOp(Page(), text).y1; }
    int Count(const std::string& text) {
        const auto t = Texts(Page());
        return static_cast<int>(std::count_if(t.begin(), t.end(), [&](const auto& op) { return op.text == text; }));
    }

    ReportWindowTexts texts;
    PrintDialog dialog;
    RecordingPrinterHost host;
    ReportHeaderInfo info;
    char separator_;
};

TEST_F(ReportTest, TextSectionsShareTheFirstPageUnderTheFullHeader) {
    Choose(true, true, false, false);
    Print();
    EXPECT_TRUE(Page().OfKind(Kind::NewPage).empty());
    EXPECT_EQ(Count("Tundo-PC"), 1);           // full header once
    EXPECT_LT(Y("text 16: Test woofer - text 140"), Y("text 12"));  // driver section first
    EXPECT_EQ(Count("text 244 "), 1);          // the notes once, after the project section
    EXPECT_TRUE(Page().Ended());
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "text 257");
}

TEST_F(ReportTest, GraphsOnlyStartOnTheFirstSheetUnderTheShortHeader) {
    Choose(false, false, true, true);
    Print();
    EXPECT_TRUE(Page().OfKind(Kind::NewPage).empty());
    EXPECT_FALSE(Printed(Page(), "Tundo-PC"));
    EXPECT_FALSE(Printed(Page(), "text 16: Test woofer - text 140"));
    EXPECT_LT(Y("text 43"), Y("text 44"));
    // The short header's rule spans the whole width.
    bool fullRule = false;
    for (const auto& line : Page().OfKind(Kind::Line)) fullRule = fullRule || (line.x1 == 10 && line.x2 == 193);
    EXPECT_TRUE(fullRule);
    EXPECT_EQ(ui.shown.size(), 1u);
}

TEST_F(ReportTest, GraphsFollowTheTextOnANewPage) {
    Choose(true, false, true, false);
    Print();
    const auto& ops = Page().Ops();
    const auto newPage = std::find_if(ops.begin(), ops.end(), [](const auto& op) { return op.kind == Kind::NewPage; });
    ASSERT_NE(newPage, ops.end());
    const auto response =
        std::find_if(ops.begin(), ops.end(), [](const auto& op) { return op.kind == Kind::Text && op.text == "text 43"; });
    EXPECT_LT(newPage - ops.begin(), response - ops.begin());
    EXPECT_EQ(Count("text 12 "), 2);  // the project word of both headers
    EXPECT_FALSE(Printed(Page(), "text 44"));
}

TEST_F(ReportTest, NothingTickedStillEndsAndAnnouncesTheJob) {
    Choose(false, false, false, false);
    Print();
    EXPECT_TRUE(Texts(Page()).empty());
    EXPECT_TRUE(Page().Ended());
    EXPECT_EQ(ui.shown.size(), 1u);
    EXPECT_FALSE(ctx.ErroreCalcolo);
}

TEST_F(ReportTest, DriverSectionListsConfigurationAndThirteenParameters) {
    Choose(true, false, false, false);
    session->ProjectSpeaker.SetParameter(parameter::Type, Variant(2));
    session->ConfiguredSpeaker.SetParameter(parameter::Fs, Variant(31.25f));
    for (int configuration : {0, 1, 3}) {
        Slot(slot::Configurazione) = Variant(configuration);
        Slot(slot::Bobine) = Variant(1);
        Print();
        EXPECT_TRUE(Printed(Page(), "text 16: Test woofer - text 142"));
        EXPECT_TRUE(Printed(Page(), "text " + std::to_string(70 + configuration)));
        EXPECT_EQ(Printed(Page(), "text 76:"), configuration > 0) << configuration;
        EXPECT_EQ(Printed(Page(), "text 75"), configuration > 0);
    }
    // The table: one line per row label, the single driver at column 0 and
    // the configured one at column 1; no line for parameter 13.
    int rows = 0;
    for (const auto& op : Texts(Page()))
        if (std::find(texts.lblSigla.begin(), texts.lblSigla.end(), op.text) != texts.lblSigla.end() && !op.text.empty())
            ++rows;
    EXPECT_EQ(rows, 13);
    const double fsLine = Y("Fs (Hz):");
    bool single = false, configured = false;
    for (const auto& op : Texts(Page())) {
        if (op.y1 != fsLine) continue;
        single = single || (op.text == "30.00" && op.x1 == 40);
        configured = configured || (op.text == "31.25" && op.x1 == 71);
    }
    EXPECT_TRUE(single);
    EXPECT_TRUE(configured);
    EXPECT_TRUE(Printed(Page(), "Ma (g):"));
    EXPECT_TRUE(Printed(Page(), "2.00"));
    // The driver title's rule stops short like the full header's.
    bool shortRule = false;
    for (const auto& line : Page().OfKind(Kind::Line)) shortRule = shortRule || line.x2 == 193 - 32;
    EXPECT_TRUE(shortRule);
}

// A new project before its driver comes: its windows show no driver, no
// arrangement, no values and no box panel, and neither does the paper.
TEST_F(ReportTest, AProjectWithoutItsDriverPrintsNoDriverData) {
    session->ProjectSpeaker = clsLoudspeaker();
    session->ConfiguredSpeaker = clsLoudspeaker();
    Slot(slot::Ma) = Variant(1.5f);
    Slot(slot::Ra) = Variant(0.5f);
    session->frmConfigurazione.ShowNoDriver(session->P());
    Slot(slot::TipoSistema) = Variant(-1);
    Slot(slot::Configurazione) = Variant(1);
    StampaProgetto(*session, dialog, host, info, "Tundo5");
    EXPECT_FALSE(ctx.ErroreCalcolo);
    EXPECT_TRUE(Printed(Page(), "text 16:"));
    EXPECT_TRUE(Printed(Page(), "Fs (Hz):"));
    for (const auto& op : Texts(Page())) {
        EXPECT_EQ(op.text.find("text 14"), std::string::npos) << op.text;  // a driver type's name
        EXPECT_NE(op.text, "0.00");
        EXPECT_NE(op.text, "text 71");   // an arrangement
        EXPECT_NE(op.text, "text 76:");  // the coil wiring
        EXPECT_NE(op.text, "text 90:");  // an absorbent line
    }
    // The project's own values still print as its windows show them.
    EXPECT_TRUE(Printed(Page(), "1.50"));
    EXPECT_TRUE(Printed(Page(), "0.50"));
}

// A caption longer than its column (the Italian coil wiring) moves the value
// beside it along instead of being printed under it.
TEST_F(ReportTest, ALongCaptionPushesItsValueAlong) {
    ctx.LanguageString = [](int n) {
        switch (n) {
            case 76: return std::string("Collegamento bobine");
            case 90: return std::string("Assorbente del sistema");
            default: return "text " + std::to_string(n);
        }
    };
    Choose(true, true, false, false);
    Slot(slot::Configurazione) = Variant(3);
    Slot(slot::TipoSistema) = Variant(2);
    Slot(slot::FiltroAttivoAbilitato) = Variant(true);
    Slot(slot::FiltroPassivoAbilitato) = Variant(true);
    Print();
    // Below the header, whose date and designer lines stand as they were.
    EXPECT_EQ(TextsOverOthers(Page(), Y("text 16: Test woofer - text 140")), std::vector<std::string>{});
    const auto wiring = TextOp(Page(), "Collegamento bobine:");
    const auto value = TextOp(Page(), "text 74");
    EXPECT_EQ(value.y1, wiring.y1);
    EXPECT_GT(value.x1, RightOf(wiring));
    // A caption that fits keeps the column.
    EXPECT_DOUBLE_EQ(TextOp(Page(), "text 73").x1, 40);
}

TEST_F(ReportTest, ProjectSectionPrintsTheWindowsTextsInColumns) {
    Choose(false, true, false, false);
    Slot(slot::TipoSistema) = Variant(0);
    Print();
    const double row3 = Y("row 3");
    int found = 0;
    for (const auto& op : Texts(Page())) {
        if (op.y1 != row3) continue;
        if (op.text == "value 3" && op.x1 == 40) ++found;
        if (op.text == "row 13" && op.x1 == 71) ++found;
        if (op.text == "value 13" && op.x1 == 102) ++found;
    }
    EXPECT_EQ(found, 3);
    EXPECT_TRUE(TextOp(Page(), "Sealed").font.Bold);
    EXPECT_DOUBLE_EQ(TextOp(Page(), "Empty").x1, 40);
    EXPECT_DOUBLE_EQ(TextOp(Page(), "Full").x1, 102);
    EXPECT_TRUE(Printed(Page(), "text 90:"));
    EXPECT_TRUE(Printed(Page(), "text 7"));
    EXPECT_EQ(TextOp(Page(), "28.28").y1, Y("Vg (V):"));
}

TEST_F(ReportTest, TheNotesPrintOnceWhicheverTextSectionsAreChosen) {
    struct Case {
        bool driver, project;
        int notes;
    } cases[] = {{true, true, 1}, {true, false, 1}, {false, true, 1}, {false, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.driver) + std::to_string(c.project));
        Choose(c.driver, c.project, true, false);
        Print();
        EXPECT_EQ(Count("text 244 "), c.notes);
    }
}

TEST_F(ReportTest, OnlyTheRowsTheWindowShowsArePrintedEachWithItsCaption) {
    Choose(false, true, false, false);
    Slot(slot::TipoSistema) = Variant(0);
    texts.rowShown.fill(false);
    for (std::size_t r : {0u, 1u, 12u}) texts.rowShown[r] = true;
    texts.txtValue[5] = "0,56";  // a hidden row still holding a value
    Print();
    for (std::size_t r = 0; r < 20; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(Printed(Page(), texts.lblVar[r]), texts.rowShown[r]);
        EXPECT_EQ(Printed(Page(), texts.txtValue[r]), texts.rowShown[r]);
    }
    // A line with only its right-hand row keeps that row in its columns.
    EXPECT_DOUBLE_EQ(TextOp(Page(), "row 12").x1, 71);
    EXPECT_DOUBLE_EQ(TextOp(Page(), "value 12").x1, 102);
    EXPECT_EQ(TextOp(Page(), "value 12").y1, Y("row 1") + (Y("row 1") - Y("row 0")));
}

TEST_F(ReportTest, AnOpenedProjectPrintsTheRowsItsWindowShows) {
    for (const char* name : {"sealed.tundo", "vented.tundo", "symmetric.tundo", "double-reflex.tundo"}) {
        SCOPED_TRACE(name);
        std::string path = std::string(ZEPH_SOURCE_DIR) + "/tests/box-designer/models/data/projects/" + name;
        OpenProject(*session, path, true);
        ASSERT_FALSE(ctx.ErroreCalcolo);
        Choose(false, true, false, false);
        StampaProgetto(*session, dialog, host, info, "Tundo5");
        const ProjectWindow& w = session->frmProgetto;
        int shown = 0;
        for (std::size_t r = 0; r < 20; ++r) {
            if (!w.txtValue[r].Visible) continue;
            ++shown;
            EXPECT_FALSE(w.LblVar[r].Caption.empty()) << r;
            const double column = r < 10 ? 40 : 102;
            bool printed = false;
            for (const auto& op : Texts(Page()))
                printed = printed || (op.text == w.txtValue[r].Text && op.x1 == column);
            EXPECT_TRUE(printed) << r;
        }
        // Every value printed in the two value columns belongs to a row shown.
        const double top = Y("text 36:");
        const double bottom = Y("text 7");
        int values = 0;
        for (const auto& op : Texts(Page()))
            if (op.y1 > top && op.y1 < bottom && (op.x1 == 40 || op.x1 == 102) && !op.font.Bold) ++values;
        EXPECT_EQ(values, shown);
    }
}

// Typing changes no project until the value is taken: the report of a
// project with values typed and not taken (and values refused) prints what
// the project holds, as its windows showed it before the typing and as the
// project saved and opened again shows it.
TEST_F(ReportTest, ValuesTypedAndNotTakenPrintAsTheProjectHoldsThem) {
    TempFolder folder("walk-report");
    for (const char* name : {"sealed.tundo", "vented.tundo", "symmetric.tundo", "double-reflex.tundo"}) {
        SCOPED_TRACE(name);
        std::string path = std::string(ZEPH_SOURCE_DIR) + "/tests/box-designer/models/data/projects/" + name;
        OpenProject(*session, path, true);
        ASSERT_FALSE(ctx.ErroreCalcolo);
        Choose(true, true, false, false);
        auto report = [&] {
            StampaProgetto(*session, dialog, host, info, "Tundo5");
            std::vector<std::string> printed;
            for (const auto& op : Texts(Page())) printed.push_back(op.text);
            return printed;
        };
        const std::vector<std::string> before = report();
        ProjectWindow& w = session->frmProgetto;
        ConfigurationWindow& c = session->frmConfigurazione;
        // Refused on Enter: a power beyond 1000 W, Ra beyond ten times Re.
        w.txtPg.Text = "5000";
        ASSERT_FALSE(PowerBoxEnter(*session));
        c.txtRa.Text = "900";
        ASSERT_FALSE(ConfirmAddedValue(*session, ConfigurationWindow::Field::Ra));
        // Typed and left: the first input row, the lower limit and Ma.
        ValueBoxKeyPress(*session, 0, U'7');
        w.SetText(0, "7");
        DriveBoxKeyPress(*session, ProjectWindow::DriveBox::Flm, U'9');
        w.txtFlm.Text = "9";
        AddedValueEdited(*session);
        c.txtMa.Text = "33";
        EXPECT_EQ(report(), before);

        std::string saved = folder / name;
        StoreProject(*session, saved, true);
        OpenProject(*session, saved, true);
        ASSERT_FALSE(ctx.ErroreCalcolo);
        EXPECT_EQ(report(), before);
    }
}

// A value taken prints as the window shows it, as typed where the window
// keeps the typed text.
TEST_F(ReportTest, ValuesTakenPrintAsTheWindowsShowThem) {
    std::string path = std::string(ZEPH_SOURCE_DIR) + "/tests/box-designer/models/data/projects/sealed.tundo";
    OpenProject(*session, path, true);
    ASSERT_FALSE(ctx.ErroreCalcolo);
    ProjectWindow& w = session->frmProgetto;
    ConfigurationWindow& c = session->frmConfigurazione;
    w.txtPg.Text = "50.5";
    ASSERT_TRUE(PowerBoxEnter(*session));
    w.txtFlm.Text = "25";
    ASSERT_TRUE(LowerLimitBoxEnter(*session));
    c.txtMa.Text = "3";
    ASSERT_TRUE(ConfirmAddedValue(*session, ConfigurationWindow::Field::Ma));
    ValueBoxKeyPress(*session, 0, U'5');
    w.SetText(0, "55");
    ValueBoxKeyPress(*session, 0, kKeyEnter);
    ASSERT_FALSE(ctx.ErroreCalcolo);
    const ReportWindowTexts t = CollectReportTexts(*session);
    const std::pair<std::string, std::string> cases[] = {
        {t.txtPg, "50.5"}, {t.txtFlm, "25.00"}, {t.txtMa, "3.00"}, {t.txtValue[0], "55.00"},
        {t.txtVg, w.txtVg.Text}, {t.txtValue[2], w.txtValue[2].Text}};
    for (const auto& [printed, shown] : cases) EXPECT_EQ(printed, shown);
    EXPECT_FLOAT_EQ(session->SlotSingle(slot::Pg), 50.5f);
}

TEST_F(ReportTest, TheSymmetricBoxPrintsItsAlphaRowAsTheWindowShowsIt) {
    std::string path = std::string(ZEPH_SOURCE_DIR) + "/tests/box-designer/models/data/projects/symmetric.tundo";
    OpenProject(*session, path, true);
    ASSERT_FALSE(ctx.ErroreCalcolo);
    Choose(false, true, false, false);
    StampaProgetto(*session, dialog, host, info, "Tundo5");
    // The window draws the row's "a" in the symbol font, as the Greek alpha.
    EXPECT_EQ(session->frmProgetto.ShownCaption(14), "\xCE\xB1:");
    EXPECT_TRUE(Printed(Page(), "\xCE\xB1:"));
    EXPECT_FALSE(Printed(Page(), "a:"));
    // A caption in the window's own font is printed as it stands.
    EXPECT_EQ(session->frmProgetto.ShownCaption(15), session->frmProgetto.LblVar[15].Caption);
}

TEST_F(ReportTest, VentedBoxHasNoHeadingsOrAbsorbentLine) {
    Choose(false, true, false, false);
    Slot(slot::TipoSistema) = Variant(1);
    Print();
    EXPECT_FALSE(Printed(Page(), "Empty"));
    EXPECT_FALSE(Printed(Page(), "text 90:"));
    EXPECT_TRUE(Printed(Page(), "row 0"));
}

TEST_F(ReportTest, HiddenFirstAbsorbentListEndsTheAbsorbentLine) {
    Choose(false, true, false, false);
    Slot(slot::TipoSistema) = Variant(2);
    texts.absorbent1Visible = false;
    Print();
    EXPECT_TRUE(Printed(Page(), "No absorbent"));
    EXPECT_FALSE(Printed(Page(), "Full"));
}

TEST_F(ReportTest, FilterSectionsFollowTheirSwitchesActiveFirst) {
    Choose(false, true, false, false);
    Slot(slot::Ft) = Variant(25.5f);
    Slot(slot::Qt) = Variant(0.707f);
    Slot(slot::C) = Variant(470.0f);
    Slot(slot::L) = Variant(-1.5f);
    for (int mask = 0; mask < 4; ++mask) {
        Slot(slot::FiltroAttivoAbilitato) = Variant((mask & 1) != 0);
        Slot(slot::FiltroPassivoAbilitato) = Variant((mask & 2) != 0);
        Print();
        EXPECT_EQ(Printed(Page(), "text 88"), (mask & 1) != 0) << mask;
        EXPECT_EQ(Printed(Page(), "text 89"), (mask & 2) != 0) << mask;
    }
    EXPECT_LT(Y("text 88"), Y("text 89"));
    // The filters' values as their windows show them.
    EXPECT_DOUBLE_EQ(TextOp(Page(), "25.50").x1, 40);
    EXPECT_TRUE(Printed(Page(), "0.707"));
    EXPECT_TRUE(Printed(Page(), "text 19"));
    // The passive values stand in the report's second column, in millimetres.
    EXPECT_DOUBLE_EQ(TextOp(Page(), "470.0").x1, 71);
    EXPECT_TRUE(Printed(Page(), "-1.5"));
    // The circuit drawing: 80 mm wide at the right margin, the text going on 10 mm under it.
    bool frame = false;
    double bottom = 0;
    for (const auto& r : Page().OfKind(Kind::Rectangle))
        if (std::abs(r.x1 - (203.2 - 10 - 80)) < 1e-9 && std::abs(r.x2 - (203.2 - 10)) < 1e-9) {
            frame = true;
            bottom = r.y2;
            EXPECT_NEAR(r.y2 - r.y1, 80.0 * 1950 / 4455, 1e-9);
        }
    EXPECT_TRUE(frame);
    EXPECT_GT(Y("text 89"), bottom + 10);
}

// Both filters on and notes under a box type with both columns fill more
// than one sheet: the sections that do not fit go on over the next sheet
// whole, and nothing is printed past the foot of a page, where the paper
// would lose it.
TEST_F(ReportTest, TextThatDoesNotFitTheSheetGoesOnOverTheNext) {
    Choose(true, true, false, false);
    Slot(slot::TipoSistema) = Variant(0);
    Slot(slot::Configurazione) = Variant(3);
    Slot(slot::FiltroAttivoAbilitato) = Variant(true);
    Slot(slot::FiltroPassivoAbilitato) = Variant(true);
    Slot(slot::Ft) = Variant(25.5f);
    Slot(slot::Qt) = Variant(0.707f);
    Slot(slot::C) = Variant(470.0f);
    Slot(slot::L) = Variant(1.5f);
    Slot(slot::Note) = Variant("Port on the front");
    for (const double height : {287.0, 250.0, 230.0, 200.0}) {
        SCOPED_TRACE(height);
        RecordingPrinterHost sheet(203.2, height);
        StampaProgetto(*session, texts, dialog, sheet, info, "Tundo5");
        const RecordingPrintCanvas& page = *sheet.canvas;
        for (const std::string text : {"text 88", "25.50", "text 19", "text 89", "470.0", "1.5", "text 244 ",
                                       "Port on the front"})
            EXPECT_TRUE(Printed(page, text)) << text;
        int sheets = 1;
        double heading = -1, rule = -1;
        for (const auto& op : page.Ops()) {
            if (op.kind == Kind::NewPage) ++sheets;
            if (op.kind != Kind::Text || op.text.empty()) continue;
            EXPECT_LE(FootOf(op), height + 1e-9) << "\"" << op.text << "\" on sheet " << sheets;
            if (op.text == "text 89") heading = sheets;
            if (op.text == "470.0") rule = sheets;
        }
        // The passive filter's heading stays with its values.
        EXPECT_EQ(heading, rule);
        // The notes' caption and their first line share a line.
        EXPECT_EQ(TextOp(page, "text 244 ").y1, TextOp(page, "Port on the front").y1);
    }
}

// Every sheet of the report starts with its page header and prints nothing
// over it: a sheet that goes on with long notes, one that takes the filter
// sections that did not fit the sheet before, and the graphs' sheet. The
// sheets after the first have the short header, its rule the whole width.
TEST_F(ReportTest, EverySheetStartsWithItsPageHeader) {
    Slot(slot::TipoSistema) = Variant(0);
    Slot(slot::Ft) = Variant(25.5f);
    Slot(slot::Qt) = Variant(0.707f);
    Slot(slot::C) = Variant(470.0f);
    Slot(slot::L) = Variant(1.5f);
    std::string longNotes;
    for (int i = 0; i < 80; ++i) longNotes += "note line " + std::to_string(i) + "\r\n";
    const struct Case {
        const char* what;
        bool driver, project, graphs, filters;
        std::string notes;
        double height;
        int sheets;  // at least
    } cases[] = {
        {"the driver alone, its notes over the next sheet", true, false, false, false, longNotes, 287, 2},
        {"the project, its notes over two sheets, then the graphs", false, true, true, false, longNotes, 287, 3},
        {"the filter sections on the next sheet", true, true, false, true, "Port on the front", 230, 2},
        {"the text, then the graphs", true, true, true, false, "Port on the front", 287, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Choose(c.driver, c.project, c.graphs, c.graphs);
        Slot(slot::FiltroAttivoAbilitato) = Variant(c.filters);
        Slot(slot::FiltroPassivoAbilitato) = Variant(c.filters);
        Slot(slot::Note) = Variant(c.notes);
        RecordingPrinterHost sheet(203.2, c.height);
        StampaProgetto(*session, texts, dialog, sheet, info, "Tundo5");
        ASSERT_FALSE(ctx.ErroreCalcolo);
        // The ops of each sheet.
        std::vector<std::vector<RecordingPrintCanvas::Op>> sheets(1);
        for (const auto& op : sheet.canvas->Ops()) {
            if (op.kind == Kind::NewPage) sheets.emplace_back();
            else sheets.back().push_back(op);
        }
        ASSERT_GE(static_cast<int>(sheets.size()), c.sheets);
        for (std::size_t n = 0; n < sheets.size(); ++n) {
            SCOPED_TRACE("sheet " + std::to_string(n + 1));
            std::vector<RecordingPrintCanvas::Op> words;
            for (const auto& op : sheets[n])
                if (op.kind == Kind::Text && !op.text.empty()) words.push_back(op);
            ASSERT_GE(words.size(), 2u);
            EXPECT_EQ(words[0].text, "text 12 ");
            EXPECT_EQ(words[1].text, "Bass box ");
            EXPECT_EQ(std::count_if(words.begin(), words.end(), [](const auto& op) { return op.text == "Tundo-PC"; }),
                      n == 0 ? 1 : 0);
            if (n == 0) continue;
            // The short header's rule, and everything after it under it.
            const auto rule = std::find_if(sheets[n].begin(), sheets[n].end(), [](const auto& op) {
                return op.kind == Kind::Line && op.x1 == 10 && op.x2 == 193;
            });
            ASSERT_NE(rule, sheets[n].end());
            for (auto op = rule + 1; op != sheets[n].end(); ++op) {
                if (op->kind == Kind::Text && !op->text.empty()) {
                    EXPECT_GE(op->y1, rule->y1) << op->text;
                }
            }
        }
        // Nothing of the notes is lost on the way.
        if (c.notes == longNotes) {
            EXPECT_TRUE(Printed(*sheet.canvas, "note line 79"));
        }
    }
}

TEST_F(ReportTest, NumbersAsTheReportPrintsThem) {
    EXPECT_EQ(ReportNumber(Variant(25.5f)), " 25.5");
    EXPECT_EQ(ReportNumber(Variant(0.25f)), " 0.25");
    EXPECT_EQ(ReportNumber(Variant(-0.5f)), "-0.5");
    EXPECT_EQ(ReportNumber(Variant()), " 0");
    SetLocaleDecimalSeparator(',');
    EXPECT_EQ(ReportNumber(Variant("12,75")), " 12,75");
}

TEST_F(ReportTest, TheTextsComeFromTheWindowsAsTheyStand) {
    ProjectWindow& w = session->frmProgetto;
    w.cmbFunzionamento.Clear();
    for (const char* type : {"Sealed", "Vented"}) w.cmbFunzionamento.AddItem(type);
    w.cmbFunzionamento.SetListIndex(1);
    w.cmbAssorbente1.Clear();
    w.cmbAssorbente1.AddItem("none");
    w.cmbAssorbente1.AddItem("filled");
    w.cmbAssorbente1.SetListIndex(1);
    w.cmbAssorbente1.Visible = false;
    w.txtValue[17].Text = "12.34";
    w.txtValue[17].Visible = false;  // hidden rows print too
    w.txtFlm.Text = "15.00";
    session->frmConfigurazione.txtRa.Text = "0.50";
    const ReportWindowTexts t = CollectReportTexts(*session);
    EXPECT_EQ(t.boxType, "Vented");
    EXPECT_EQ(t.absorbent1, "filled");
    EXPECT_FALSE(t.absorbent1Visible);
    EXPECT_EQ(t.absorbent2, "");
    EXPECT_EQ(t.txtValue[17], "12.34");
    EXPECT_EQ(t.txtFlm, "15.00");
    EXPECT_EQ(t.txtRa, "0.50");
    EXPECT_EQ(t.lblSigla[parameter::Vas], "Vas (dm\xC2\xB3):");
    EXPECT_EQ(t.lblSigla[13], "");
}

TEST(ReportPanelCaptions, AreReadWhenTheWindowKeepsThem) {
    struct WindowWithCaptions {
        std::array<LabelState, 20> LblVar;
        LabelState lblCaption1Progetto, lblCaption2Progetto;
    } w;
    w.LblVar[0].Caption = "Vb (dm3):";
    w.LblVar[19].Caption = "Lt (mm):";
    w.lblCaption1Progetto.Caption = "Chamber 1";
    w.lblCaption2Progetto.Caption = "Chamber 2";
    ReportWindowTexts t;
    ReadPanelCaptions(w, t);
    EXPECT_EQ(t.lblVar[0], "Vb (dm3):");
    EXPECT_EQ(t.lblVar[19], "Lt (mm):");
    EXPECT_EQ(t.caption1, "Chamber 1");
    EXPECT_EQ(t.caption2, "Chamber 2");

    struct WindowWithout {
        int txtValue = 0;
    } bare;
    ReportWindowTexts untouched;
    ReadPanelCaptions(bare, untouched);
    EXPECT_EQ(untouched.lblVar[0], "");
}

TEST_F(ReportTest, AJobThatCannotStartPrintsNothingAndSaysWhy) {
    using Reason = PrintJobNotStarted::Reason;
    struct Case {
        std::optional<Reason> reason;
        std::string file;
        std::string message;
    } cases[] = {
        {Reason::NoPrinter, "", "text 456"},
        {Reason::FileNotWritable, "/nowhere/report.pdf", "text 457\n/nowhere/report.pdf"},
        {Reason::PrinterFailed, "", "text 458"},
        {std::nullopt, "", "text 458"},  // any other failure of the printer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ui.shown.clear();
        host.refusal = c.reason;
        host.refuse = !c.reason;
        host.file = c.file;
        Print();
        EXPECT_TRUE(ctx.ErroreCalcolo);
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].text, c.message);
        EXPECT_EQ(ui.shown[0].title, "Tundo5");
        EXPECT_EQ(ctx.Title, "Tundo5");
        EXPECT_FALSE(host.busy);
        EXPECT_TRUE(host.jobs.empty());
    }
}

TEST_F(ReportTest, AJobWrittenToAFileNamesTheFile) {
    host.file = "/home/user/Documents/Bass box.pdf";
    Print();
    EXPECT_FALSE(ctx.ErroreCalcolo);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "text 459\n/home/user/Documents/Bass box.pdf");
}

TEST_F(ReportTest, APrinterFailureOnTheWayAbandonsTheJobAndSaysSo) {
    host.onStart = [](RecordingPrintCanvas& canvas) { canvas.FailAt(25); };
    Print();
    EXPECT_TRUE(ctx.ErroreCalcolo);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_NE(ui.shown[0].text, "text 257");
    EXPECT_EQ(ctx.Title, "Tundo5");
    EXPECT_FALSE(host.busy);
    EXPECT_TRUE(Page().Ended());
}

TEST_F(ReportTest, TheJobBearsTheProjectNameWhileItRuns) {
    std::string titleDuringJob;
    host.onStart = [&](RecordingPrintCanvas&) { titleDuringJob = ctx.Title; };
    Print();
    EXPECT_EQ(titleDuringJob, "Bass box");
    EXPECT_EQ(host.jobs.back(), "Bass box");
    EXPECT_EQ(ctx.Title, "Tundo5");
}

TEST_F(ReportTest, AnOpenedProjectPrintsItsWindowsAndGraphs) {
    std::string path = std::string(ZEPH_SOURCE_DIR) + "/tests/box-designer/models/data/projects/vented.tundo";
    OpenProject(*session, path, true);
    ASSERT_FALSE(ctx.ErroreCalcolo);
    ui.shown.clear();
    StampaProgetto(*session, dialog, host, info, "Tundo5");
    EXPECT_FALSE(ctx.ErroreCalcolo);
    EXPECT_EQ(Page().OfKind(Kind::NewPage).size(), 1u);
    EXPECT_TRUE(Printed(Page(), session->frmProgetto.txtValue[0].Text));
    EXPECT_TRUE(Printed(Page(), session->frmProgetto.txtPg.Text));
    // The graphs' curves are drawn as many short lines on the second page.
    EXPECT_GT(Page().OfKind(Kind::Line).size(), 500u);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "text 257");
}

}  // namespace
