/*
 * Holds the state and rules of a Bode graph's preferences dialog and moves settings between the
 * graph and the dialog. FillPreferences copies a BodeGraph's colors, curve rows and options into a
 * BodeGraphPreferences, and the Pick, Type and Change methods react to the user's edits. The
 * frequency lists form a chain: picking the lowest frequency rebuilds the span list, a span pick
 * rebuilds the pen-up list, and the pen-up and pen-down lists rebuild each other, with the
 * InPenDownClick and InPenUpClick flags breaking the loop. FirstRefusedScaleEntry reports the
 * first scale entry that is out of bounds, and AssegnaValoriGrafico writes the dialog back into
 * the graph's settings. The enable flags copied by SetBodeGraphProperties, the Rows array and the
 * combo lists are shared by all of these steps.
 */
#include "graph/model/graph_preferences.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "common/number_entry.h"
#include "common/numbers.h"
#include "common/program_context.h"
#include "common/rounding.h"
#include "common/text_case.h"
#include "graph/model/graph_drawing.h"

namespace zeph {

namespace {

// Builds list items such as "2000 Hz" from 2000; the lists later compare items with values by
// reading this number back.
std::string HzItem(long long hz) { return std::to_string(hz) + " Hz"; }

}  // namespace

// ---------------------------------------------------------------------------
// Plain rules

std::int32_t SwatchTextColor(std::int32_t color) { return color >= 0x808080 ? 0 : 0xFFFFFF; }

// The lists below compare items with numbers only through this, so each item must begin with its
// value.
double ItemLeadingNumber(const std::string& text) { return ParseNumber(text); }

// Callers treat a width below zero as no entry. ChangeWidth leaves the box as typed, and
// AssegnaValoriGrafico falls back to 1.
WidthEntry CheckLineWidth(const std::string& text) {
    WidthEntry entry;
    if (text.empty()) return entry;
    // The value is rounded half to even before the bounds check, so 2.5 becomes 2 and 3.5 becomes
    // 4. A value outside the bounds is set to the nearer bound and flagged as corrected.
    const double n = RoundHalfEven(ItemLeadingNumber(text));
    if (n < kMinLineWidth) {
        entry.width = kMinLineWidth;
        entry.corrected = true;
    } else if (n > kMaxLineWidth) {
        entry.width = kMaxLineWidth;
        entry.corrected = true;
    } else {
        entry.width = static_cast<int>(n);
    }
    return entry;
}

// The thresholds are strict. A range of 60 gives 10, 50 gives 5, and both 15 and 5 give 1.
float MajorStepForRange(float range) {
    if (range > 55) return 10;
    if (range > 15) return 5;
    return 1;
}

// The unit is trimmed, lowercased, and cut at its first space and then its first slash, so "dB
// SPL" and "dB/V" both match "db". Any other unit returns empty lists, which leaves that curve's Y
// entries without items.
ScaleLists ScaleListsForUnit(const std::string& unit) {
    std::string u = TrimSpaces(unit);
    std::transform(u.begin(), u.end(), u.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    u = u.substr(0, u.find(' '));
    u = u.substr(0, u.find('/'));
    ScaleLists lists;
    if (u == "db") {
        // Twelve minimum items, from "-20 dB" to "90 dB" in steps of 10.
        for (int v = -20; v <= 90; v += 10) lists.minimum.push_back(std::to_string(v) + " dB");
        lists.range = {"5 dB", "10 dB", "50 dB", "100 dB"};
    } else if (u == "deg") {
        lists.minimum = {"-180 deg"};
        lists.range = {"360 deg"};
    } else if (u == "ohm") {
        lists.minimum = {"0 ohm", "2 ohm"};
        lists.range = {"20 ohm", "50 ohm", "100 ohm"};
    }
    return lists;
}

namespace {

// The smoothing list: whole, third and sixth octaves.
std::vector<std::string> SmoothingItems(const std::string& octave) {
    // The item order gives indexes 0, 1 and 2, which the fill and apply code map to smoothing
    // values 1, 3 and 6.
    return {"1/1 " + octave, "1/3 " + octave, "1/6 " + octave};
}

}  // namespace

// Drops the zero before the point, so "0.5" becomes ".5" and "-0.5" becomes "-.5".
// SelectScaleValue compares each item's first word with this text, so scale items must be written
// in the same form.
std::string ScaleEntryText(float value) {
    std::string text = ScaleValueText(value);
    if (text.rfind("0.", 0) == 0) text.erase(0, 1);
    else if (text.rfind("-0.", 0) == 0) text.erase(1, 1);
    return text;
}

// Returns 0 when nothing is chosen (ListIndex -1) or the index is out of range. The frequency code
// reads 0 as "no pick" and keeps its previous value.
double PrefList::Chosen() const {
    if (ListIndex < 0 || ListIndex >= static_cast<int>(Items.size())) return 0;
    return ItemLeadingNumber(Items[static_cast<unsigned>(ListIndex)]);
}

// ---------------------------------------------------------------------------
// The dialog's state and rules

BodeGraphPreferences::BodeGraphPreferences(std::function<std::string(int)> languageString,
                                           std::function<void()> beep)
    : languageString_(std::move(languageString)), beep_(std::move(beep)) {
    // Design state of the controls.
    chkGradiente.Visible = false;
    // The frequency lists start disabled. CaricaOpzioniPreferenze enables them only when scale
    // change is allowed.
    cmbFreqMin.Enabled = false;
    cmbFreqRange.Enabled = false;
    cmbPenDown.Visible = false;
    cmbPenUp.Visible = false;
    cmbSmoothing.Visible = false;
    TxtTitle.Visible = false;
    TxtTitle.Enabled = false;
    // These defaults hold until InizializzaCaptions replaces them with the language texts.
    PermanentHeading = "M";
    SmoothingCaption = "Smoothing";
    SmoothHeading = "Smt.";
    cmbSmoothing.Items = SmoothingItems("oct.");
}

// The frequency items must exist before CaricaOpzioniPreferenze runs, because it looks for the
// graph's lowest frequency among cmbFreqMin.Items. If the items are missing, nothing is picked.
void BodeGraphPreferences::Load() {
    InizializzaCaptions();
    CaricaComboFrequenze();
}

void BodeGraphPreferences::InizializzaCaptions() {
    // Looks up a caption by its language string number.
    const auto ls = [this](int n) { return LanguageString(n); };
    // The texts a language file may lack keep their English words.
    const auto lsOr = [&ls](int n, const char* english) {
        std::string text = ls(n);
        return text.empty() ? std::string(english) : text;
    };
    // The word for curves also stands inside the graph menu's "Copy curves to
    // clipboard"; as the column's heading it starts with a capital.
    CurveHeading = CapitalizedAscii(ls(409));
    WidthHeading = ls(417);
    GridFrameCaption = ls(418);
    GraphFrameCaption = ls(419);
    AxisFrameCaption = ls(433);
    FreqMinCaption = ls(434) + ":";
    FreqRangeCaption = ls(435) + ":";
    YRangeHeading = ls(437) + ":";
    PenDownCaption = ls(415) + ":";
    PenUpCaption = ls(414) + ":";
    YMinHeading = ls(436);
    TitleCaption = ls(420);
    GridCaptions = {ls(421), ls(422), ls(423)};
    TitleCheckCaption = ls(425);
    ScaleCheckCaption = ls(426);
    GradientCheckCaption = ls(427);
    // The swatch labels take consecutive strings, one per swatch, starting at 428.
    for (int i = 0; i < kSwatchCount; ++i) LblColore[static_cast<unsigned>(i)].Caption = ls(428 + i);
    OkCaption = ls(438);
    CancelCaption = ls(439);
    PermanentHeading = "M";
    SmoothingCaption = lsOr(graph_text::Smoothing, "Smoothing");
    SmoothHeading = lsOr(graph_text::SmoothingHeading, "Smt.");
    // The items are replaced in the new language, and the earlier index is put back directly.
    // Select is not called, so Text is not rewritten here.
    const int smoothing = cmbSmoothing.ListIndex;
    cmbSmoothing.Items = SmoothingItems(lsOr(graph_text::Octave, "oct."));
    cmbSmoothing.ListIndex = smoothing;
}

// The span items here carry "dec."; AggiornaComboRange later rebuilds the span list with bare
// numbers.
void BodeGraphPreferences::CaricaComboFrequenze() {
    cmbFreqMin.Clear();
    cmbFreqMin.Items = {"2 Hz", "20 Hz"};
    cmbFreqRange.Clear();
    cmbFreqRange.Items = {"1 dec.", "2 dec.", "3 dec."};
}

// The enable flags copied here are read later by the Pick methods and by AssegnaValoriGrafico.
// Axis values are clamped into 16 bits, so 40000 becomes 32767. The reentrance flags are reset for
// the new session.
void BodeGraphPreferences::SetBodeGraphProperties(const BodeGraph& graph) {
    enablePenUp_ = graph.EnablePenUp();
    enablePenDown_ = graph.EnablePenDown();
    enableCurvesCaptionChange_ = graph.EnableCurvesCaptionChange();
    enableCurvesColorChange_ = graph.EnableCurvesColorChange();
    FreqMin = static_cast<std::int16_t>(std::clamp(graph.xMin(), -32768, 32767));
    FreqRange = static_cast<std::int16_t>(std::clamp(graph.xRange(), -32768, 32767));
    PenDownFreq = graph.PenDown();
    PenUpFreq = graph.PenUp();
    InPenDownClick = false;
    InPenUpClick = false;
}

// The text is black on colors of 0x808080 and above, and white below. For example, 0x808080 gets
// black text and 0x7FFFFF gets white.
void BodeGraphPreferences::ParseColor(PrefSwatch& swatch, std::int32_t color) {
    swatch.BackColor = color;
    swatch.ForeColor = SwatchTextColor(color);
}

void BodeGraphPreferences::ParseColor(PrefText& box, std::int32_t color) {
    box.BackColor = color;
    box.ForeColor = SwatchTextColor(color);
}

// The loop starts at 1, so row 0 keeps its contents while every later row is reset.
void BodeGraphPreferences::ScaricaCurve() {
    for (int c = 1; c < kGraphCurves; ++c) Rows[static_cast<unsigned>(c)] = PrefCurveRow();
}

// The curve number is clamped, so -1 reads row 0 and a number past the end reads the last row.
PrefCurveRow& BodeGraphPreferences::Row(int curve) {
    return Rows.at(static_cast<unsigned>(std::clamp(curve, 0, kGraphLastCurve)));
}

// An index of -1 clears the choice. An out-of-range index or the current index returns false. This
// stops the Pick methods from rebuilding dependent lists unless the choice really changed.
bool BodeGraphPreferences::Select(PrefList& list, int index) {
    if (index < -1 || index >= static_cast<int>(list.Items.size())) return false;
    if (index == list.ListIndex) return false;
    list.ListIndex = index;
    list.Text = index >= 0 ? list.Items[static_cast<unsigned>(index)] : std::string();
    return true;
}

// The span list after a pick of the lowest frequency.
void BodeGraphPreferences::AggiornaComboRange() {
    // The old span is read before the list is cleared so it can be chosen again if it is still
    // offered.
    FreqMin = static_cast<std::int16_t>(cmbFreqMin.Chosen());
    const double span = cmbFreqRange.Chosen();
    // A span of 0 means no pick, so the previous FreqRange stays.
    if (span != 0) FreqRange = static_cast<std::int16_t>(span);
    cmbFreqRange.Clear();
    // Each lowest frequency gets only the spans that keep the top at 200000 Hz or below. With 20
    // there are four spans (20·10^4 = 200000), with 2 there are five, and above 20000 there are
    // none.
    if (FreqMin <= 20000) cmbFreqRange.Items.push_back("1");
    if (FreqMin <= 2000) cmbFreqRange.Items.push_back("2");
    if (FreqMin <= 200) cmbFreqRange.Items.push_back("3");
    if (FreqMin <= 20) cmbFreqRange.Items.push_back("4");
    if (FreqMin == 2) cmbFreqRange.Items.push_back("5");
    // The last item matching the old span is picked; otherwise the first item is. An empty list
    // returns without picking.
    int pick = 0;
    for (std::size_t i = 0; i < cmbFreqRange.Items.size(); ++i)
        if (ItemLeadingNumber(cmbFreqRange.Items[i]) == FreqRange) pick = static_cast<int>(i);
    if (cmbFreqRange.Items.empty()) return;
    PickFreqRange(pick);
}

// The top is the lowest frequency times ten to the span, e.g. 20 with 3 decades gives 20000. In
// that case a pen-down of 20000 or more becomes 2000, a pen-up of 20000 or more becomes 20000, and
// a pen-up of 20 or less becomes 200.
void BodeGraphPreferences::PenLimits(double& top) {
    FreqMin = static_cast<std::int16_t>(cmbFreqMin.Chosen());
    FreqRange = static_cast<std::int16_t>(cmbFreqRange.Chosen());
    top = std::pow(10.0, FreqRange) * FreqMin;
    const double down = cmbPenDown.Chosen();
    const double up = cmbPenUp.Chosen();
    // A Chosen of 0 (nothing picked) keeps the frequency stored before.
    if (down != 0) PenDownFreq = RoundHalfEvenToInt32(down);
    if (up != 0) PenUpFreq = RoundHalfEvenToInt32(up);
    if (PenDownFreq <= FreqMin) PenDownFreq = FreqMin;
    if (PenDownFreq >= top) PenDownFreq = RoundHalfEvenToInt32(top / 10);
    if (PenUpFreq >= top) PenUpFreq = RoundHalfEvenToInt32(top);
    if (PenUpFreq <= FreqMin) PenUpFreq = FreqMin * 10;
}

void BodeGraphPreferences::AggiornaComboPenUp() {
    double top = 0;
    PenLimits(top);
    cmbPenUp.Clear();
    // Offers 20 to 200000 Hz, keeping values at least a decade above pen-down and not past the
    // top. With pen-down 200 and top 20000, the list holds "2000 Hz" and "20000 Hz".
    for (long long u = 20; u <= 200000; u *= 10)
        if (PenDownFreq <= u / 10 && top >= static_cast<double>(u)) cmbPenUp.Items.push_back(HzItem(u));
    if (cmbPenUp.Items.empty()) return;
    // The item matching the current pen-up is picked; if none matches, the last item is.
    int pick = static_cast<int>(cmbPenUp.Items.size()) - 1;
    for (std::size_t i = 0; i < cmbPenUp.Items.size(); ++i)
        if (ItemLeadingNumber(cmbPenUp.Items[i]) == PenUpFreq) pick = static_cast<int>(i);
    PickPenUp(pick);
}

void BodeGraphPreferences::AggiornaComboPenDown() {
    double top = 0;
    PenLimits(top);
    cmbPenDown.Clear();
    // Offers 2 to 20000 Hz, keeping values at or above the current pen-down and at least a decade
    // below pen-up. With pen-down 20 and pen-up 2000, the list holds "20 Hz" and "200 Hz".
    for (long long v = 2; v <= 20000; v *= 10)
        if (PenDownFreq <= v && PenUpFreq >= 10 * v) cmbPenDown.Items.push_back(HzItem(v));
    if (cmbPenDown.Items.empty()) return;
    // The first item matching pen-down is picked, or else item 0.
    int pick = 0;
    for (std::size_t i = 0; i < cmbPenDown.Items.size(); ++i)
        if (ItemLeadingNumber(cmbPenDown.Items[i]) == PenDownFreq) {
            pick = static_cast<int>(i);
            break;
        }
    PickPenDown(pick);
}

void BodeGraphPreferences::PickFreqMin(int index) {
    if (!Select(cmbFreqMin, index)) return;
    AggiornaComboRange();
}

void BodeGraphPreferences::PickFreqRange(int index) {
    if (!Select(cmbFreqRange, index)) return;
    if (enablePenUp_) AggiornaComboPenUp();
}

void BodeGraphPreferences::PickPenDown(int index) {
    if (!Select(cmbPenDown, index)) return;
    // Rebuilding the pen-up list calls PickPenUp. The guard makes InPenDownClick true there, so
    // PickPenUp returns before rebuilding this list again. PickPenUp relies on the mirrored check
    // below.
    if (InPenUpClick) return;
    ScopedFlag<bool> guard(InPenDownClick, true);
    if (enablePenUp_) AggiornaComboPenUp();
}

void BodeGraphPreferences::PickPenUp(int index) {
    if (!Select(cmbPenUp, index)) return;
    if (InPenDownClick) return;
    ScopedFlag<bool> guard(InPenUpClick, true);
    if (enablePenDown_) AggiornaComboPenDown();
}

void BodeGraphPreferences::PickSmoothing(int index) { Select(cmbSmoothing, index); }

void BodeGraphPreferences::PickGrid(int option) {
    // Sets exactly one option, or none when the option is outside 0 to 2. AssegnaValoriGrafico
    // then uses option 0.
    for (int i = 0; i < 3; ++i) OptGriglia[static_cast<unsigned>(i)] = i == option;
}

void BodeGraphPreferences::PickYMin(int curve, int index) { Select(Row(curve).YMin, index); }
void BodeGraphPreferences::PickYRange(int curve, int index) { Select(Row(curve).YRange, index); }

// Typed text selects the last item equal to it; any other text leaves ListIndex at -1 as a free
// entry. The same rule holds for TypeYRange.
void BodeGraphPreferences::TypeYMin(int curve, const std::string& text) {
    PrefList& list = Row(curve).YMin;
    if (text == list.Text) return;
    list.Text = text;
    list.ListIndex = -1;
    for (std::size_t i = 0; i < list.Items.size(); ++i)
        if (list.Items[i] == text) list.ListIndex = static_cast<int>(i);
}

void BodeGraphPreferences::TypeYRange(int curve, const std::string& text) {
    PrefList& list = Row(curve).YRange;
    if (text == list.Text) return;
    list.Text = text;
    list.ListIndex = -1;
    for (std::size_t i = 0; i < list.Items.size(); ++i)
        if (list.Items[i] == text) list.ListIndex = static_cast<int>(i);
}

// The raw text is stored first, so an entry without a width stays as typed. A usable entry is
// rewritten as its rounded, clamped number, with a beep when it was clamped.
void BodeGraphPreferences::ChangeWidth(int curve, const std::string& text) {
    PrefText& box = Row(curve).Width;
    box.Text = text;
    const WidthEntry entry = CheckLineWidth(text);
    if (entry.width < 0) return;
    if (entry.corrected && beep_) beep_();
    box.Text = std::to_string(entry.width);
}

void BodeGraphPreferences::SwatchColorChosen(int swatch, std::int32_t color) {
    // Swatch numbers start at kFirstSwatch. Swatch 11 also colors the title box, and swatch 12
    // also recolors the caption background of every existing row.
    const int i = swatch - kFirstSwatch;
    if (i < 0 || i >= kSwatchCount) return;
    LblColore[static_cast<unsigned>(i)].BackColor = color;
    if (swatch == 11) TxtTitle.BackColor = color;
    if (swatch == 12)
        for (PrefCurveRow& row : Rows)
            if (row.Exists) row.Caption.BackColor = color;
}

// The curve's color is kept as its caption's text color; AssegnaValoriGrafico reads it back from
// there.
void BodeGraphPreferences::CurveColorChosen(int curve, std::int32_t color) {
    if (!enableCurvesColorChange_) return;
    Row(curve).Caption.ForeColor = color;
}

void BodeGraphPreferences::CaptionClicked(int curve) {
    if (!enableCurvesCaptionChange_) return;
    PrefText& box = Row(curve).Caption;
    box.Text = TrimSpaces(box.Text);
}

void BodeGraphPreferences::TypeCaption(int curve, const std::string& text) {
    if (!enableCurvesCaptionChange_) return;
    Row(curve).Caption.Text = text;
}

void BodeGraphPreferences::ClickOk() {
    // OK only hides the dialog, so the rows stay readable for AssegnaValoriGrafico. Cancel resets
    // rows from 1 on and marks the dialog unloaded.
    ExitValue = "ok";
    Hidden = true;
}

void BodeGraphPreferences::ClickCancel() {
    ExitValue = "Cancel";
    ScaricaCurve();
    Unloaded = true;
}

// ---------------------------------------------------------------------------
// Fill

void CaricaColoriPreferenze(const BodeGraph& graph, BodeGraphPreferences& dialog) {
    dialog.Caption = dialog.LanguageString(BodeGraph::kPropertiesString) + " - " + graph.Title();
    // This order must match the LblColore indexes that AssegnaValoriGrafico reads back into the
    // settings.
    const std::int32_t colors[kSwatchCount] = {graph.BackColor(), graph.GraphBackColor(), graph.GridFineColor(),
                                               graph.GridColor(), graph.TitleColor()};
    for (int i = 0; i < kSwatchCount; ++i) {
        PrefSwatch& swatch = dialog.LblColore[static_cast<unsigned>(i)];
        BodeGraphPreferences::ParseColor(swatch, colors[i]);
        swatch.Visible = graph.EnableColorsChange();
        swatch.Enabled = graph.EnableColorsChange();
    }
}

namespace {

// Selects the item that reads as the value, or writes the value and unit.
void SelectScaleValue(PrefList& list, float value, const std::string& unit) {
    // The entry is cleared first, so a unit without lists ends with empty text, which
    // AssegnaValoriGrafico treats as "keep the scale". A value with no matching item becomes free
    // text with the unit, e.g. "15 dB", and ListIndex stays -1.
    list.ListIndex = -1;
    list.Text.clear();
    if (list.Items.empty()) return;
    const std::string text = ScaleEntryText(value);
    for (std::size_t i = 0; i < list.Items.size(); ++i) {
        const std::string& item = list.Items[i];
        if (item.substr(0, item.find(' ')) == text) {
            list.ListIndex = static_cast<int>(i);
            list.Text = item;
            return;
        }
    }
    list.Text = text + " " + TrimSpaces(unit);
}

}  // namespace

void CaricaCurvePreferenze(const BodeGraph& graph, BodeGraphPreferences& dialog) {
    // Rows are placed kPrefRowPitch apart from kPrefFirstRowTop. Disabled curves get an empty row
    // and take no space.
    std::int32_t top = kPrefFirstRowTop;
    bool anyRow = false;
    dialog.ScaleChange = graph.EnableScaleChange();
    const bool smoothing = graph.EnableSmoothing();
    const bool permanent = graph.EnableCurvesPermanent();
    for (int c = 0; c < kGraphCurves; ++c) {
        const GraphCurve& curve = graph.Curve(c);
        PrefCurveRow& row = dialog.Rows[static_cast<unsigned>(c)];
        if (!curve.Enabled) {
            row = PrefCurveRow();
            continue;
        }
        anyRow = true;
        // The scale headings show if the graph allows scale change or any enabled curve has its
        // own scale.
        if (curve.EnableScale) dialog.ScaleChange = true;
        row = PrefCurveRow();
        row.Exists = true;
        row.Top = top;

        const ScaleLists lists = ScaleListsForUnit(curve.UDM);
        row.YMin.Items = lists.minimum;
        row.YRange.Items = lists.range;

        row.Shown = PrefCheck{curve.Visible, true, true};
        row.Caption.Visible = true;
        row.Caption.Enabled = true;
        row.Caption.BackColor = graph.GraphBackColor();
        row.Caption.Text = curve.Caption;
        row.Caption.ForeColor = curve.Color;
        // A stored width outside the bounds is shown as 1.
        const int width = curve.Width < kMinLineWidth || curve.Width > kMaxLineWidth ? 1 : curve.Width;
        row.Width.Text = std::to_string(width);
        row.Width.ForeColor = 0;
        row.Width.BackColor = 0xFFFFFF;

        const bool smoothable = smoothing && curve.EnableSmoothing;
        row.Smoothed = PrefCheck{curve.Smoothed, smoothable, smoothable};
        row.Permanent = PrefCheck{curve.Permanent, permanent, permanent};
        row.YMin.Visible = row.YMin.Enabled = curve.EnableScale;
        row.YRange.Visible = row.YRange.Enabled = curve.EnableScale;

        row.Unit = TrimSpaces(curve.UDM);
        SelectScaleValue(row.YRange, curve.YRange, curve.UDM);
        SelectScaleValue(row.YMin, curve.YMin, curve.UDM);
        top = static_cast<std::int32_t>(top + kPrefRowPitch);
    }
    // Top has already moved one pitch past the last row. With no rows, the height falls back to
    // the separator position.
    dialog.ClientHeight = anyRow ? top + kPrefRowPitch - kPrefRowHeight : kPrefSeparatorY - 15;
    dialog.YMinHeadingVisible = dialog.ScaleChange;
    dialog.YRangeHeadingVisible = dialog.ScaleChange;
    dialog.PermanentHeadingVisible = permanent;
}

void CaricaOpzioniPreferenze(const BodeGraph& graph, BodeGraphPreferences& dialog) {
    // Style 3 draws like style 1 and is shown as it.
    const int style = graph.GridStyle() == 3 ? 1 : graph.GridStyle();
    dialog.OptGriglia = {false, false, false};
    // Styles other than 0 to 3 leave all three options off.
    if (style >= 0 && style <= 2) dialog.OptGriglia[static_cast<unsigned>(style)] = true;
    dialog.ChkTitolo.Value = graph.TitleVisible();
    dialog.ChkScale.Value = graph.ScaleVisible();
    dialog.chkGradiente.Value = graph.GradientBackground();

    // Picking the matching item cascades into the span list and, when pen-up is enabled, the
    // pen-up list. A lowest frequency other than 2 or 20 picks nothing.
    for (std::size_t i = 0; i < dialog.cmbFreqMin.Items.size(); ++i)
        if (ItemLeadingNumber(dialog.cmbFreqMin.Items[i]) == graph.xMin()) {
            dialog.PickFreqMin(static_cast<int>(i));
            break;
        }

    dialog.PermanentHeadingVisible = graph.EnableCurvesPermanent();
    dialog.TxtTitle.Text = TrimSpaces(graph.Title());
    dialog.TxtTitle.Visible = graph.EnableTitleChange();
    dialog.TxtTitle.Enabled = false;
    dialog.chkGradiente.Visible = graph.EnableGradient();
    dialog.GradientLabelVisible = graph.EnableGradient();
    dialog.cmbFreqMin.Enabled = dialog.ScaleChange;
    dialog.cmbFreqRange.Enabled = dialog.ScaleChange;
    dialog.cmbPenDown.Visible = graph.EnablePenDown();
    dialog.PenDownLabelVisible = graph.EnablePenDown();
    dialog.cmbPenUp.Visible = graph.EnablePenUp();
    dialog.PenUpLabelVisible = graph.EnablePenUp();
    dialog.cmbSmoothing.Visible = graph.EnableSmoothing();
    dialog.SmoothingLabelVisible = graph.EnableSmoothing();
    dialog.SmoothHeadingVisible = graph.EnableSmoothing();
    // Smoothing values 1, 3 and 6 select the three items; any other value clears the choice.
    switch (graph.Smoothing()) {
        case 1: dialog.PickSmoothing(0); break;
        case 3: dialog.PickSmoothing(1); break;
        case 6: dialog.PickSmoothing(2); break;
        default: dialog.PickSmoothing(-1); break;
    }
}

// SetBodeGraphProperties must come first because the frequency picks read enablePenUp_. Curves
// must come before options because the options copy ScaleChange, which the curve pass computes,
// into the frequency lists' Enabled flags.
void FillPreferences(const BodeGraph& graph, BodeGraphPreferences& dialog) {
    dialog.SetBodeGraphProperties(graph);
    CaricaColoriPreferenze(graph, dialog);
    CaricaCurvePreferenze(graph, dialog);
    CaricaOpzioniPreferenze(graph, dialog);
}

// ---------------------------------------------------------------------------
// Apply

std::optional<RefusedScaleEntry> FirstRefusedScaleEntry(const BodeGraphPreferences& dialog) {
    // Rows are checked in curve order, and within a row the range is checked before the minimum.
    // The result names the curve and whether the range (true) or the minimum (false) was refused.
    const auto text = [](float v) { return ScaleEntryText(v); };
    for (int c = 0; c < kGraphCurves; ++c) {
        const PrefCurveRow& row = dialog.Rows[static_cast<unsigned>(c)];
        if (!row.Exists) continue;
        float range = 0;
        bool rangeGiven = false;
        if (row.YRange.Enabled && !TrimSpaces(row.YRange.Text).empty()) {
            range = ParseNumber(row.YRange.Text);
            rangeGiven = true;
            // The test is written negated so that a NaN entry is refused as well.
            if (!(range >= kLeastScaleRange && range <= kGreatestScaleRange))
                return RefusedScaleEntry{
                    c, true, RangeMessage(text(kLeastScaleRange), text(kGreatestScaleRange), row.Unit)};
        }
        if (row.YMin.Enabled && !TrimSpaces(row.YMin.Text).empty()) {
            const float least = ParseNumber(row.YMin.Text);
            // With the range the entry keeps, the top must write in the
            // column too; a range kept from the graph is not known here, so
            // the least one counts.
            const float highest = kHighestScaleEnd - (rangeGiven ? range : kLeastScaleRange);
            // The minimum's ceiling is kHighestScaleEnd less the range, so the minimum plus the
            // range stays within kHighestScaleEnd.
            if (!(least >= kLowestScaleEnd && least <= highest))
                return RefusedScaleEntry{c, false, RangeMessage(text(kLowestScaleEnd), text(highest), row.Unit)};
        }
    }
    return std::nullopt;
}

// Returns true when any curve's visibility changed. Curves that are disabled or have no row are
// left as they are.
bool AssegnaValoriGrafico(BodeGraph& graph, const BodeGraphPreferences& dialog) {
    GraphSettings& s = graph.Settings();
    bool visibilityChanged = false;
    int firstVisible = -1;
    for (int c = 0; c < kGraphCurves; ++c) {
        GraphCurve& curve = graph.Curve(c);
        const PrefCurveRow& row = dialog.Rows[static_cast<unsigned>(c)];
        if (!curve.Enabled || !row.Exists) continue;
        if (curve.Visible != row.Shown.Value) visibilityChanged = true;
        curve.Visible = row.Shown.Value;
        if (curve.Visible && firstVisible < 0) firstVisible = c;
        curve.Smoothed = row.Smoothed.Value;
        curve.Permanent = row.Permanent.Value;
        curve.Caption = row.Caption.Text;
        curve.Color = row.Caption.ForeColor;
        const WidthEntry width = CheckLineWidth(row.Width.Text);
        // Unlike ChangeWidth, which clamps, an empty or out-of-range width falls back to 1 here.
        curve.Width = static_cast<std::int16_t>(width.width < 0 || width.corrected ? 1 : width.width);

        // An empty entry (a unit without scale lists, or a cleared entry)
        // keeps the curve's scale.
        const bool keepMin = curve.Autoscale && !row.YMin.Items.empty() && row.YMin.ListIndex == 0;
        if (!keepMin && !TrimSpaces(row.YMin.Text).empty()) {
            const float value = ParseNumber(row.YMin.Text);
            // A curve without EnableScale never takes a new minimum.
            if (value != curve.YMin && curve.EnableScale) curve.YMin = value;
        }
        if (!TrimSpaces(row.YRange.Text).empty()) {
            // A range of 0 would put the whole curve outside a scale that
            // still shows numbers: it is refused and the range stays.
            const float value = ParseNumber(row.YRange.Text);
            // A new range also sets the major step, e.g. a range of 100 gives 10.
            if (value != 0 && std::isfinite(value) && value != curve.YRange && curve.EnableScale) {
                curve.YRange = value;
                curve.YMaxStep = MajorStepForRange(value);
            }
        }
    }

    // The last option that is on wins; if none is on, option 0 is used.
    int option = 0;
    for (int i = 0; i < 3; ++i)
        if (dialog.OptGriglia[static_cast<unsigned>(i)]) option = i;
    // The title flag is passed as -1 for shown and 0 for hidden, the same form as TitleVisible
    // below.
    graph.ImpostaModiGrafico(static_cast<std::int16_t>(option), true, dialog.ChkScale.Value,
                             dialog.ChkTitolo.Value ? -1 : 0);
    graph.ImpostaTitolo(dialog.TxtTitle.Text);

    s.BackColor = dialog.LblColore[0].BackColor;
    s.GraphBackColor = dialog.LblColore[1].BackColor;
    s.GridFineColor = dialog.LblColore[2].BackColor;
    s.GridColor = dialog.LblColore[3].BackColor;
    s.TitleColor = dialog.LblColore[4].BackColor;

    // An entry without a number (no item chosen) leaves the axis and the
    // pen limits as they are.
    const double freqMin = ParseNumber(dialog.cmbFreqMin.Text);
    if (freqMin > 0 && freqMin != s.xMin) s.xMin = static_cast<float>(freqMin);
    const double freqRange = ParseNumber(dialog.cmbFreqRange.Text);
    if (freqRange > 0 && freqRange != s.xRange) s.xRange = static_cast<float>(freqRange);

    // Uses the axis just written, e.g. xMin 20 and xRange 3 give 20000. This becomes pen-up when
    // pen-up is disabled.
    const double axisMax = std::pow(10.0, static_cast<double>(s.xRange)) * s.xMin;
    const double penDown = ParseNumber(dialog.cmbPenDown.Text);
    // With pen-down disabled, pen-down follows the axis minimum; otherwise only a positive,
    // changed entry replaces it.
    if (!dialog.EnablePenDown()) s.PenDown = s.xMin;
    else if (penDown > 0 && penDown != graph.PenDown()) s.PenDown = static_cast<float>(penDown);
    const double penUp = ParseNumber(dialog.cmbPenUp.Text);
    if (!dialog.EnablePenUp()) s.PenUp = static_cast<float>(axisMax);
    else if (penUp > 0 && penUp != graph.PenUp()) s.PenUp = static_cast<float>(penUp);
    // The pen limits are rounded half to even to whole hertz before being applied.
    graph.ImpostaPenna(RoundHalfEvenToInt32(s.PenDown), RoundHalfEvenToInt32(s.PenUp));

    s.TitleVisible = dialog.ChkTitolo.Value ? -1 : 0;
    s.ScaleVisible = dialog.ChkScale.Value;
    s.GradientBackground = dialog.chkGradiente.Value;
    // A ListIndex of -1 or any other index leaves the smoothing unchanged.
    switch (dialog.cmbSmoothing.ListIndex) {
        case 0: s.Smoothing = 1; break;
        case 1: s.Smoothing = 3; break;
        case 2: s.Smoothing = 6; break;
        default: break;
    }
    // Scale 0 follows the first visible curve; when no curve is visible, it gets -1.
    if (s.ScaleCurveVisible[0] && graph.ScaleZeroFollowsCurves())
        s.ScaleCurve[0] = static_cast<std::int16_t>(firstVisible);

    // The listener is told only when visibility changed, and only after all settings are written.
    if (visibilityChanged)
        if (GraphListener* listener = graph.Listener()) listener->CurveVisibleChanged();
    return visibilityChanged;
}

}  // namespace zeph
