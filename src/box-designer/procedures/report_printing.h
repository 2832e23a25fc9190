#pragma once
// The printed project report (StampaProgetto): up to four sections chosen in
// the print dialog. The driver and project sections print on the first page
// under the full page header; the response and impedance graphs follow on a
// page of their own under the short header. The report prints what the
// windows show: their captions and texts, gathered by CollectReportTexts.
#include <array>
#include <string>

#include "common/variant.h"
#include "box-designer/state/print_dialog.h"
#include "box-designer/procedures/print_helpers.h"

namespace zeph {

struct ProjectSession;

// Language strings of the report's sections.
namespace report_string {
constexpr int SystemSection = 7;
constexpr int DriverSection = 16;
constexpr int FilterNormal = 19;
constexpr int FilterInverted = 20;
constexpr int Parameters = 34;
constexpr int Configuration = 36;
constexpr int ResponseGraph = 43;
constexpr int ImpedanceGraph = 44;
constexpr int ConfigurationNames = 70;  // 70..73 by configuration
constexpr int WiringNames = 74;         // 74 parallel, 75 series
constexpr int Wiring = 76;
constexpr int ActiveFilter = 88;
constexpr int PassiveFilter = 89;
constexpr int Absorbent = 90;
constexpr int DriverTypes = 140;        // 140..144 by driver type
constexpr int Notes = 244;
}  // namespace report_string

// The captions and texts of the windows that the report prints.
struct ReportWindowTexts {
    // Project window.
    std::string boxType;                 // the box-type list's text
    std::string caption1, caption2;      // the panel's column headings
    std::string absorbent1, absorbent2;  // the absorbent lists' texts
    bool absorbent1Visible = false;
    std::array<std::string, 20> lblVar;  // row captions
    std::array<std::string, 20> txtValue;
    std::array<bool, 20> rowShown;       // the rows the window shows; only those print
    std::string lblPg = "Pg (W):", txtPg;
    std::string lblVg = "Vg (V):", txtVg;
    std::string lblFlm = "Flm (Hz):", txtFlm;
    // Configuration window.
    std::string lblMa = "Ma (g):", txtMa;
    std::string lblRa = "Ra (ohm):", txtRa;
    std::array<std::string, 23> lblSigla;  // row captions by driver parameter
    // Filter windows.
    std::string lblFtf = "Ft (Hz):", lblQtf = "Qt:";
    std::string lblC = "C (\xC2\xB5" "F):", lblL = "L (mH):";
    // Proportions of the active filter's circuit drawing (width, height).
    double filterPictureWidth = 4455, filterPictureHeight = 1950;

    ReportWindowTexts();
};

// The panel's row captions and column headings, taken from the project
// window when its logic keeps them (an older window state has only the
// values, and the captions then print empty); a row's caption as the window
// draws it where the window says how.
template <typename Window>
void ReadPanelCaptions(const Window& w, ReportWindowTexts& t) {
    if constexpr (requires { w.ShownCaption(0); }) {
        for (std::size_t r = 0; r < t.lblVar.size(); ++r) t.lblVar[r] = w.ShownCaption(static_cast<int>(r));
    } else if constexpr (requires { w.LblVar[0].Caption; }) {
        for (std::size_t r = 0; r < t.lblVar.size(); ++r) t.lblVar[r] = w.LblVar[r].Caption;
    }
    if constexpr (requires { w.lblCaption1Progetto.Caption; }) t.caption1 = w.lblCaption1Progetto.Caption;
    if constexpr (requires { w.lblCaption2Progetto.Caption; }) t.caption2 = w.lblCaption2Progetto.Caption;
}

// What the windows of the session show now.
ReportWindowTexts CollectReportTexts(const ProjectSession& s);

// A slot value printed "as a number": the shortest form of its single value
// with the locale's separator, a blank in front when it is not negative.
std::string ReportNumber(const Variant& value);

// Prints the report. Sets ErroreCalcolo when the printer cannot start
// (nothing printed; a message says why) or fails on the way (the job is
// abandoned and the failure shown); the pointer and the application title
// come back on every way out. `programName` titles the messages.
void StampaProgetto(ProjectSession& s, const PrintDialog& frmStampa, ReportPrinterHost& host,
                    const ReportHeaderInfo& info, const std::string& programName);
// The same with the texts given.
void StampaProgetto(ProjectSession& s, const ReportWindowTexts& texts, const PrintDialog& frmStampa,
                    ReportPrinterHost& host, const ReportHeaderInfo& info, const std::string& programName);

}  // namespace zeph
