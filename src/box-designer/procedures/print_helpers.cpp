/*
 * Prints the box designer's report. ReportPrint starts a job through its host, sets the margins
 * and five column positions, prints page headers, rules and notes that wrap and run over pages,
 * then ends the job with a message. The free helpers measure and print text with tab stops and
 * draw the program's mark. InizializzaStampa must come first: it sets canvas_, and Printer()
 * throws while canvas_ is null, which is also the case again once FineStampa has run.
 * IntestazionePagina remembers its project and header info, so NextPage can print the same header
 * on every later page.
 */
#include "box-designer/procedures/print_helpers.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "common/dates.h"
#include "common/rounding.h"
#include "common/text_case.h"
#include "data/project_record.h"
#include "data/project_slots.h"
#include "shared-windows/state/properties_dialog.h"
#include "shared-windows/state/properties_notes.h"
#include "shared-windows/state/program_colours.h"

namespace zeph {

namespace {

// The project date as the header shows it: a date or a date text in the
// short form, any other text as it stands, an empty slot as "".
std::string HeaderDate(const Variant& value) {
    // An empty or null slot prints no date at all, not a zero date.
    if (value.isEmpty() || value.isNull()) return std::string();
    if (const DateValue* d = value.dateIf()) return FormatShortDate(d->serial);
    if (const std::string* t = value.textIf()) {
        double serial = 0;
        // A text that reads as a short date is printed again in the short form; any other text is
        // printed unchanged.
        return ReadShortDate(*t, serial) ? FormatShortDate(serial) : *t;
    }
    // Any other value is taken as a date serial number.
    return FormatShortDate(value.toDouble());
}

// Splits at CR, at LF or at CRLF, which counts as one break; a trailing break gives a final empty
// line, so "a\r\nb\n" gives "a", "b" and "".
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t i = 0;
    for (;;) {
        const std::size_t br = text.find_first_of("\r\n", i);
        if (br == std::string::npos) {
            lines.push_back(text.substr(i));
            break;
        }
        lines.push_back(text.substr(i, br - i));
        i = br + ((text[br] == '\r' && br + 1 < text.size() && text[br + 1] == '\n') ? 2 : 1);
    }
    return lines;
}

}  // namespace

namespace {

// A tab stop every 14 widths of "0" in the current font; a zone of 0 leaves tabs with no effect.
double TabZone(const PrintCanvas& printer) { return 14 * printer.TextWidth("0"); }

// Where the text printed from x with its tab stops ends.
double EndOfTextWithTabs(const PrintCanvas& printer, std::string_view text, double x) {
    const double zone = TabZone(printer);
    std::size_t i = 0;
    for (;;) {
        const std::size_t tab = text.find('\t', i);
        x += printer.TextWidth(text.substr(i, tab == std::string_view::npos ? std::string_view::npos : tab - i));
        if (tab == std::string_view::npos) return x;
        // Jumps to the next stop strictly after x: with a zone of 100, x 250 goes to 300 and x 300
        // goes to 400. The 1e-9 makes an x computed a hair below a stop count as on it.
        if (zone > 0) x = (std::floor(x / zone + 1e-9) + 1) * zone;
        i = tab + 1;
    }
}

// Bytes of the UTF-8 character that starts at text[i].
std::size_t CharacterLength(std::string_view text, std::size_t i) {
    std::size_t n = 1;
    while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
    return n;
}

// One line of notes in pieces that each end before `right` when printed
// from x: broken after the last blank that fits, and a word longer than the
// whole width broken between its characters. Blanks at a break are dropped.
std::vector<std::string> WrapLine(const PrintCanvas& printer, std::string_view line, double x, double right) {
    std::vector<std::string> pieces;
    // Only a line that runs past `right` is broken; a line that fits becomes one piece.
    while (!line.empty() && EndOfTextWithTabs(printer, line, x) > right) {
        // The longest head that fits, by whole characters; at least one.
        std::size_t fit = CharacterLength(line, 0);
        for (std::size_t end = fit; end < line.size();) {
            const std::size_t next = end + CharacterLength(line, end);
            if (EndOfTextWithTabs(printer, line.substr(0, next), x) > right) break;
            fit = end = next;
        }
        std::size_t cut = fit;
        // Searches for the last blank inside the fit, or the blank just after it. For "ab cd" with
        // "ab c" fitting, the cut falls at 2, giving "ab" and then "cd". A blank at 0 is ignored,
        // so the cut is never empty.
        const std::size_t blank = line.substr(0, fit + (fit < line.size() && line[fit] == ' ' ? 1 : 0)).rfind(' ');
        if (blank != std::string_view::npos && blank > 0) cut = blank;
        std::string_view head = line.substr(0, cut);
        while (!head.empty() && head.back() == ' ') head.remove_suffix(1);
        // When only blanks come before the cut, the head that fits by characters is used instead.
        pieces.emplace_back(head.empty() ? line.substr(0, fit) : head);
        line.remove_prefix(head.empty() ? fit : cut);
        while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    }
    // An empty line still gives one empty piece, so blank lines in the notes keep their height.
    if (!line.empty() || pieces.empty()) pieces.emplace_back(line);
    return pieces;
}

}  // namespace

ReportPrint::ReportPrint(ProgramContext& ctx, ReportPrinterHost& host) : ctx_(ctx), host_(host) {}

PrintCanvas& ReportPrint::Printer() {
    // Any drawing outside a job throws here.
    if (!canvas_) throw std::logic_error("No print job is running.");
    return *canvas_;
}

// The window title shows the project name during the job. Each failure path puts the saved title
// back and sets ErroreCalcolo. StartFailure carries the message for the caller.
void ReportPrint::InizializzaStampa(const std::string& projectName, double rightMargin, double topMargin) {
    ctx_.ErroreCalcolo = false;
    host_.ShowBusy(true);
    TitoloApplicazione = ctx_.Title;
    ctx_.Title = projectName;
    canvas_ = nullptr;
    StartFailure.clear();
    try {
        canvas_ = &host_.StartJob(TrimBlanks(projectName));
    } catch (const PrintJobNotStarted& e) {
        ctx_.ErroreCalcolo = true;
        ctx_.Title = TitoloApplicazione;
        switch (e.reason) {
            case PrintJobNotStarted::Reason::NoPrinter:
                StartFailure = ctx_.LanguageString(report_string::NoPrinter);
                break;
            case PrintJobNotStarted::Reason::FileNotWritable:
                StartFailure = ctx_.LanguageString(report_string::FileNotWritable) + "\n" + e.file;
                break;
            case PrintJobNotStarted::Reason::PrinterFailed:
                StartFailure = ctx_.LanguageString(report_string::PrinterFailed);
                break;
        }
    } catch (const std::exception&) {
        ctx_.ErroreCalcolo = true;
        ctx_.Title = TitoloApplicazione;
        StartFailure = ctx_.LanguageString(report_string::PrinterFailed);
    }
    // The margins are set even when no job started. A margin of 0 is replaced by 10.
    Margini[0] = static_cast<int>(RoundHalfEven(rightMargin));
    Margini[1] = static_cast<int>(RoundHalfEven(topMargin));
    if (MargineSinistro == 0) MargineSinistro = 10;
    if (Margini[0] == 0) Margini[0] = 10;
    if (Margini[1] == 0) Margini[1] = 10;
    if (!canvas_) return;
    try {
        canvas_->SetFont(PrintFont{"Verdana", 8, false});
        const double width = canvas_->PrintableWidth();
        // Five columns split the width between the margins into sixths. Width 190 with both
        // margins 10: w is 170, and the columns are 38, 67, 95, 123 and 152.
        const double w = std::floor(width - Margini[0] - MargineSinistro);
        for (int k = 1; k <= 5; ++k)
            ColonneStampa[static_cast<std::size_t>(k - 1)] = static_cast<int>(RoundHalfEven(k * w / 6 + MargineSinistro));
        // From here on Margini[0] is the x of the right edge (180 in that example), not a margin.
        Margini[0] = static_cast<int>(RoundHalfEven(width - Margini[0]));
    } catch (const std::exception&) {
        ctx_.ErroreCalcolo = true;
        ctx_.Title = TitoloApplicazione;
    }
}

// A failed EndDoc gives a critical message. A job written to a file names that file; an empty
// JobFile means a printer. Otherwise the message tells the user the job is done.
void ReportPrint::FineStampa(const std::string& programName) {
    bool finished = true;
    try {
        if (canvas_) canvas_->EndDoc();
    } catch (const std::exception&) {
        finished = false;
    }
    // Cleared before the messages, so any later Printer() call throws.
    canvas_ = nullptr;
    host_.ShowBusy(false);
    ctx_.Title = TitoloApplicazione;
    const std::string file = host_.JobFile();
    if (!finished) {
        ctx_.ErroreCalcolo = true;
        const std::string failure =
            file.empty() ? LanguageTextOr(ctx_, report_string::PrinterNotFinished,
                                          "The printer could not finish printing the report.")
                         : LanguageTextOr(ctx_, report_string::FileNotFinished,
                                          "The report could not be written completely to the file (the disk may be "
                                          "full):") + "\n" + file;
        ctx_.Ui->ShowTitledMessage(failure, MessageIcon::Critical, programName);
        return;
    }
    const std::string done = file.empty() ? ctx_.LanguageString(report_string::PrintDone)
                                          : ctx_.LanguageString(report_string::WrittenToFile) + "\n" + file;
    ctx_.Ui->ShowTitledMessage(done, MessageIcon::Information, programName);
}

void ReportPrint::NextPage() {
    PrintCanvas& p = Printer();
    // The header resets the font, so the caller's font is put back after it.
    const PrintFont font = p.Font();
    p.NewPage();
    if (headerProject_) {
        IntestazionePagina(false, *headerProject_, headerInfo_);
        p.SetFont(font);
    } else {
        // With no header printed yet, a new page starts at the top margin.
        p.CurrentY(Margini[1]);
    }
}

void ReportPrint::IntestazionePagina(bool full, const Progetto& project, const ReportHeaderInfo& info) {
    PrintCanvas& p = Printer();
    // Kept as a pointer for NextPage, so the project must outlive the pages that follow.
    headerProject_ = &project;
    headerInfo_ = info;
    const double y0 = Margini[1];
    const double x0 = MargineSinistro;
    const PrintFont startFont = p.Font();
    const double s = startFont.Size;

    DrawProgramMark(p, x0, y0);

    // Title line: the project word, then the name in bold, both 16 pt. A
    // name too long for the page goes on under itself.
    const double right = Margini[0];
    p.CurrentX(20);
    p.CurrentY(y0);
    p.SetFont(PrintFont{startFont.Name, 16, false});
    p.PrintText(ctx_.LanguageString(report_string::Project) + " ");
    p.FontBold(true);
    const double nameX = p.CurrentX();
    const std::vector<std::string> name =
        WrapLine(p, TrimBlanks(project.Valori[slot::NomeProgetto].toText()) + " ", nameX, right);
    // The later pieces of a long name start at nameX, under the first piece.
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (i > 0) {
            p.PrintLine("");
            p.CurrentX(nameX);
        }
        p.PrintText(name[i]);
    }
    // The top and end of the last title line place the date and designer.
    const double titleTop = p.CurrentY();
    const double x1 = p.CurrentX();
    const double h16 = p.TextHeight("M");
    const double line16 = p.LineHeight();

    // Date and designer beside the title, 9 pt, the designer's foot on the
    // title's; under the title when they would run past the page's edge.
    p.SetFont(PrintFont{startFont.Name, 9, false});
    const double h9 = p.TextHeight("M");
    const std::string date = ctx_.LanguageString(report_string::Date) + ":\t" + HeaderDate(project.Valori[slot::Data]);
    const std::string designer =
        ctx_.LanguageString(report_string::Designer) + ":\t" + TrimBlanks(project.Valori[slot::Autore].toText());
    // They go beside the title only when both tab-led texts end within the right edge.
    const bool beside = std::max(EndOfTextWithTabs(p, "\t" + date, x1), EndOfTextWithTabs(p, "\t" + designer, x1)) <= right;
    if (beside) {
        p.CurrentX(x1);
        p.CurrentY(titleTop);
        PrintTextWithTabs(p, "\t" + date);
        p.PrintLine("");
        p.CurrentX(x1);
        // Moving down by h16 - h9 puts the 9 pt line's foot on the 16 pt title's foot.
        p.CurrentY(titleTop + h16 - h9);
        PrintTextWithTabs(p, "\t" + designer);
        p.PrintLine("");
    } else {
        p.CurrentX(20);
        // Otherwise they go one 16 pt line below the title's last line.
        p.CurrentY(titleTop + line16);
        PrintTextWithTabs(p, date);
        p.PrintLine("");
        p.CurrentX(20);
        PrintTextWithTabs(p, designer);
        p.PrintLine("");
    }

    p.SetFont(PrintFont{startFont.Name, s, false});
    // A blank line in the starting size separates the header from the rule at y1.
    p.PrintLine("");
    const double y1 = p.CurrentY();

    if (!full) {
        LineaOrizzontale(0);
    } else {
        // The rule leaves the right-hand 32 mm to the product name and version.
        LineaOrizzontale(32);
        // The product name and version are right-aligned within the left margin's width of the
        // page edge, starting 32 below the rule.
        const double right = p.PrintableWidth() - MargineSinistro;
        const std::string product = info.productName + "-PC";
        p.FontBold(true);
        p.ForeColor(kBoxDesignerBlue);
        p.CurrentY(y1 + 32);
        p.CurrentX(right - p.TextWidth(product));
        p.PrintLine(product);
        p.FontBold(false);
        p.ForeColor(0);
        p.CurrentX(right - p.TextWidth(info.versionText));
        p.PrintLine(info.versionText);
    }
    // The cursor goes back to the rule's height so the body starts right under the header.
    p.CurrentX(0);
    p.CurrentY(y1);
    p.ForeColor(0);
    if (p.Font().Bold || p.Font().Size != s) p.SetFont(PrintFont{startFont.Name, s, false});
}

void ReportPrint::LineaOrizzontale(double shortening) {
    PrintCanvas& p = Printer();
    const double y = p.CurrentY();
    p.ForeColor(0);
    p.DrawWidth(2);
    // The rule runs from the left margin to the right edge less `shortening`, at the current Y.
    // The cursor is put back, so the rule takes no line.
    p.Line(MargineSinistro, y, Margini[0] - shortening, y, 0);
    p.DrawWidth(1);
    p.CurrentX(0);
    p.CurrentY(y);
}

void ReportPrint::StampaTesto(const std::string& text, double x, double y) {
    PrintCanvas& p = Printer();
    p.CurrentX(x);
    p.CurrentY(y);
    const std::string plain = NotesPlainText(text);
    // The cursor still moves to (x, y) when there is nothing to print.
    if (plain.empty()) return;
    // A line wider than the page, also one long word, wraps at the right edge.
    const double right = Margini[0] > x ? Margini[0] : p.PrintableWidth();
    for (const std::string& line : Lines(plain)) {
        for (const std::string& piece : WrapLine(p, line, x, right)) {
            // Long notes go on over the next page instead of running off this one.
            if (p.CurrentY() + p.LineHeight() > p.PrintableHeight() && p.CurrentY() > Margini[1]) {
                NextPage();
                p.PrintLine("");  // a line clear of the header's rule
            }
            p.CurrentX(x);
            PrintTextWithTabs(p, piece);
            p.PrintLine("");
        }
    }
}

void PrintTextWithTabs(PrintCanvas& printer, const std::string& text) {
    std::size_t i = 0;
    for (;;) {
        const std::size_t tab = text.find('\t', i);
        printer.PrintText(text.substr(i, tab == std::string::npos ? std::string::npos : tab - i));
        if (tab == std::string::npos) break;
        const double zone = TabZone(printer);
        // Same stop rule as EndOfTextWithTabs, so what is measured is where the text prints.
        if (zone > 0) printer.CurrentX((std::floor(printer.CurrentX() / zone + 1e-9) + 1) * zone);
        i = tab + 1;
    }
}

void DrawProgramMark(PrintCanvas& printer, double x, double y) {
    const double s = kProgramMarkSize;
    const std::int32_t blue = kBoxDesignerBlue;
    // The fill state is saved and restored, so the caller's later shapes fill as before.
    const bool solid = printer.FillSolid();
    const std::int32_t fill = printer.FillColor();
    printer.FillSolid(true);
    printer.FillColor(blue);
    printer.Rectangle(x, y, x + s, y + s, blue);
    // A loudspeaker seen from the side: magnet and cone in white.
    printer.FillColor(0xFFFFFF);
    printer.Rectangle(x + 1.5, y + 3, x + 3, y + 5, 0xFFFFFF);
    printer.Line(x + 3, y + 3, x + 6, y + 1.2, 0xFFFFFF);
    printer.Line(x + 3, y + 5, x + 6, y + 6.8, 0xFFFFFF);
    printer.Line(x + 6, y + 1.2, x + 6, y + 6.8, 0xFFFFFF);
    printer.FillSolid(solid);
    printer.FillColor(fill);
}

}  // namespace zeph
