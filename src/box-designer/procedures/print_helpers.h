#pragma once
// The printer helpers of the project report: the job's set-up (job name,
// font, margins and the five column stops of the report's tables), the page
// header in its full and short form, the horizontal rule, multi-line text
// and the end of the job. The page comes from a ReportPrinterHost: the
// platform's printer on screen, a recording page in tests.
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "common/print_canvas.h"
#include "common/program_context.h"

namespace zeph {

struct Progetto;

// Language strings of the page header and the end of a job.
namespace report_string {
constexpr int Project = 12;
constexpr int Designer = 168;
constexpr int Date = 217;
constexpr int PrintDone = 257;
constexpr int NoPrinter = 456;
constexpr int FileNotWritable = 457;
constexpr int PrinterFailed = 458;
constexpr int WrittenToFile = 459;
constexpr int FileNotFinished = 445;     // the PDF file follows on the next line
constexpr int PrinterNotFinished = 446;
}  // namespace report_string

// Why a job could not start; thrown by a host's StartJob.
class PrintJobNotStarted : public std::runtime_error {
public:
    enum class Reason { NoPrinter, FileNotWritable, PrinterFailed };
    PrintJobNotStarted(Reason why, std::string path = {})
        : std::runtime_error("The print job could not start."), reason(why), file(std::move(path)) {}
    Reason reason;
    std::string file;  // the PDF file that could not be written
};

// The printer side of a report job.
class ReportPrinterHost {
public:
    virtual ~ReportPrinterHost() = default;
    // Starts a job called `documentName` on the chosen printer and gives its
    // first page; the page stays valid until the next StartJob. Throws
    // PrintJobNotStarted (or another std::exception) when it cannot start.
    virtual PrintCanvas& StartJob(const std::string& documentName) = 0;
    // The file the running job writes ("" when it goes to a printer).
    virtual std::string JobFile() const { return std::string(); }
    // The hourglass pointer on or off (not counted: on twice, off once).
    virtual void ShowBusy(bool busy) = 0;
};

// What the page header shows beside the project's values.
struct ReportHeaderInfo {
    std::string productName = "Tundo";  // followed by "-PC"
    std::string versionText;           // VersioneProgramma
    std::string languageFile;          // the language in use ("italiano.lng", "english.lng")
};


class ReportPrint {
public:
    ReportPrint(ProgramContext& ctx, ReportPrinterHost& host);

    // The job's set-up with the right and top margins in mm: the job is
    // named after the project name and the application title becomes that
    // name; font Verdana 8 pt; margins (0 becomes 10); the five column stops
    // k x W / 6 + MargineSinistro (halves to even), W the whole printable
    // width between the margins; Margini(0) then the x of the right edge.
    // A printer that cannot start sets ErroreCalcolo, gives the title back
    // and leaves in StartFailure the message that says why; the caller
    // prints nothing then.
    void InizializzaStampa(const std::string& projectName, double rightMargin, double topMargin);
    // Ends the job (the document is sent), the default pointer and the
    // application title come back, and language string 257 is shown with
    // `programName` as its title; a job written to a file names the file.
    // A job that did not finish (the printer failed, the PDF file could not
    // be written whole) is a failure: ErroreCalcolo is set and the message
    // says that the report could not be written, naming the file.
    void FineStampa(const std::string& programName);
    // The page header at the top margin (see the source for the layout).
    void IntestazionePagina(bool full, const Progetto& project, const ReportHeaderInfo& info);
    // Ends the page and starts the next one with the short header of the
    // project whose header was printed last: every page of the report has
    // its header, also one that goes on with the notes or a section. The
    // position is then under the header at the left edge, the font as it
    // was. Before any header the next page starts at the top margin.
    void NextPage();
    // A black rule 2 pixels wide at the current height from the left margin
    // to `shortening` mm before the right edge; the position is then at the
    // left edge of the same height.
    void LineaOrizzontale(double shortening);
    // Prints notes or any multi-line text from (x, y), one line per line of
    // the text (CR LF, LF or CR), each starting at x. Rich text is printed as
    // its plain text. An empty text prints nothing and leaves the position
    // at (x, y).
    void StampaTesto(const std::string& text, double x, double y);

    // The page of the running job. Throws std::logic_error without one.
    PrintCanvas& Printer();
    bool HasJob() const { return canvas_ != nullptr; }

    int MargineSinistro = 0;
    // 0: the right margin, after the set-up the x of the right edge; 1: the top margin.
    std::array<int, 2> Margini{};
    std::array<int, 5> ColonneStampa{};
    std::string TitoloApplicazione;
    // Why the last set-up could not start a job ("" when it could).
    std::string StartFailure;

private:
    ProgramContext& ctx_;
    ReportPrinterHost& host_;
    PrintCanvas* canvas_ = nullptr;
    // The header the next pages repeat, in its short form.
    const Progetto* headerProject_ = nullptr;
    ReportHeaderInfo headerInfo_;
};

// Prints a text at the current position with TAB characters moved to the
// next print zone (14 widths of "0" of the current font, from the page's
// left edge); the position stays after the text.
void PrintTextWithTabs(PrintCanvas& printer, const std::string& text);

// The program's mark at the head of a page, drawn with the canvas's own
// lines and rectangles: an 8 mm square with a loudspeaker outline.
inline constexpr double kProgramMarkSize = 8.0;
void DrawProgramMark(PrintCanvas& printer, double x, double y);

}  // namespace zeph
