#pragma once
// The graph properties dialog as plain state: its controls (lists, check
// boxes, text boxes, colour swatches and one row per enabled curve), the
// rules that keep the frequency and pen lists consistent while the user picks,
// the width and colour-text rules, and the transfer between a graph and the
// dialog (fill before showing, apply after OK). The Qt dialog shows this
// state and forwards the user's actions to it.
//
// Places and sizes are twips, as the dialog is laid out.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "graph/model/bode_graph.h"

namespace zeph {

// Language strings of the dialog's smoothing texts (the graph's other texts
// are numbered in the dialog's caption set-up).
namespace graph_text {
constexpr int Smoothing = 412;         // the smoothing list's caption
constexpr int SmoothingHeading = 413;  // the column heading of a curve's smoothing switch
constexpr int Octave = 416;            // the abbreviation in "1/3 oct."
}  // namespace graph_text

// ---- Plain rules ---------------------------------------------------------------

// Text colour on a swatch of `color`: black on light colours (at least
// &H808080 as a signed number), white on dark ones and on system colours.
std::int32_t SwatchTextColor(std::int32_t color);

// The number an item or entry starts with ("20 Hz" 20, "1 dec." 1); 0 for an
// empty text or one without a leading number.
double ItemLeadingNumber(const std::string& text);

// A line width typed into a width box: the leading number rounded (halves to
// even) and held to 1..4. `corrected` tells whether it was outside (the box
// beeps). An empty text gives nullopt-like -1: the box is left alone.
struct WidthEntry {
    int width = -1;  // -1: empty text, nothing to do
    bool corrected = false;
};
WidthEntry CheckLineWidth(const std::string& text);
constexpr int kMinLineWidth = 1;
constexpr int kMaxLineWidth = 4;

// Major step of a curve's scale for a new range: 10 above 55, 5 above 15, else 1.
float MajorStepForRange(float range);

// The scale lists offered for a unit ("dB", "deg", "ohm"; letter case and
// anything after a blank or "/" ignored); both empty for any other unit.
struct ScaleLists {
    std::vector<std::string> minimum;
    std::vector<std::string> range;
};
ScaleLists ScaleListsForUnit(const std::string& unit);

// A scale value as the lists write it: "." as decimal point, no leading
// blank, no leading zero before the point (".5", "-20", "12.5").
std::string ScaleEntryText(float value);

// ---- Controls ------------------------------------------------------------------

struct PrefList {
    std::vector<std::string> Items;
    int ListIndex = -1;
    std::string Text;  // the entry; for a pick, the picked item
    bool Visible = true;
    bool Enabled = true;

    void Clear() {
        Items.clear();
        ListIndex = -1;
        Text.clear();
    }
    // The number of the selected item; 0 when nothing is selected.
    double Chosen() const;
};

struct PrefCheck {
    bool Value = false;
    bool Visible = true;
    bool Enabled = true;
};

struct PrefText {
    std::string Text;
    std::int32_t ForeColor = 0;
    std::int32_t BackColor = 0xFFFFFF;
    bool Visible = true;
    bool Enabled = true;
};

struct PrefSwatch {
    std::string Caption;
    std::int32_t BackColor = 0;
    std::int32_t ForeColor = 0xFFFFFF;
    bool Visible = false;
    bool Enabled = false;
};

// One curve's row; exists only for enabled curves.
struct PrefCurveRow {
    bool Exists = false;
    std::int32_t Top = 0;
    PrefCheck Shown;       // ChkCurva
    PrefText Caption;      // txtCurva: text and colour of the curve
    PrefText Width;        // TxtSpessore
    PrefCheck Permanent;   // chkPermanent
    PrefList YMin;         // cmbYMin (editable)
    PrefList YRange;       // cmbYRange (editable)
    PrefCheck Smoothed;    // chkSmoothing
    std::string Unit;      // the curve's unit, for the refusal of a Y entry
};

// Places of the dialog, twips.
constexpr std::int32_t kPrefFirstRowTop = 2265;
constexpr std::int32_t kPrefRowHeight = 315;
constexpr std::int32_t kPrefRowPitch = kPrefRowHeight + 60;
constexpr std::int32_t kPrefSeparatorY = 1920;
constexpr std::int32_t kPrefDesignWidth = 6840;
constexpr std::int32_t kPrefDesignHeight = 2655;
constexpr std::int32_t kPrefBackColor = 0x464646;

// Swatches 11..15: back, graph back, fine grid, grid, title colour.
constexpr int kFirstSwatch = 11;
constexpr int kSwatchCount = 5;

// frmBodeGraphPreferences.
class BodeGraphPreferences {
public:
    // `languageString` gives the captions; `beep` sounds for a corrected width.
    BodeGraphPreferences(std::function<std::string(int)> languageString, std::function<void()> beep);

    // The window's load: captions and the frequency lists (nothing selected).
    void Load();
    // Copies the switches, the axis and the pen limits of the graph being edited.
    void SetBodeGraphProperties(const BodeGraph& graph);
    // A swatch or box in a colour, with the text colour the colour asks for.
    static void ParseColor(PrefSwatch& swatch, std::int32_t color);
    static void ParseColor(PrefText& box, std::int32_t color);
    // Discards the curve rows.
    void ScaricaCurve();

    // ---- The user's actions (a pick of the present item changes nothing) --------
    void PickFreqMin(int index);
    void PickFreqRange(int index);
    void PickPenDown(int index);
    void PickPenUp(int index);
    void PickSmoothing(int index);
    void PickGrid(int option);
    // A Y list: picking an item puts it into the entry; typing replaces the entry.
    void PickYMin(int curve, int index);
    void PickYRange(int curve, int index);
    void TypeYMin(int curve, const std::string& text);
    void TypeYRange(int curve, const std::string& text);
    // The text of a width box changed: corrected to 1..4 with a beep.
    void ChangeWidth(int curve, const std::string& text);
    // A swatch took a colour from the colour chooser: 11 also colours the
    // title box, 12 every caption box.
    void SwatchColorChosen(int swatch, std::int32_t color);
    // A caption box took a curve colour (only while curve colours may change).
    void CurveColorChosen(int curve, std::int32_t color);
    // A click on a caption box: trimmed (only while captions may change).
    void CaptionClicked(int curve);
    void TypeCaption(int curve, const std::string& text);
    bool CaptionEditable() const { return enableCurvesCaptionChange_; }
    bool CurveColorEditable() const { return enableCurvesColorChange_; }
    void ClickOk();
    void ClickCancel();

    // ---- Controls ----------------------------------------------------------------
    std::string Caption;            // window caption
    std::int32_t ClientHeight = kPrefDesignHeight;
    std::array<std::string, 3> GridCaptions;  // lblGriglia(0..2)
    std::array<bool, 3> OptGriglia{};          // grid options 0..2
    std::string GridFrameCaption, GraphFrameCaption, AxisFrameCaption;
    PrefCheck ChkTitolo, ChkScale, chkGradiente;
    std::string TitleCheckCaption, ScaleCheckCaption, GradientCheckCaption;
    bool GradientLabelVisible = false;
    PrefList cmbFreqMin, cmbFreqRange, cmbPenDown, cmbPenUp, cmbSmoothing;
    std::string FreqMinCaption, FreqRangeCaption, PenDownCaption, PenUpCaption, SmoothingCaption;
    bool PenDownLabelVisible = false, PenUpLabelVisible = false, SmoothingLabelVisible = false;
    std::array<PrefSwatch, kSwatchCount> LblColore;  // swatches 11..15
    PrefText TxtTitle;
    std::string TitleCaption;
    std::string OkCaption, CancelCaption;
    // Column headings and whether the optional ones show.
    std::string CurveHeading, WidthHeading, PermanentHeading, YMinHeading, YRangeHeading, SmoothHeading;
    bool YMinHeadingVisible = false, YRangeHeadingVisible = false, PermanentHeadingVisible = false,
         SmoothHeadingVisible = false;
    std::array<PrefCurveRow, kGraphCurves> Rows;
    // The result of one showing: "ok" after OK, "Cancel" otherwise.
    std::string ExitValue = "lblExitValue";
    bool Hidden = false;  // OK hides the window; Cancel and closing unload it
    bool Unloaded = false;

    // ---- Working state -----------------------------------------------------------
    std::int16_t FreqMin = 0;
    std::int16_t FreqRange = 0;
    std::int32_t PenDownFreq = 0;
    std::int32_t PenUpFreq = 0;
    bool InPenDownClick = false;
    bool InPenUpClick = false;
    bool EnablePenUp() const { return enablePenUp_; }
    bool EnablePenDown() const { return enablePenDown_; }
    // Whether scales may change in this showing: the graph's switch, or any
    // enabled curve whose scale may change (worked out by the fill; the
    // graph's own switch is left as it is).
    bool ScaleChange = false;

    std::string LanguageString(int n) const { return languageString_ ? languageString_(n) : std::string(); }

private:
    void InizializzaCaptions();
    void CaricaComboFrequenze();
    void AggiornaComboRange();
    void AggiornaComboPenUp();
    void AggiornaComboPenDown();
    void PenLimits(double& top);
    // Selects an item as a pick; true when the selection changed.
    static bool Select(PrefList& list, int index);
    PrefCurveRow& Row(int curve);

    std::function<std::string(int)> languageString_;
    std::function<void()> beep_;
    bool enablePenUp_ = false;
    bool enablePenDown_ = false;
    bool enableCurvesCaptionChange_ = false;
    bool enableCurvesColorChange_ = false;
};

// ---- The Y entries' limits --------------------------------------------------------

// What a curve's scale can show: a range of at least kLeastScaleRange and at
// most kGreatestScaleRange (its labelled ticks, at the major step such a range
// takes, stay within the 101 a side scale draws), and ends that write in the
// five digits the scale's column is made for.
constexpr float kLeastScaleRange = 1;
constexpr float kGreatestScaleRange = 1000;
constexpr float kLowestScaleEnd = -9999;
constexpr float kHighestScaleEnd = 99999;

// A Y entry that the dialog refuses: its curve, whether it is the range
// entry (else the minimum), and the message that gives the limits.
struct RefusedScaleEntry {
    int curve = 0;
    bool range = false;
    std::string message;
};

// The first Y entry of a row whose scale may change that lies outside those
// limits (an entry without a number reads 0; an empty one keeps the scale
// and is left alone). None when every entry can be shown.
std::optional<RefusedScaleEntry> FirstRefusedScaleEntry(const BodeGraphPreferences& dialog);

// ---- Transfer between a graph and the dialog -------------------------------------

// Caption and the five colour swatches.
void CaricaColoriPreferenze(const BodeGraph& graph, BodeGraphPreferences& dialog);
// One row per enabled curve, stacked from the first row's top; the dialog's
// height follows. Works out the dialog's ScaleChange.
void CaricaCurvePreferenze(const BodeGraph& graph, BodeGraphPreferences& dialog);
// Grid, checks, the frequency lists (through the list chain), title and the
// options the switches offer.
void CaricaOpzioniPreferenze(const BodeGraph& graph, BodeGraphPreferences& dialog);
// The whole fill: SetBodeGraphProperties and the three steps above, on a
// loaded dialog.
void FillPreferences(const BodeGraph& graph, BodeGraphPreferences& dialog);

// Writes the dialog's values into the graph (no redraw). Raises
// CurveVisibleChanged once when a curve's visibility changed; returns
// whether one did.
bool AssegnaValoriGrafico(BodeGraph& graph, const BodeGraphPreferences& dialog);

}  // namespace zeph
