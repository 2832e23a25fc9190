#include "driver-editor/procedures/curve_view.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "common/model_constants.h"
#include "common/numbers.h"
#include "common/rounding.h"
#include "data/loudspeaker.h"
#include "driver-editor/procedures/driver_curves_in_graph.h"
#include "graph/model/bode_graph.h"

namespace zeph {

namespace {

constexpr std::int32_t Rgb(int r, int g, int b) { return r + g * 256 + b * 65536; }

struct CurveLayout {
    int curve;
    const char* unit;
    float yMin, yRange, minStep, maxStep;
    std::int32_t color;
    bool visible;
    int caption;       // language string
    bool imported;     // caption followed by " " and the word for imported
    bool scaleChange;  // the properties dialog may change the scale
};

constexpr CurveLayout kLayout[] = {
    {kelvra_curve::DriverSpl, "dB", 60, 50, 1, 5, Rgb(204, 0, 0), true, curve_view_text::Response, false, false},
    {kelvra_curve::DriverPhase, "deg", -180, 360, 5, 45, Rgb(51, 51, 51), false, curve_view_text::ResponsePhase, false,
     true},
    {kelvra_curve::DriverImpedance, "ohm", 0, 50, 1, 5, Rgb(0, 0, 221), true, curve_view_text::Impedance, false, true},
    {kelvra_curve::DriverImpedancePhase, "deg", -180, 360, 5, 45, Rgb(0, 102, 0), true, curve_view_text::ImpedancePhase,
     false, false},
    {kelvra_curve::ImportedSpl, "dB", 60, 50, 1, 5, Rgb(255, 0, 0), true, curve_view_text::Response, true, false},
    {kelvra_curve::ImportedSplPhase, "deg", -180, 360, 5, 45, Rgb(255, 0, 255), true, curve_view_text::ResponsePhase,
     true, true},
    // Drawn on the computed impedance's scale, the ohm scale the graph shows.
    {kelvra_curve::ImportedImpedance, "ohm", 0, 50, 1, 5, Rgb(0, 0, 255), true, curve_view_text::Impedance, true,
     false},
    {kelvra_curve::ImportedImpedancePhase, "deg", -180, 360, 5, 45, Rgb(0, 255, 0), false,
     curve_view_text::ImpedancePhase, true, false},
};

void SetUpCurve(BodeGraph& graph, int curve, const char* unit, float yMin, float yRange, float minStep,
                float maxStep, std::int32_t color, bool visible) {
    graph.CurveSet(curve, unit, 0, Variant(false), yMin, yRange, minStep, maxStep, std::string(), color, 0);
    graph.CurveWidth(curve, 1);
    graph.CurveVisible(curve, visible);
}

}  // namespace

std::string OffAxisCaption(const std::function<std::string(int)>& languageString, const std::string& angleText) {
    return languageString(curve_view_text::Response) + " " + FormatSingle(ParseNumber(angleText), 0) + "\xC2\xB0";
}

void CaptionCurves(BodeGraph& graph, const std::function<std::string(int)>& languageString, bool angleBoxUsable,
                   const std::string& angleText) {
    for (const CurveLayout& c : kLayout) {
        std::string caption = languageString(c.caption);
        if (c.imported) caption += " " + languageString(curve_view_text::Imported);
        graph.CurveCaption(c.curve, caption);
    }
    if (angleBoxUsable) graph.CurveCaption(kelvra_curve::OffAxisSpl, OffAxisCaption(languageString, angleText));
}

void ImpostaGrafico(BodeGraph& graph, const std::function<std::string(int)>& languageString, bool angleBoxUsable,
                    const std::string& angleText) {
    graph.EnableScaleChange(true);
    graph.TitleColor(Rgb(0, 0, 221));
    for (const CurveLayout& c : kLayout) {
        SetUpCurve(graph, c.curve, c.unit, c.yMin, c.yRange, c.minStep, c.maxStep, c.color, c.visible);
        if (c.scaleChange) graph.EnableCurveScale(c.curve, true);
    }
    if (angleBoxUsable) SetUpCurve(graph, kelvra_curve::OffAxisSpl, "dB", 60, 50, 1, 5, Rgb(170, 0, 170), true);
    // The imported impedance is read off the shown ohm scale, also after the
    // properties dialog changed it.
    graph.CurveScaleFollows(kelvra_curve::ImportedImpedance, kelvra_curve::DriverImpedance);
    CaptionCurves(graph, languageString, angleBoxUsable, angleText);
    graph.PrintTitle("");
    graph.ScaleCurve(0, kelvra_curve::DriverSpl);
    graph.ScaleCurve(1, kelvra_curve::DriverImpedancePhase);
    graph.ScaleCurve(2, kelvra_curve::DriverImpedance);
    for (int s = 0; s < 3; ++s) graph.ScaleCurveVisible(s, true);
    graph.CurvesChanged(true);
}

JoinProposal ProposeJoin(const BodeGraph& graph, int k) {
    k = std::clamp(k, 0, kGridLast);
    const float f = graph.Frequency(k);
    // The curves are matched where a join at f takes place: at k, or at the
    // nearest end of the file's frequencies for a click beyond them. The
    // zeros there are no measurement: a level of the whole response (85 dB)
    // and a delay from a phase of 0 were proposed.
    const GraphCurve& imported = graph.Curve(kelvra_curve::ImportedSpl);
    const int m = imported.DataFirst <= imported.DataLast ? std::clamp<int>(k, imported.DataFirst, imported.DataLast) : k;
    const float fm = graph.Frequency(m);
    const float c0 = graph.Curves(kelvra_curve::DriverSpl, m);
    const float c1 = graph.Curves(kelvra_curve::DriverPhase, m);
    const float c4 = graph.Curves(kelvra_curve::ImportedSpl, m);
    const float c5 = graph.Curves(kelvra_curve::ImportedSplPhase, m);
    // Single precision throughout, as the boxes show it. The level and the
    // delay already applied to curves 4 and 5 are part of the proposal, so
    // that the boxes always state the whole shift and applying a proposal
    // makes the curves meet at the point, whatever was applied before.
    const float level = c0 - c4 + graph.ValueReference(kelvra_curve::ImportedSpl);
    const float delay =
        (c1 - c5) * -1000.0f / fm / 360.0f + graph.DelayReference(kelvra_curve::ImportedSplPhase) * 1000.0f;
    const float distance = constants::kSpeedOfSound * delay;
    return JoinProposal{f, level, delay, distance};
}

CurveView::CurveView(ProgramContext& ctx, BodeGraph& graph, clsLoudspeaker& driver)
    : ctx_(ctx), graph_(graph), driver_(driver) {}

void CurveView::ImpostaGrafico() {
    offAxisAngleText_ = txtAngoloFuoriAsse;
    zeph::ImpostaGrafico(graph_, ctx_.LanguageString, AngleBoxUsable, offAxisAngleText_);
}

void CurveView::AngleTyped(const std::string& text) {
    txtAngoloFuoriAsse = text;
    angleRefused_ = false;
}

void CurveView::AngleShown(const std::string& text) {
    txtAngoloFuoriAsse = angleInForce_ = text;
    angleRefused_ = false;
}

namespace {

bool HoldsAngle(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The angle a text gives the driver: whole degrees, as the box shows it.
float WholeAngle(const std::string& text) {
    return static_cast<float>(RoundHalfEven(std::clamp(ParseNumber(text), 0.0f, 90.0f)));
}

}  // namespace

bool CurveView::AngleWouldChangeDriver() const {
    if (!AngleBoxUsable || !AngleWaiting() || !HoldsAngle(txtAngoloFuoriAsse)) return false;
    // Without a driver's curve only the caption takes the angle.
    if (!graph_.CurveEnabled(kelvra_curve::OffAxisSpl)) return false;
    return driver_.Parameter(parameter::OffAxisAngle).isEmpty() ||
           driver_.ParameterSingle(parameter::OffAxisAngle) != WholeAngle(txtAngoloFuoriAsse);
}

void CurveView::TakeAngleBack() {
    txtAngoloFuoriAsse = angleInForce_;
    angleRefused_ = false;
}

bool CurveView::TakeAngle(AngleTaker taker) {
    if (!AngleBoxUsable) return true;
    if (taker != AngleTaker::Enter && !AngleWaiting()) return true;
    const bool holdsAngle = HoldsAngle(txtAngoloFuoriAsse);
    if (!holdsAngle) {
        if (taker == AngleTaker::Leaving) return true;
        RefuseAngle(taker);
        return false;
    }
    // A calculation, or the editor's Ok, read the box into the driver shown.
    if (taker != AngleTaker::Enter && graph_.CurveEnabled(kelvra_curve::OffAxisSpl) &&
        ParseNumber(txtAngoloFuoriAsse) == driver_.ParameterSingle(parameter::OffAxisAngle) &&
        !driver_.Parameter(parameter::OffAxisAngle).isEmpty()) {
        angleInForce_ = txtAngoloFuoriAsse;
        return true;
    }
    AngleEnter();
    angleInForce_ = txtAngoloFuoriAsse;
    angleRefused_ = false;
    return true;
}

void CurveView::RefuseAngle(AngleTaker taker) {
    angleRefused_ = true;
    const bool command = taker == AngleTaker::Command;
    const std::string box = LanguageTextOr(ctx_, kAngleBoxString, "Off-axis angle");
    const std::string text =
        command ? LanguageTextOr(ctx_, kNoAngleCommandString,
                                 "%1: the box holds no angle, so the command was stopped there. Type an angle from "
                                 "0 to 90 degrees, then try again.",
                                 {box})
                : LanguageTextOr(ctx_, kNoAngleString,
                                 "%1: the box holds no angle. Type an angle from 0 to 90 degrees, then press Enter.",
                                 {box});
    ctx_.Ui->ShowMessage(text, MessageIcon::Exclamation);
}

void CurveView::AngleEnter() {
    // A driver on screen is drawn again at the typed angle, and keeps it: the
    // angle drawn is the one its file is saved with. Without one, only the
    // caption names the angle its curve will be drawn at.
    if (!graph_.CurveEnabled(kelvra_curve::OffAxisSpl)) {
        offAxisAngleText_ = txtAngoloFuoriAsse;
        graph_.CurveCaption(kelvra_curve::OffAxisSpl, OffAxisCaption(ctx_.LanguageString, offAxisAngleText_));
        return;
    }
    // Drawn at whole degrees, as the box shows it.
    const float angle = WholeAngle(txtAngoloFuoriAsse);
    txtAngoloFuoriAsse = FormatSingle(angle, 0);
    offAxisAngleText_ = txtAngoloFuoriAsse;
    const bool changed = driver_.ParameterSingle(parameter::OffAxisAngle) != angle ||
                         driver_.Parameter(parameter::OffAxisAngle).isEmpty();
    driver_.SetParameter(parameter::OffAxisAngle, Variant(angle));
    // The off-axis level is taken from the model's response: the response
    // and its phase as shown (joined or not) are put back afterwards.
    const GridCurve response = ReadGraphCurve(graph_, kelvra_curve::DriverSpl);
    const GridCurve phase = ReadGraphCurve(graph_, kelvra_curve::DriverPhase);
    const DataRange responseRange = CurveRange(graph_, kelvra_curve::DriverSpl);
    const DataRange phaseRange = CurveRange(graph_, kelvra_curve::DriverPhase);
    ComputesResponseInGraph(driver_, graph_, kelvra_curve::DriverSpl, kelvra_curve::DriverPhase,
                            kelvra_curve::OffAxisSpl);
    WriteGraphCurve(graph_, kelvra_curve::DriverSpl, response);
    WriteGraphCurve(graph_, kelvra_curve::DriverPhase, phase);
    SetCurveRange(graph_, kelvra_curve::DriverSpl, responseRange);
    SetCurveRange(graph_, kelvra_curve::DriverPhase, phaseRange);
    // A joined response is what the off-axis level of the saved driver
    // follows.
    if (driver_.ParameterSingle(parameter::FJoinResponse) > 0 && !responseSteps_.empty()) OffAxisFromJoinedResponse();
    graph_.CurveCaption(kelvra_curve::OffAxisSpl, OffAxisCaption(ctx_.LanguageString, offAxisAngleText_));
    graph_.CurvesChanged(true);
    if (changed && CurvesChanged) CurvesChanged();
}

void CurveView::CaptionCurves() {
    zeph::CaptionCurves(graph_, ctx_.LanguageString, AngleBoxUsable, offAxisAngleText_);
}

void CurveView::AggiornaCurveAltoparlante() {
    // Without a driver model (none opened or entered yet: no resonance) there
    // are no computed curves to show; zeros would read as 0 dB and 0 ohm, and
    // the off-axis caption would name an angle no curve was drawn at.
    if (!(driver_.ParameterSingle(parameter::Fs) > 0)) {
        for (int c = kelvra_curve::DriverSpl; c <= kelvra_curve::DriverImpedancePhase; ++c)
            graph_.CurveEnabled(c, false);
        graph_.CurveEnabled(kelvra_curve::OffAxisSpl, false);
        graph_.CurvesChanged(true);
        return;
    }
    const bool usable = AngleBoxUsable;
    ComputesCurvesInGraph(driver_, graph_, kelvra_curve::DriverSpl, kelvra_curve::DriverImpedance,
                          usable ? kelvra_curve::OffAxisSpl : -1);
    for (int c = kelvra_curve::DriverSpl; c <= kelvra_curve::DriverImpedancePhase; ++c) graph_.CurveEnabled(c, true);
    graph_.CurveEnabled(kelvra_curve::OffAxisSpl, usable);
    // The caption names the angle the curve was just drawn at.
    if (usable) {
        offAxisAngleText_ = FormatSingle(driver_.ParameterSingle(parameter::OffAxisAngle), 0);
        graph_.CurveCaption(kelvra_curve::OffAxisSpl, OffAxisCaption(ctx_.LanguageString, offAxisAngleText_));
    }
    ApplyJoins();
    graph_.CurvesChanged(true);
}

void CurveView::ForgetJoins() {
    responseSteps_.clear();
    impedanceSteps_.clear();
}

void CurveView::ApplyStep(const JoinStep& step, int magnitudeCurve, int phaseCurve) {
    if (step.whole) {
        // The imported curves over the file's frequencies; beyond them the
        // curves shown stay, as the saved driver keeps its model there.
        TakeOverFilesRange(magnitudeCurve, step.magnitude, step.range);
        TakeOverFilesRange(phaseCurve, step.phase, step.range);
    } else {
        const int k = JoinPoint(step.frequency);
        GridCurve magnitude = ReadGraphCurve(graph_, magnitudeCurve);
        JoinValues(k, magnitude, step.magnitude, step.range, magnitude);
        WriteGraphCurve(graph_, magnitudeCurve, magnitude);
        SetCurveRange(graph_, magnitudeCurve, JoinRange(k, CurveRange(graph_, magnitudeCurve), step.range));
        if (step.wholePhase) {
            // The imported phase as it is over the file's frequencies; beyond
            // them the phase stays the one shown, as the saved driver stores
            // it and draws it when opened again (it left a gap on screen
            // while the reopened driver drew its model there).
            TakeOverFilesRange(phaseCurve, step.phase, step.range);
        } else {
            GridCurve phase = ReadGraphCurve(graph_, phaseCurve);
            JoinValues(k, phase, step.phase, step.range, phase);
            WriteGraphCurve(graph_, phaseCurve, phase);
            SetCurveRange(graph_, phaseCurve, JoinRange(k, CurveRange(graph_, phaseCurve), step.range));
        }
    }
    for (int c : {magnitudeCurve, phaseCurve}) {
        graph_.CurveEnabled(c, true);
        if (!step.whole) graph_.CurveVisible(c, true);
    }
}

void CurveView::TakeOverFilesRange(int curve, const GridCurve& imported, DataRange fileRange) {
    GridCurve shown = ReadGraphCurve(graph_, curve);
    DataRange range = CurveRange(graph_, curve);
    const DataRange file{std::max(fileRange.first, 0), std::min(fileRange.last, kGridLast)};
    if (file.first <= file.last) {
        for (int i = file.first; i <= file.last; ++i)
            shown[static_cast<std::size_t>(i)] = imported[static_cast<std::size_t>(i)];
        range = range.first <= range.last
                    ? DataRange{std::min(range.first, file.first), std::max(range.last, file.last)}
                    : file;
    }
    WriteGraphCurve(graph_, curve, shown);
    SetCurveRange(graph_, curve, range);
}

void CurveView::OffAxisFromJoinedResponse() {
    // The off-axis curve follows the joined response, as the driver saved
    // with it draws it when opened again; from the bare model it changed at
    // the reopen.
    if (AngleBoxUsable) ComputesOffAxisInGraph(driver_, graph_, kelvra_curve::DriverSpl, kelvra_curve::OffAxisSpl);
}

void CurveView::ApplyJoins() {
    if (driver_.ParameterSingle(parameter::FJoinResponse) > 0 && !responseSteps_.empty()) {
        for (const JoinStep& step : responseSteps_) ApplyStep(step, kelvra_curve::DriverSpl, kelvra_curve::DriverPhase);
        OffAxisFromJoinedResponse();
    }
    if (driver_.ParameterSingle(parameter::FJoinImpedance) > 0)
        for (const JoinStep& step : impedanceSteps_)
            ApplyStep(step, kelvra_curve::DriverImpedance, kelvra_curve::DriverImpedancePhase);
}

bool CurveView::ImportaRisposta() {
    auto redraw = [this] {
        // The new curves start unshifted: their references and the boxes say 0.
        graph_.ResetReference(kelvra_curve::ImportedSpl);
        graph_.ResetReference(kelvra_curve::ImportedSplPhase);
        WriteNumber(txtLivello, 0.0f, 2);
        WriteNumber(txtRitardo, 0.0f, 2);
        lblDistanzaValue = FormatSingle(0.0f, 2);
        levelApplied_ = txtLivello;
        delayApplied_ = txtRitardo;
        // A response join made before splices curves that are now replaced.
        if (!responseSteps_.empty()) {
            responseSteps_.clear();
            driver_.SetParameter(parameter::FJoinResponse, Variant(0.0f));
        }
        AggiornaCurveAltoparlante();
    };
    if (!zeph::ImportaRisposta(ctx_, RispostaImportataFileName, graph_, kelvra_curve::ImportedSpl,
                               kelvra_curve::ImportedSplPhase, driver_, redraw))
        return false;
    txtFileRispostaValue = RispostaImportataFileName;
    responsePanel_ = PanelState::Imported;
    if (DriverParametersChanged) DriverParametersChanged({parameter::Fa, parameter::Qa, parameter::Slope});
    if (CurvesChanged) CurvesChanged();
    return true;
}

bool CurveView::ImportaImpedenza() {
    auto redraw = [this] {
        if (!impedanceSteps_.empty()) {
            impedanceSteps_.clear();
            driver_.SetParameter(parameter::FJoinImpedance, Variant(0.0f));
        }
        AggiornaCurveAltoparlante();
    };
    if (!zeph::ImportaImpedenza(ctx_, ImpedenzaImportataFileName, graph_, kelvra_curve::ImportedImpedance,
                                kelvra_curve::ImportedImpedancePhase, driver_, redraw, &importedImpedancePoints_))
        return false;
    txtFileImpedenzaValue = ImpedenzaImportataFileName;
    impedancePanel_ = PanelState::Imported;
    if (DriverParametersChanged) DriverParametersChanged({parameter::Le});
    if (EnableSave) EnableSave();
    if (CurvesChanged) CurvesChanged();
    return true;
}

void CurveView::MouseClick(int cursorX) {
    if (cursorX < 0 || cursorX > kGridLast) return;
    if (ResponseControlsEnabled()) {
        const JoinProposal proposal = ProposeJoin(graph_, cursorX);
        WriteNumber(txtFrequenzaUnioneRisposta, proposal.FrequencyHz, 2);
        WriteNumber(txtLivello, proposal.LevelDb, 2);
        WriteNumber(txtRitardo, proposal.DelayMs, 2);
        lblDistanzaValue = FormatSingle(proposal.DistanceMm, 2);
    }
    if (ImpedanceControlsEnabled()) WriteNumber(txtFrequenzaUnioneImpedenza, graph_.Frequency(cursorX), 2);
}

void CurveView::ApplicaLivello() {
    if (!ResponseControlsEnabled()) return;
    graph_.ChangeValue(kelvra_curve::ImportedSpl, BoxNumber(txtLivello));
    graph_.CurvesChanged(true);
    levelApplied_ = txtLivello;
}

void CurveView::ApplicaRitardo() {
    if (!ResponseControlsEnabled()) return;
    const float delay = BoxNumber(txtRitardo);
    graph_.ChangeDelay(kelvra_curve::ImportedSplPhase, delay / 1000.0f);
    graph_.CurvesChanged(true);
    lblDistanzaValue = FormatSingle(delay * constants::kSpeedOfSound, 2);
    delayApplied_ = txtRitardo;
}

namespace {

// `box` shows the value it held when it was applied last (`applied`).
void ShowApplied(TextBoxState& box, const TextBoxState& applied) {
    box.Text = applied.Text;
    box.Written = applied.Written;
    box.WrittenNumber = applied.WrittenNumber;
    box.WrittenText = applied.WrittenText;
}

}  // namespace

void CurveView::ShowLevelAndDelayUsed() {
    ShowApplied(txtLivello, levelApplied_);
    ShowApplied(txtRitardo, delayApplied_);
    lblDistanzaValue = FormatSingle(BoxNumber(txtRitardo) * constants::kSpeedOfSound, 2);
}

CurveView::JoinStep CurveView::ImportedStep(int magnitudeCurve, int phaseCurve) const {
    JoinStep step;
    step.magnitude = ReadGraphCurve(graph_, magnitudeCurve);
    step.phase = ReadGraphCurve(graph_, phaseCurve);
    step.range = CurveRange(graph_, magnitudeCurve);
    return step;
}

void CurveView::UnioneRisposta() {
    if (!ResponseControlsEnabled()) return;
    const float f = BoxNumber(txtFrequenzaUnioneRisposta);
    if (!(f > 0)) return;
    JoinStep step = ImportedStep(kelvra_curve::ImportedSpl, kelvra_curve::ImportedSplPhase);
    step.frequency = f;
    step.wholePhase = chkUsaFaseImportata;
    ApplyStep(step, kelvra_curve::DriverSpl, kelvra_curve::DriverPhase);
    OffAxisFromJoinedResponse();
    responseSteps_.assign(1, step);
    chkUsaFaseImportata = false;
    // The join took the imported curves as they stand: the boxes, greyed
    // from now on, show the level and delay it used, not a value typed and
    // never applied.
    ShowLevelAndDelayUsed();
    graph_.CurveEnabled(kelvra_curve::ImportedSpl, false);
    graph_.CurveEnabled(kelvra_curve::ImportedSplPhase, false);
    graph_.CurvesChanged(true);
    driver_.SetParameter(parameter::FJoinResponse, Variant(f));
    responsePanel_ = PanelState::Joined;
    if (EnableSave) EnableSave();
    if (CurvesChanged) CurvesChanged();
}

void CurveView::UnioneImpedenza() {
    if (!ImpedanceControlsEnabled()) return;
    const float f = BoxNumber(txtFrequenzaUnioneImpedenza);
    if (!(f > 0)) return;
    JoinStep step = ImportedStep(kelvra_curve::ImportedImpedance, kelvra_curve::ImportedImpedancePhase);
    step.frequency = f;
    ApplyStep(step, kelvra_curve::DriverImpedance, kelvra_curve::DriverImpedancePhase);
    impedanceSteps_.push_back(step);
    graph_.CurveEnabled(kelvra_curve::ImportedImpedance, false);
    graph_.CurveEnabled(kelvra_curve::ImportedImpedancePhase, false);
    graph_.CurvesChanged(true);
    driver_.SetParameter(parameter::FJoinImpedance, Variant(f));
    impedancePanel_ = PanelState::Joined;
    if (CurvesChanged) CurvesChanged();
}

void CurveView::UsaImpedenzaImportata() {
    if (!ImpedanceControlsEnabled()) return;
    JoinStep step = ImportedStep(kelvra_curve::ImportedImpedance, kelvra_curve::ImportedImpedancePhase);
    step.whole = true;
    // Drawn as the saved driver keeps it and draws it when opened again: the
    // file's impedance over its frequencies, the model's beyond them.
    ApplyStep(step, kelvra_curve::DriverImpedance, kelvra_curve::DriverImpedancePhase);
    impedanceSteps_.push_back(step);

    // The join frequency becomes that of the impedance minimum above resonance.
    const double fs = RoundHalfEven(driver_.ParameterSingle(parameter::Fs));
    const auto fsWhole = static_cast<std::int32_t>(
        std::clamp(fs, double(std::numeric_limits<std::int32_t>::min()), double(std::numeric_limits<std::int32_t>::max())));
    const int k0 = graph_.FrequencyIndex(fsWhole);
    float lowest = std::numeric_limits<float>::max();
    int index = 0;
    // Only the file's own points count: beyond its frequencies lies the
    // model, or nothing.
    for (int i = std::max(k0 + 1, 0); i <= kGridLast; ++i) {
        if (i < step.range.first || i > step.range.last) continue;
        const float v = graph_.Curves(kelvra_curve::DriverImpedance, i);
        if (v < lowest) {
            lowest = v;
            index = i;
        }
    }
    driver_.SetParameter(parameter::FJoinImpedance, Variant(graph_.Frequency(index)));
    graph_.CurvesChanged(true);
    if (CurvesChanged) CurvesChanged();
}

CurveView::Kept CurveView::Keep() const {
    Kept k{txtFileRispostaValue, txtFileImpedenzaValue, txtLivello, txtRitardo, lblDistanzaValue,
           txtFrequenzaUnioneRisposta, txtFrequenzaUnioneImpedenza, chkUsaFaseImportata,
           RispostaImportataFileName, ImpedenzaImportataFileName, responsePanel_, impedancePanel_,
           responseSteps_, impedanceSteps_, importedImpedancePoints_, {}, offAxisAngleText_};
    for (int c = 0; c <= kGraphLastCurve; ++c) k.curves.push_back(graph_.Curve(c));
    return k;
}

void CurveView::PutBack(const Kept& k) {
    txtFileRispostaValue = k.txtFileRispostaValue;
    txtFileImpedenzaValue = k.txtFileImpedenzaValue;
    txtLivello = k.txtLivello;
    txtRitardo = k.txtRitardo;
    lblDistanzaValue = k.lblDistanzaValue;
    txtFrequenzaUnioneRisposta = k.txtFrequenzaUnioneRisposta;
    txtFrequenzaUnioneImpedenza = k.txtFrequenzaUnioneImpedenza;
    chkUsaFaseImportata = k.chkUsaFaseImportata;
    RispostaImportataFileName = k.RispostaImportataFileName;
    ImpedenzaImportataFileName = k.ImpedenzaImportataFileName;
    responsePanel_ = k.responsePanel;
    impedancePanel_ = k.impedancePanel;
    responseSteps_ = k.responseSteps;
    impedanceSteps_ = k.impedanceSteps;
    importedImpedancePoints_ = k.importedImpedancePoints;
    offAxisAngleText_ = k.offAxisAngleText;
    for (int c = 0; c <= kGraphLastCurve && c < static_cast<int>(k.curves.size()); ++c)
        graph_.Curve(c) = k.curves[static_cast<std::size_t>(c)];
    graph_.CurvesChanged(true);
}

}  // namespace zeph
