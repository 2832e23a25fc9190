#include "box-designer/procedures/report_printing.h"

#include <exception>

#include "common/numbers.h"
#include "common/text_case.h"
#include "data/loudspeaker.h"
#include "data/project_slots.h"
#include "graph/model/graph_print.h"
#include "box-designer/models/active_filter.h"
#include "box-designer/procedures/project_session.h"

namespace zeph {

namespace {

constexpr int kDriverRows[] = {parameter::D,   parameter::Xmx, parameter::Fs,  parameter::Re,  parameter::Mms,
                               parameter::Vas, parameter::Cms, parameter::Qts, parameter::Qes, parameter::Qms,
                               parameter::Bxl, parameter::Spl, parameter::Le};

// A filter's value as its window shows it: the paper and the window agree,
// beside the other values' decimals.
std::string FilterValueText(const Variant& value, int decimals) {
    TextBoxState box;
    WriteEnteredNumber(box, value, decimals);
    return box.Text;
}

std::string ListText(const ComboBoxState& list) {
    const int i = list.ListIndex();
    return i >= 0 && i < list.ListCount() ? list.List(i) : std::string();
}

// Language string `base` + index, for an index inside 0..count-1; "" otherwise.
std::string Numbered(const ProgramContext& ctx, int base, double index, int count) {
    if (!(index >= 0 && index < count)) return std::string();
    return TrimBlanks(ctx.LanguageString(base + static_cast<int>(index)));
}

class Report {
public:
    Report(ProjectSession& s, const ReportWindowTexts& texts, ReportPrint& job, const PrintDialog& options)
        : s_(s), t_(texts), job_(job), p_(job.Printer()), options_(options) {}

    void DriverSection(bool withNotes);
    void ProjectSection();
    void GraphSection(bool response);

private:
    std::string Ls(int n) const { return s_.ctx.LanguageString(n); }
    void Empty(int lines = 1) {
        for (int i = 0; i < lines; ++i) p_.PrintLine("");
    }
    void Bold(bool on) { p_.FontBold(on); }
    // To x, or a blank after what the line already holds when a caption
    // longer than its column (an Italian one) reaches past x.
    void At(double x) {
        const double end = p_.CurrentX();
        p_.CurrentX(end > 0 && end + p_.TextWidth(" ") > x ? end + p_.TextWidth(" ") : x);
    }
    double Left() const { return job_.MargineSinistro; }
    double Column(int k) const { return job_.ColonneStampa[static_cast<std::size_t>(k)]; }
    // A block of `lines` lines and `extra` millimetres more that would run
    // past the foot of this page starts on the next one, as long notes do:
    // what runs off the paper is lost.
    void KeepTogether(int lines, double extra = 0) {
        if (p_.CurrentY() + lines * p_.LineHeight() + extra > p_.PrintableHeight() && p_.CurrentY() > job_.Margini[1])
            job_.NextPage();
    }
    void Notes() {
        // The caption and the notes' first line together.
        KeepTogether(2);
        Empty();
        At(Left());
        p_.PrintText(Ls(report_string::Notes) + " ");
        job_.StampaTesto(TrimBlanks(s_.Slot(slot::Note).toText()), p_.CurrentX(), p_.CurrentY());
    }
    void Heading(int string) {
        Empty(2);
        Bold(true);
        At(Left());
        p_.PrintLine(Ls(string));
        Bold(false);
        job_.LineaOrizzontale(0);
        Empty();
    }
    void ActiveFilter();
    void PassiveFilter();

    ProjectSession& s_;
    const ReportWindowTexts& t_;
    ReportPrint& job_;
    PrintCanvas& p_;
    const PrintDialog& options_;
};

void Report::DriverSection(bool withNotes) {
    const ProgramContext& ctx = s_.ctx;
    // A project whose driver has not come yet (a new one, or one saved so)
    // shows no name, type, arrangement or values in the configuration
    // window, and the paper shows none either: an empty driver's zeros
    // would read as a driver's data.
    const bool driver = s_.ProjectSpeaker.BoxDesignable();
    Empty(2);
    Bold(true);
    At(Left());
    p_.PrintLine(driver ? Ls(report_string::DriverSection) + ": " +
                              TrimBlanks(s_.ProjectSpeaker.Parameter(parameter::Name).toText()) + " - " +
                              Numbered(ctx, report_string::DriverTypes,
                                       s_.ProjectSpeaker.Parameter(parameter::Type).toDouble(), 5)
                        : Ls(report_string::DriverSection) + ":");
    Bold(false);
    job_.LineaOrizzontale(32);

    Empty();
    const double configuration = s_.Slot(slot::Configurazione).toDouble();
    Bold(true);
    At(Left());
    p_.PrintText(Ls(report_string::Configuration) + ":");
    Bold(false);
    At(Column(0));
    p_.PrintLine(driver ? Numbered(ctx, report_string::ConfigurationNames, configuration, 4) : std::string());
    if (driver && configuration > 0) {
        Bold(true);
        At(Left());
        p_.PrintText(Ls(report_string::Wiring) + ":");
        Bold(false);
        At(Column(0));
        p_.PrintLine(Numbered(ctx, report_string::WiringNames, s_.Slot(slot::Bobine).toDouble(), 2));
    }

    Empty();
    At(Left());
    p_.PrintText(t_.lblMa);
    At(Column(0));
    p_.PrintLine(t_.txtMa);
    At(Left());
    p_.PrintText(t_.lblRa);
    At(Column(0));
    p_.PrintLine(t_.txtRa);

    Empty();
    Bold(true);
    At(Left());
    p_.PrintText(Ls(report_string::Parameters));
    At(Column(1));
    p_.PrintLine(Ls(report_string::Configuration));
    Bold(false);
    Empty();
    for (int i : kDriverRows) {
        At(Left());
        p_.PrintText(t_.lblSigla[static_cast<std::size_t>(i)]);
        if (!driver) {
            p_.PrintLine("");
            continue;
        }
        At(Column(0));
        p_.PrintText(FormatNumber(s_.ProjectSpeaker.Parameter(i), 2));
        At(Column(1));
        p_.PrintLine(FormatNumber(s_.ConfiguredSpeaker.Parameter(i), 2));
    }
    if (withNotes) Notes();
}

void Report::ProjectSection() {
    Empty(2);
    Bold(true);
    At(Left());
    p_.PrintLine(Ls(report_string::Project));
    Bold(false);
    job_.LineaOrizzontale(0);
    Empty();

    Bold(true);
    At(Left());
    p_.PrintText(Ls(report_string::Configuration) + ":");
    At(Column(0));
    p_.PrintLine(t_.boxType);
    Bold(false);
    Empty();

    // A project with no box type yet shows no panel: no column captions and
    // no absorbent line.
    const double type = s_.Slot(slot::TipoSistema).toDouble();
    if (type >= 0 && type != 1) {
        Bold(true);
        At(Column(0));
        p_.PrintText(t_.caption1);
        At(Column(1));
        p_.PrintLine(t_.caption2);
        Bold(false);

        Bold(true);
        At(Left());
        p_.PrintText(Ls(report_string::Absorbent) + ":");
        At(Column(0));
        p_.PrintText(t_.absorbent1);
        if (t_.absorbent1Visible) {
            At(Column(2));
            p_.PrintLine(t_.absorbent2);
        } else {
            p_.PrintLine("");
        }
        Bold(false);
    }

    // Only the rows the window shows, each with its caption: a hidden row
    // keeps a value of another box type that means nothing here.
    for (std::size_t r = 0; r < 10; ++r) {
        const bool left = t_.rowShown[r], right = t_.rowShown[r + 10];
        if (!left && !right) continue;
        if (left) {
            At(Left());
            p_.PrintText(t_.lblVar[r]);
            At(Column(0));
            p_.PrintText(t_.txtValue[r]);
        }
        if (right) {
            At(Column(1));
            p_.PrintText(t_.lblVar[r + 10]);
            At(Column(2));
            p_.PrintText(t_.txtValue[r + 10]);
        }
        p_.PrintLine("");
    }

    Empty();
    Bold(true);
    At(Left());
    p_.PrintLine(Ls(report_string::SystemSection));
    Bold(false);
    job_.LineaOrizzontale(0);
    Empty();
    const std::pair<const std::string*, const std::string*> drive[] = {
        {&t_.lblPg, &t_.txtPg}, {&t_.lblVg, &t_.txtVg}, {&t_.lblFlm, &t_.txtFlm}};
    for (const auto& [label, text] : drive) {
        At(Left());
        p_.PrintText(*label);
        At(Column(0));
        p_.PrintLine(*text);
    }

    // The filter in force: switched in, with a corner and a Q.
    if (s_.SlotBool(slot::FiltroAttivoAbilitato) && ActiveFilterStored(s_)) ActiveFilter();
    if (s_.SlotBool(slot::FiltroPassivoAbilitato)) PassiveFilter();
    Notes();
}

// A plain sketch of a second-order high-pass stage in its frame: two series
// capacitors, the amplifier and its two resistors.
void DrawFilterSketch(PrintCanvas& p, double x, double y, double w, double h) {
    const bool solid = p.FillSolid();
    p.FillSolid(false);
    p.Rectangle(x, y, x + w, y + h, 0);
    const double mid = y + h * 0.45;
    auto L = [&p](double x1, double y1, double x2, double y2) { p.Line(x1, y1, x2, y2, 0); };
    L(x + 5, mid, x + 14, mid);                      // input
    L(x + 14, mid - 3, x + 14, mid + 3);             // first capacitor
    L(x + 16, mid - 3, x + 16, mid + 3);
    L(x + 16, mid, x + 30, mid);
    L(x + 30, mid - 3, x + 30, mid + 3);             // second capacitor
    L(x + 32, mid - 3, x + 32, mid + 3);
    L(x + 32, mid, x + 46, mid);
    p.Rectangle(x + 37, mid + 2, x + 41, mid + 12, 0);  // resistor to ground
    L(x + 39, mid, x + 39, mid + 2);
    L(x + 39, mid + 12, x + 39, y + h - 4);
    L(x + 35, y + h - 4, x + 43, y + h - 4);            // ground
    L(x + 46, mid - 6, x + 46, mid + 6);                // amplifier
    L(x + 46, mid - 6, x + 58, mid);
    L(x + 46, mid + 6, x + 58, mid);
    L(x + 58, mid, x + w - 5, mid);                     // output
    L(x + 23, mid, x + 23, y + 5);                      // feedback resistor
    p.Rectangle(x + 31, y + 3, x + 51, y + 7, 0);
    L(x + 23, y + 5, x + 31, y + 5);
    L(x + 51, y + 5, x + 62, y + 5);
    L(x + 62, y + 5, x + 62, mid);
    p.FillSolid(solid);
}

void Report::ActiveFilter() {
    const double width = 80;
    const double height = t_.filterPictureWidth > 0 ? width * t_.filterPictureHeight / t_.filterPictureWidth : 0;
    // Heading (four lines), three lines of values, the sketch and the closing rule.
    KeepTogether(8, height + 10);
    Heading(report_string::ActiveFilter);
    At(Left());
    p_.PrintText(t_.lblFtf);
    At(Column(0));
    p_.PrintLine(FilterValueText(s_.Slot(slot::Ft), ActiveFilterWindow::kDecimals));
    At(Left());
    p_.PrintText(t_.lblQtf);
    At(Column(0));
    p_.PrintLine(FilterValueText(s_.Slot(slot::Qt), ActiveFilterWindow::kDecimals));
    At(Left());
    p_.PrintLine(Ls(s_.SlotBool(slot::FiltroAttivoInvertito) ? report_string::FilterInverted
                                                             : report_string::FilterNormal));

    const double top = p_.CurrentY();
    DrawFilterSketch(p_, p_.PrintableWidth() - Left() - width, top, width, height);
    p_.CurrentX(0);
    p_.CurrentY(top + height + 10);
    job_.LineaOrizzontale(0);
    p_.ForeColor(0);
    Empty();
}

void Report::PassiveFilter() {
    // Heading (four lines), two lines of values and the closing rule.
    KeepTogether(7);
    Heading(report_string::PassiveFilter);
    At(Left());
    p_.PrintText(t_.lblC);
    At(Column(1));
    p_.PrintLine(FilterValueText(s_.Slot(slot::C), PassiveFilterWindow::kDecimals));
    At(Left());
    p_.PrintText(t_.lblL);
    At(Column(1));
    p_.PrintLine(FilterValueText(s_.Slot(slot::L), PassiveFilterWindow::kDecimals));
    job_.LineaOrizzontale(0);
    p_.ForeColor(0);
    Empty();
}

void Report::GraphSection(bool response) {
    Empty();
    Bold(true);
    At(Left());
    p_.PrintLine(Ls(response ? report_string::ResponseGraph : report_string::ImpedanceGraph));
    Bold(false);
    job_.LineaOrizzontale(0);
    At(Left());
    BodeGraph& graph = s_.frmGrafici.BodeGraph1(response ? 0 : 1);
    GraphPrint(graph, p_, 0, 0, 150, 100, options_.chkBordo.Ticked(), options_.Griglia(), options_.ChkTitolo.Ticked(),
               options_.chkScala.Ticked());
}

}  // namespace

ReportWindowTexts::ReportWindowTexts() {
    rowShown.fill(true);
    const std::pair<int, const char*> rows[] = {{parameter::D, "D (mm):"},
                                                {parameter::Xmx, "Xmx (mm):"},
                                                {parameter::Re, "Re (ohm):"},
                                                {parameter::Fs, "Fs (Hz):"},
                                                {parameter::Le, "Le (mH):"},
                                                {parameter::Mms, "Mms (g):"},
                                                {parameter::Vas, "Vas (dm\xC2\xB3):"},
                                                {parameter::Cms, "Cms (mm/N):"},
                                                {parameter::Qts, "Qts:"},
                                                {parameter::Qms, "Qms:"},
                                                {parameter::Qes, "Qes:"},
                                                {parameter::Bxl, kBxlCaption},
                                                {parameter::Spl, "dB SPL:"}};
    for (const auto& [i, text] : rows) lblSigla[static_cast<std::size_t>(i)] = text;
}

ReportWindowTexts CollectReportTexts(const ProjectSession& s) {
    ReportWindowTexts t;
    const ProjectWindow& w = s.frmProgetto;
    t.boxType = ListText(w.cmbFunzionamento);
    ReadPanelCaptions(w, t);
    t.absorbent1 = ListText(w.cmbAssorbente1);
    t.absorbent2 = ListText(w.cmbAssorbente2);
    t.absorbent1Visible = w.cmbAssorbente1.Visible;
    // A value typed and not taken is no part of the project: its box prints
    // the text the window wrote for the project's value.
    for (std::size_t r = 0; r < t.txtValue.size(); ++r) {
        t.txtValue[r] = w.TakenText(static_cast<int>(r));
        t.rowShown[r] = w.txtValue[r].Visible;
    }
    t.txtPg = TakenText(w.txtPg);
    t.txtVg = TakenText(w.txtVg);
    t.txtFlm = TakenText(w.txtFlm);
    t.txtMa = TakenText(s.frmConfigurazione.txtMa);
    t.txtRa = TakenText(s.frmConfigurazione.txtRa);
    return t;
}

std::string ReportNumber(const Variant& value) {
    const float v = value.toSingle();
    std::string text = FormatFileNumber(v);
    const bool negative = !text.empty() && text[0] == '-';
    std::size_t digits = negative ? 1 : 0;
    if (digits < text.size() && text[digits] == '.') text.insert(digits, "0");
    const std::size_t point = text.find('.');
    if (point != std::string::npos) text[point] = LocaleDecimalSeparator();
    return negative ? text : " " + text;
}

void StampaProgetto(ProjectSession& s, const PrintDialog& frmStampa, ReportPrinterHost& host,
                    const ReportHeaderInfo& info, const std::string& programName) {
    StampaProgetto(s, CollectReportTexts(s), frmStampa, host, info, programName);
}

void StampaProgetto(ProjectSession& s, const ReportWindowTexts& texts, const PrintDialog& frmStampa,
                    ReportPrinterHost& host, const ReportHeaderInfo& info, const std::string& programName) {
    ReportPrint job(s.ctx, host);
    job.InizializzaStampa(s.Slot(slot::NomeProgetto).toText(), 10, 10);
    if (s.ctx.ErroreCalcolo) {
        host.ShowBusy(false);
        // Nothing was printed; the user learns why.
        if (!job.StartFailure.empty()) s.ctx.Ui->ShowTitledMessage(job.StartFailure, MessageIcon::Exclamation, programName);
        return;
    }
    try {
        Report report(s, texts, job, frmStampa);
        PrintCanvas& p = job.Printer();
        const bool textSections = frmStampa.chkAltoparlante.Ticked() || frmStampa.chkProgetto.Ticked();
        if (textSections) {
            job.IntestazionePagina(true, s.P(), info);
            // The notes close the text once: after the project section, or
            // after the driver section when it prints alone.
            if (frmStampa.chkAltoparlante.Ticked()) report.DriverSection(!frmStampa.chkProgetto.Ticked());
            if (frmStampa.chkProgetto.Ticked()) report.ProjectSection();
        }
        if (frmStampa.chkRisposteAcustiche.Ticked() || frmStampa.chkImpedenza.Ticked()) {
            // A job with graphs only starts on its first sheet, not after an empty one.
            if (textSections) job.NextPage();
            else job.IntestazionePagina(false, s.P(), info);
            for (bool response : {true, false}) {
                if (!(response ? frmStampa.chkRisposteAcustiche : frmStampa.chkImpedenza).Ticked()) continue;
                p.PrintLine("");
                report.GraphSection(response);
                p.PrintLine("");
            }
        }
    } catch (const std::exception& e) {
        // The job is abandoned: what was printed is closed off, the failure shown.
        try {
            job.Printer().EndDoc();
        } catch (const std::exception&) {
        }
        host.ShowBusy(false);
        s.ctx.Title = job.TitoloApplicazione;
        s.ctx.ErroreCalcolo = true;
        s.ctx.Ui->ShowTitledMessage(e.what(), MessageIcon::Critical, programName);
        return;
    }
    job.FineStampa(programName);
}

}  // namespace zeph
