// The report's printer helpers on a recording page: the job's set-up and its
// column stops, the job name and application title, the page header in its
// two forms, the rule and multi-line text.
#include <gtest/gtest.h>

#include "common/dates.h"
#include "data/project_record.h"
#include "box-designer/state/print_dialog.h"
#include "box-designer/procedures/print_helpers.h"
#include "box-designer/procedures/report_test_support.h"
#include "shared-windows/state/program_colours.h"
#include "support/scripted_ui.h"

using namespace zeph;
using namespace zeph::testing;
using Kind = RecordingPrintCanvas::Kind;

namespace {

// Fixture whose language strings come back as "text n", so each test can find a printed label by
// its number; the project's name and designer carry spaces at both ends, so the assertions can see
// where the header trims them.
class PrintHelpers : public ::testing::Test {
protected:
    PrintHelpers() {
        ctx.Ui = &ui;
        ctx.Title = "Tundo5";
        ctx.LanguageString = [](int n) { return "text " + std::to_string(n); };
        project.Valori[slot::NomeProgetto] = Variant("  My project  ");
        project.Valori[slot::Data] = Variant::FromDate(DateFromParts({2024, 5, 6}));
        project.Valori[slot::Autore] = Variant(" Ann Designer ");
        info.versionText = "v5.0.0";
    }
    // The canvas the job draws on; the assertions read its recorded drawing operations and its
    // current position back from it.
    RecordingPrintCanvas& Page() { return *host.canvas; }

    zeph::testing::ScriptedUi ui;
    ProgramContext ctx;
    RecordingPrinterHost host;
    Progetto project;
    ReportHeaderInfo info;
};

// The page width in millimetres, the five column stops expected from InizializzaStampa with 10 mm
// margins, and the expected right edge.
struct ColumnCase {
    double width;
    std::array<int, 5> columns;
    int rightEdge;
};

class ColumnStops : public ::testing::TestWithParam<ColumnCase> {};

// The stops lie at the left margin plus k sixths of the span up to the rounded right edge, and a
// half rounds to the even neighbour.
TEST_P(ColumnStops, DivideThePrintableWidthIntoSixColumnsHalvesToEven) {
    const ColumnCase& c = GetParam();
    ProgramContext ctx;
    RecordingPrinterHost host(c.width);
    ReportPrint job(ctx, host);
    job.InizializzaStampa("p", 10, 10);
    EXPECT_FALSE(ctx.ErroreCalcolo);
    EXPECT_EQ(job.ColonneStampa, c.columns);
    EXPECT_EQ(job.Margini[0], c.rightEdge);
    EXPECT_EQ(job.Margini[1], 10);
    EXPECT_EQ(job.MargineSinistro, 10);
    EXPECT_EQ(host.canvas->Font().Name, "Verdana");
    EXPECT_EQ(host.canvas->Font().Size, 8);
}

// For A4 the right edge is 203.2 - 10 = 193.2, kept as 193. The step is (193 - 10) / 6 = 30.5, so
// the stops 40.5, 71, 101.5, 132 and 162.5 become 40, 71, 102, 132 and 162.
INSTANTIATE_TEST_SUITE_P(Pages, ColumnStops,
                         ::testing::Values(ColumnCase{203.2, {40, 71, 102, 132, 162}, 193},  // A4 printable width
                                           ColumnCase{200, {40, 70, 100, 130, 160}, 190},
                                           ColumnCase{190, {38, 67, 95, 123, 152}, 180}));

// Margins of 0 fall back to 10, so the right edge comes out as 193, the same as for explicit 10 mm
// margins.
TEST_F(PrintHelpers, ZeroMarginsBecomeTen) {
    ReportPrint job(ctx, host);
    job.InizializzaStampa("p", 0, 0);
    EXPECT_EQ(job.Margini[1], 10);
    EXPECT_EQ(job.Margini[0], 193);
}

// The window title takes the name exactly as passed, while the job itself is named after the
// trimmed text. FineStampa ends the page, clears the busy state, restores the title it is given
// and shows language string 257 as an information message under that title.
TEST_F(PrintHelpers, AJobCarriesTheProjectNameAndEndsWithTheTitleBack) {
    ReportPrint job(ctx, host);
    job.InizializzaStampa("  My project  ", 10, 10);
    EXPECT_EQ(ctx.Title, "  My project  ");
    ASSERT_EQ(host.jobs.size(), 1u);
    EXPECT_EQ(host.jobs[0], "My project");
    EXPECT_TRUE(host.busy);
    EXPECT_TRUE(ui.shown.empty());

    job.FineStampa("Tundo5");
    EXPECT_TRUE(host.canvas->Ended());
    EXPECT_FALSE(host.busy);
    EXPECT_EQ(ctx.Title, "Tundo5");
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "text 257");
    EXPECT_EQ(ui.shown[0].title, "Tundo5");
    EXPECT_EQ(ui.shown[0].icon, MessageIcon::Information);
}

// A refused printer leaves the job without a printer, so Printer() throws instead of handing back
// a null canvas.
TEST_F(PrintHelpers, NoPrinterSetsTheFailureFlagAndKeepsTheTitle) {
    host.refuse = true;
    ctx.ErroreCalcolo = false;
    ReportPrint job(ctx, host);
    job.InizializzaStampa("My project", 10, 10);
    EXPECT_TRUE(ctx.ErroreCalcolo);
    EXPECT_EQ(ctx.Title, "Tundo5");
    EXPECT_FALSE(job.HasJob());
    EXPECT_THROW(job.Printer(), std::logic_error);
    // A set-up after a failed one clears the flag again.
    host.refuse = false;
    job.InizializzaStampa("My project", 10, 10);
    EXPECT_FALSE(ctx.ErroreCalcolo);
}

// Margins of 10 on the 203.2 mm recording page put the right edge at 193.
TEST_F(PrintHelpers, FullHeaderPrintsTitleDateDesignerRuleAndProduct) {
    ReportPrint job(ctx, host);
    job.InizializzaStampa("My project", 10, 10);
    job.IntestazionePagina(true, project, info);
    RecordingPrintCanvas& page = Page();

    // The program's mark at the top-left margin.
    const auto rects = page.OfKind(Kind::Rectangle);
    ASSERT_FALSE(rects.empty());
    EXPECT_DOUBLE_EQ(rects[0].x1, 10);
    EXPECT_DOUBLE_EQ(rects[0].y1, 10);

    // Title line at x 20: the project word plain, the trimmed name bold, 16 pt.
    const auto word = TextOp(page, "text 12 ");
    EXPECT_DOUBLE_EQ(word.x1, 20);
    EXPECT_DOUBLE_EQ(word.y1, 10);
    EXPECT_EQ(word.font.Size, 16);
    EXPECT_FALSE(word.font.Bold);
    const auto name = TextOp(page, "My project ");
    EXPECT_TRUE(name.font.Bold);
    EXPECT_EQ(name.font.Size, 16);
    EXPECT_GT(name.x1, word.x1);

    // Date and designer at 9 pt; the designer's line ends level with the title's.
    const auto dateLabel = TextOp(page, "text 217:");
    EXPECT_EQ(dateLabel.font.Size, 9);
    EXPECT_DOUBLE_EQ(dateLabel.y1, 10);
    EXPECT_TRUE(Printed(page, "2024-05-06"));
    const auto designer = TextOp(page, "Ann Designer");
    // A line is 1.2 times the point size converted to millimetres (pt × 25.4 / 72): about 6.773 mm
    // at 16 pt, 3.81 mm at 9 pt and 3.387 mm at 8 pt.
    const double h16 = 1.2 * 16 * 25.4 / 72, h9 = 1.2 * 9 * 25.4 / 72, h8 = 1.2 * 8 * 25.4 / 72;
    // 10 + 6.773 - 3.81 ≈ 12.963 mm, so the bottom of the 9-pt designer line meets the bottom of
    // the 16-pt title.
    EXPECT_NEAR(designer.y1, 10 + h16 - h9, 1e-9);
    EXPECT_GT(dateLabel.x1, name.x1);  // after the name and a tab

    // The rule stops 32 mm before the right edge, at one 8-pt line under the title.
    const double y1 = 10 + h16 + h8;
    const auto lines = page.OfKind(Kind::Line);
    ASSERT_FALSE(lines.empty());
    const auto& rule = lines.back();
    EXPECT_DOUBLE_EQ(rule.x1, 10);
    // 193 - 32 = 161, which leaves room at the right for the product name printed below.
    EXPECT_DOUBLE_EQ(rule.x2, 193 - 32);
    EXPECT_NEAR(rule.y1, y1, 1e-9);
    EXPECT_EQ(rule.width, 2);

    // No picture stands in the right-hand corner.
    for (const auto& r : rects) EXPECT_LT(r.x2, 30);

    // Product and version end at the page width less the left margin.
    const auto product = TextOp(page, "Tundo-PC");
    EXPECT_TRUE(product.font.Bold);
    EXPECT_EQ(product.color, kBoxDesignerBlue);
    EXPECT_NEAR(product.y1, y1 + 32, 1e-9);
    // The product name ends at 203.2 - 10 = 193.2, the unrounded printable width less the left
    // margin, not at the rounded edge of 193.
    EXPECT_NEAR(product.x1 + page.TextWidth("Tundo-PC") * 1.0, 203.2 - 10, 1e-6);
    const auto version = TextOp(page, "v5.0.0");
    EXPECT_FALSE(version.font.Bold);
    EXPECT_EQ(version.color, 0);
    // The expected width allows 0.6 of the 8-pt size per character: 6 × 0.6 × 2.822 ≈ 10.16 mm, so
    // the version starts at about 183.04 mm.
    EXPECT_NEAR(version.x1 + version.text.size() * 0.6 * 8 * 25.4 / 72, 193.2, 1e-6);

    // Afterwards: left edge at the rule's height, 8 pt, plain, black.
    EXPECT_DOUBLE_EQ(page.CurrentX(), 0);
    EXPECT_NEAR(page.CurrentY(), y1, 1e-9);
    EXPECT_EQ(page.Font().Size, 8);
    EXPECT_FALSE(page.Font().Bold);
    EXPECT_EQ(page.ForeColor(), 0);
}

// A long project name keeps the header on the page: the date and designer
// go under the title instead of past the right edge, a name wider than the
// page goes on under itself, and nothing is printed over anything else.
TEST_F(PrintHelpers, ALongProjectNameKeepsTheHeaderOnThePage) {
    // The first name only needs the date and designer moved under the title; the second is wider
    // than the page and has to wrap onto further lines.
    const std::string names[] = {"Subwoofer 12in vented for the living room",
                                 "A very long project name for the vented subwoofer of the living room upstairs"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        project.Valori[slot::NomeProgetto] = Variant(name);
        // Both header forms are checked against each name, with a new job each time.
        for (bool full : {true, false}) {
            ReportPrint job(ctx, host);
            job.InizializzaStampa(name, 10, 10);
            job.IntestazionePagina(full, project, info);
            RecordingPrintCanvas& page = Page();
            std::string printedName;
            for (const auto& t : Texts(page)) {
                EXPECT_LE(RightOf(t), page.PrintableWidth() - 10 + 1e-9) << t.text;
                // Every bold 16-pt piece is part of the name; spaces are removed before the
                // comparison, so a wrap that drops or keeps a space at a break still passes.
                if (t.font.Size == 16 && t.font.Bold) printedName += t.text;
            }
            // An empty list means no printed text overlaps any other.
            EXPECT_EQ(TextsOverOthers(page), std::vector<std::string>{});
            std::erase(printedName, ' ');
            std::string expected = name;
            std::erase(expected, ' ');
            EXPECT_EQ(printedName, expected);
            // The rule stays under the designer.
            const auto designer = TextOp(page, "Ann Designer");
            // The rule must lie at or below the foot of the designer's line, however many lines
            // the title took.
            EXPECT_GE(page.OfKind(Kind::Line).back().y1, FootOf(designer) - 1e-9);
            EXPECT_TRUE(Printed(page, "2024-05-06"));
        }
    }
}

// The short form prints neither the product nor the version, and its rule runs to the full right
// edge of 193 instead of stopping 32 mm short.
TEST_F(PrintHelpers, ShortHeaderEndsWithAFullRuleAndNoCodeSquare) {
    ReportPrint job(ctx, host);
    job.InizializzaStampa("My project", 10, 10);
    job.IntestazionePagina(false, project, info);
    RecordingPrintCanvas& page = Page();
    EXPECT_FALSE(Printed(page, "Tundo-PC"));
    EXPECT_FALSE(Printed(page, "v5.0.0"));
    const auto lines = page.OfKind(Kind::Line);
    ASSERT_FALSE(lines.empty());
    EXPECT_DOUBLE_EQ(lines.back().x2, 193);
    for (const auto& r : page.OfKind(Kind::Rectangle)) EXPECT_LT(r.x2, 30);  // only the program's mark
    EXPECT_DOUBLE_EQ(page.CurrentX(), 0);
    EXPECT_NEAR(page.CurrentY(), lines.back().y1, 1e-9);
}

TEST_F(PrintHelpers, TheFullHeaderDrawsNoPlaceholderPictureInEitherLanguage) {
    ReportPrint job(ctx, host);
    job.InizializzaStampa("p", 10, 10);
    // The empty file name checks that the header still draws without a language file.
    for (const char* file : {"italiano.lng", "english.lng", ""}) {
        info.languageFile = file;
        // Clearing the recording before each header means only that header's operations are
        // checked.
        Page().Reset();
        job.IntestazionePagina(true, project, info);
        // The program's mark at the top left is the only picture.
        for (const auto& r : Page().OfKind(Kind::Rectangle)) EXPECT_LT(r.x2, 30) << file;
        EXPECT_TRUE(Printed(Page(), "Tundo-PC")) << file;
    }
}

// A date held as text is read day first, so "06/05/2004" prints as 2004-05-06. An empty date still
// prints its label, language string 217.
TEST_F(PrintHelpers, HeaderDateReadsDateTextsAndKeepsOtherTexts) {
    ReportPrint job(ctx, host);
    job.InizializzaStampa("p", 10, 10);
    project.Valori[slot::Data] = Variant("06/05/2004");
    job.IntestazionePagina(false, project, info);
    EXPECT_TRUE(Printed(Page(), "2004-05-06"));
    project.Valori[slot::Data] = Variant();
    Page().Reset();
    job.IntestazionePagina(false, project, info);
    EXPECT_TRUE(Printed(Page(), "text 217:"));
}

// With a margin of 12 the rule runs from the left margin 10 to 193 - 12 = 181 at the current
// height, drawn 2 wide.
TEST_F(PrintHelpers, RuleLeavesThePositionAtTheLeftEdgeOfItsOwnHeight) {
    ReportPrint job(ctx, host);
    job.InizializzaStampa("p", 10, 10);
    Page().CurrentX(50);
    Page().CurrentY(77);
    job.LineaOrizzontale(12);
    const auto line = Page().OfKind(Kind::Line).back();
    EXPECT_DOUBLE_EQ(line.x1, 10);
    EXPECT_DOUBLE_EQ(line.x2, 193 - 12);
    EXPECT_DOUBLE_EQ(line.y1, 77);
    EXPECT_EQ(line.width, 2);
    // The draw width returns to 1 after the rule, so later lines are not drawn thick.
    EXPECT_EQ(Page().DrawWidth(), 1);
    EXPECT_DOUBLE_EQ(Page().CurrentX(), 0);
    EXPECT_DOUBLE_EQ(Page().CurrentY(), 77);
}

// StampaTesto splits on CRLF and starts each line at the given x, one LineHeight lower than the
// last.
TEST_F(PrintHelpers, TextPrintsEachLineFromTheSameX) {
    ReportPrint job(ctx, host);
    job.InizializzaStampa("p", 10, 10);
    const double h = Page().LineHeight();

    // Empty text prints nothing but still moves the position to the given point.
    job.StampaTesto("", 30, 40);
    EXPECT_TRUE(Texts(Page()).empty());
    EXPECT_DOUBLE_EQ(Page().CurrentX(), 30);
    EXPECT_DOUBLE_EQ(Page().CurrentY(), 40);

    job.StampaTesto("first line\r\nsecond line\r\n", 30, 40);
    auto texts = Texts(Page());
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "first line");
    EXPECT_DOUBLE_EQ(texts[1].x1, 30);
    EXPECT_DOUBLE_EQ(texts[1].y1, 40 + h);
    EXPECT_NEAR(Page().CurrentY(), 40 + 3 * h, 1e-9);  // the final line break prints an empty line
}

// The rich-text control words and the font table are dropped, each \par ends a line, and the
// escaped code-page byte comes out as UTF-8 text.
TEST_F(PrintHelpers, RichTextNotesPrintAsTheirPlainLines) {
    ReportPrint job(ctx, host);
    job.InizializzaStampa("p", 10, 10);
    job.StampaTesto(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 MS Sans Serif;}}\r\n"
        "\\viewkind4\\uc1\\pard\\b\\f0\\fs17 Port tuned at 35 Hz\\par\r\nCaf\\'e8 notes\\par\r\n}",
        20, 50);
    const auto texts = Texts(Page());
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "Port tuned at 35 Hz");
    EXPECT_EQ(texts[1].text, "Caf\xC3\xA8 notes");
}

// A line wider than the page wraps at its right edge: between words, and a
// word longer than the whole width between its characters. Nothing is lost.
TEST_F(PrintHelpers, LongNotesWrapInsideThePage) {
    ReportPrint job(ctx, host);
    job.InizializzaStampa("p", 10, 10);
    const std::string word(400, 'W');
    std::string words;
    for (int i = 0; i < 60; ++i) words += "word" + std::to_string(i) + " ";
    // Three cases: one 400-character word, 60 short words, and a long word with a two-byte
    // character at each end.
    for (const std::string& notes : {word, words, "Caff\xC3\xA8" + word + "\xC3\xA8"}) {
        Page().Reset();
        job.StampaTesto(notes, 20, 40);
        const auto texts = Texts(Page());
        ASSERT_GT(texts.size(), 1u) << notes;
        std::string printed;
        for (const auto& t : texts) {
            EXPECT_DOUBLE_EQ(t.x1, 20);
            // Each wrapped piece must end within the right edge held in Margini[0].
            EXPECT_LE(t.x1 + Page().TextWidth(t.text), job.Margini[0] + 1e-9) << t.text;
            printed += t.text;
        }
        std::string expected = notes;
        std::erase(expected, ' ');
        std::erase(printed, ' ');
        EXPECT_EQ(printed, expected);
    }
}

// A page 60 mm high cannot hold 30 lines starting at 40 mm, so the text must go on over at least
// one new page.
TEST_F(PrintHelpers, LongNotesGoOnOverANewPage) {
    RecordingPrinterHost small(203.2, 60);
    ReportPrint job(ctx, small);
    job.InizializzaStampa("p", 10, 10);
    std::string notes;
    for (int i = 0; i < 30; ++i) notes += "line " + std::to_string(i) + "\r\n";
    job.StampaTesto(notes, 20, 40);
    const auto pages = small.canvas->OfKind(Kind::NewPage);
    EXPECT_GE(pages.size(), 1u);
    // No line may reach below the 60 mm page, and the last line still has to be printed.
    for (const auto& t : Texts(*small.canvas)) EXPECT_LE(t.y1 + small.canvas->LineHeight(), 60 + 1e-9) << t.text;
    EXPECT_TRUE(Printed(*small.canvas, "line 29"));
}

// SetDefaults ticks all seven boxes and selects grid 2, which also clears option 0. The captions
// come from language strings; GrigliaCaption[1] joins two strings with a space.
TEST(PrintDialogState, OpensWithEverythingTickedAndTheFineGrid) {
    PrintDialog d;
    d.chkAltoparlante.SetTicked(false);
    d.chkBordo.SetTicked(false);
    d.SelectGrid(0);
    EXPECT_EQ(d.Griglia(), 0);
    EXPECT_FALSE(d.OptGriglia[2].Value());
    d.SetDefaults();
    for (const CheckBoxState* box : {&d.chkAltoparlante, &d.chkProgetto, &d.chkRisposteAcustiche, &d.chkImpedenza,
                                     &d.ChkTitolo, &d.chkScala, &d.chkBordo})
        EXPECT_TRUE(box->Ticked());
    EXPECT_EQ(d.Griglia(), 2);
    EXPECT_FALSE(d.OptGriglia[0].Value());

    ProgramContext ctx;
    ctx.LanguageString = [](int n) { return "t" + std::to_string(n); };
    d.InizializzaCaptions(ctx);
    EXPECT_EQ(d.Caption, "t130");
    EXPECT_EQ(d.GrigliaCaption[1], "t208 t180");
    EXPECT_EQ(d.lblFrameCaption[2], "t0");
    EXPECT_EQ(d.OpzioniCaption, "t167");
}

}  // namespace
