#pragma once
// The curve view of the driver program: the graph's curve assignment and
// set-up, the curves tab with its response and impedance panels (import,
// level and delay matching, joins, whole copy of an imported impedance), the
// join proposal of a click in the graph, and the redraw of the driver's
// computed curves, which re-applies the joins made since the last import.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "common/control_state.h"
#include "common/program_context.h"
#include "driver-editor/procedures/measured_curve_import.h"
#include "graph/model/graph_types.h"

namespace zeph {

class BodeGraph;
class clsLoudspeaker;

// Curves of the driver program's graph.
namespace kelvra_curve {
constexpr int DriverSpl = 0;
constexpr int DriverPhase = 1;
constexpr int DriverImpedance = 2;
constexpr int DriverImpedancePhase = 3;
constexpr int ImportedSpl = 4;
constexpr int ImportedSplPhase = 5;
constexpr int ImportedImpedance = 6;
constexpr int ImportedImpedancePhase = 7;
constexpr int OffAxisSpl = 12;
}  // namespace kelvra_curve

// Language strings used by the set-up.
namespace curve_view_text {
constexpr int Response = 65;
constexpr int ResponsePhase = 66;
constexpr int Impedance = 67;
constexpr int ImpedancePhase = 68;
constexpr int Imported = 79;
}  // namespace curve_view_text


// Sets the graph up: scales, colours, captions, side scales. The off-axis
// curve 12 only when the angle box is usable; its caption shows the angle.
void ImpostaGrafico(BodeGraph& graph, const std::function<std::string(int)>& languageString, bool angleBoxUsable,
                    const std::string& angleText);
// The curves' captions in the language of `languageString`.
void CaptionCurves(BodeGraph& graph, const std::function<std::string(int)>& languageString, bool angleBoxUsable,
                   const std::string& angleText);
// Caption of the off-axis curve: "<response> <angle>°".
std::string OffAxisCaption(const std::function<std::string(int)>& languageString, const std::string& angleText);

// What a click at grid point k proposes: the level and delay that, applied
// to curves 4 and 5, make them meet curves 0 and 1 where a join at f(k)
// takes place (k, or the nearest point of the imported curve's data),
// counting what is already applied. The boxes show them with 2 decimals.
struct JoinProposal {
    float FrequencyHz = 0;  // f(k)
    float LevelDb = 0;      // curve 0 minus curve 4
    float DelayMs = 0;      // from the phase difference of curves 1 and 5
    float DistanceMm = 0;   // 344 times the delay
};
JoinProposal ProposeJoin(const BodeGraph& graph, int k);

enum class PanelState { Idle, Imported, Joined };
// Who takes the angle box's text: Enter in it (always, waiting or not); a
// command, which stops when the box holds no angle; the focus leaving the
// box, which leaves a box that holds no angle waiting, without a word.
enum class AngleTaker { Enter, Command, Leaving };

class CurveView {
public:
    // The program's graph and current driver. `ctx` gives the dialogs,
    // messages and language strings.
    CurveView(ProgramContext& ctx, BodeGraph& graph, clsLoudspeaker& driver);

    // ---- Texts and states the window shows ----------------------------------
    std::string txtFileRispostaValue, txtFileImpedenzaValue;
    // The level, delay and join boxes: a box that still shows the text a
    // click wrote stands for the number it rounds (BoxNumber), so that the
    // curves meet, and join, at the clicked point.
    TextBoxState txtLivello, txtRitardo;
    std::string lblDistanzaValue;
    TextBoxState txtFrequenzaUnioneRisposta, txtFrequenzaUnioneImpedenza;
    bool chkUsaFaseImportata = false;
    // The angle box's text and whether it is visible and enabled (the window
    // keeps it so). The window reports each change of the text: typed by the
    // user (pasted, deleted, cut), it waits to be taken; written by the
    // program (a driver's angle, an angle clamped to 90), it is in force.
    std::string txtAngoloFuoriAsse = "30";
    bool AngleBoxUsable = true;
    void AngleTyped(const std::string& text);
    void AngleShown(const std::string& text);
    // The box shows a text that is not the angle in force: typed and not yet
    // taken, or refused and left in the box.
    bool AngleWaiting() const { return txtAngoloFuoriAsse != angleInForce_; }
    // The box's text was refused (it holds no angle) and is still shown.
    bool AngleRefused() const { return angleRefused_; }
    // Whether a command taking the waiting text (TakeAngle) would give the
    // driver shown another angle than it has: what Open, Save and Exit would
    // save of it.
    bool AngleWouldChangeDriver() const;
    // Esc: the box shows the angle in force again, and nothing waits.
    void TakeAngleBack();
    // Language strings: the angle box's caption, and what a refusal of its
    // text says ("%1" the box) to Enter and to a command that stopped.
    static constexpr int kAngleBoxString = 76, kNoAngleString = 100, kNoAngleCommandString = 101;
    // Paths of the last files chosen in the two import dialogs.
    std::string RispostaImportataFileName, ImpedenzaImportataFileName;

    PanelState ResponsePanel() const { return responsePanel_; }
    PanelState ImpedancePanel() const { return impedancePanel_; }
    // Enabled states of the panels' controls.
    bool ResponseControlsEnabled() const { return responsePanel_ == PanelState::Imported; }
    bool ImpedanceControlsEnabled() const { return impedancePanel_ == PanelState::Imported; }

    // Called after an import changed parameters of the driver (the
    // roll-off after a response, Le after an impedance), naming them: the
    // boxes that show them are written again.
    std::function<void(const std::vector<int>&)> DriverParametersChanged;
    // Called when the File menu's Save item is to be enabled.
    std::function<void()> EnableSave;
    // Called when the driver's curves changed: a curve was imported, or an
    // imported curve joined into the driver's.
    std::function<void()> CurvesChanged;

    // What the view shows and the graph's curves, kept while an editor
    // starts another driver, so that its Cancel can put them back.
    struct Kept;
    Kept Keep() const;
    void PutBack(const Kept& kept);

    // ---- Procedures ----------------------------------------------------------
    void ImpostaGrafico();
    // The redraw of the driver's computed curves: curves 0 to 3 (and 12 while
    // the angle box is usable) from the driver, the joins re-applied, the
    // graph told. A driver without a model (no resonance frequency) shows
    // none of them.
    void AggiornaCurveAltoparlante();
    // The driver changed to another one (opened, new, measured): the joins
    // made on the previous driver are forgotten, not re-applied.
    void ForgetJoins();

    bool ImportaRisposta();
    bool ImportaImpedenza();
    // The points of the last impedance file imported, as the file gives
    // them (empty before the first import).
    const std::vector<MeasuredPoint>& ImportedImpedancePoints() const { return importedImpedancePoints_; }
    // A click, press or drag in the graph at grid point cursorX.
    void MouseClick(int cursorX);
    void ApplicaLivello();
    void ApplicaRitardo();
    void UnioneRisposta();
    void UnioneImpedenza();
    void UsaImpedenzaImportata();
    // Takes the angle box's text for `taker`. Enter: while a driver is shown,
    // the box's angle (clamped to 0..90, which the box then shows) becomes
    // the driver's as a change, and curve 12 is drawn again there and
    // captioned with it. A command or the focus leaving take only a text
    // that waits, as Enter takes it, unless the driver shown already has that
    // angle (a calculation read the box). A box that holds no angle (empty,
    // or a separator alone) is refused: a message names the box (and, for a
    // command, says that it stopped), the text stays, waiting and marked, and
    // the result is false; leaving it says nothing and is no refusal.
    bool TakeAngle(AngleTaker taker);
    // The language changed: every curve caption again in the new language,
    // curve 12 still naming the angle it was drawn at. The caller redraws.
    void CaptionCurves();

private:
    // One operation on the driver's curves since the panel's last import.
    struct JoinStep {
        bool whole = false;       // a whole copy (impedance) instead of a splice
        float frequency = 0;      // join frequency of a splice
        bool wholePhase = false;  // response: imported phase taken whole
        GridCurve magnitude{};    // the imported curves as they were joined
        GridCurve phase{};
        DataRange range;          // the grid points of theirs that hold data
    };
    // A step over the imported curves as they are now: the magnitude and
    // phase curves' values and the magnitude's range of data.
    JoinStep ImportedStep(int magnitudeCurve, int phaseCurve) const;
    void ApplyStep(const JoinStep& step, int magnitudeCurve, int phaseCurve);
    // `curve` takes the imported values over the file's grid points and
    // keeps the values it shows beyond them.
    void TakeOverFilesRange(int curve, const GridCurve& imported, DataRange fileRange);
    void ApplyJoins();
    void OffAxisFromJoinedResponse();
    // The level and delay boxes and the distance show what the imported
    // curves carry: the level and delay applied last.
    void ShowLevelAndDelayUsed();

    ProgramContext& ctx_;
    BodeGraph& graph_;
    clsLoudspeaker& driver_;
    PanelState responsePanel_ = PanelState::Idle;
    PanelState impedancePanel_ = PanelState::Idle;
    std::vector<JoinStep> responseSteps_, impedanceSteps_;
    std::vector<MeasuredPoint> importedImpedancePoints_;
    // The angle curve 12's caption names.
    std::string offAxisAngleText_;
    // The angle box's text in force, and whether its text was refused.
    std::string angleInForce_ = "30";
    bool angleRefused_ = false;
    // Enter's taking of the box's text, once it holds an angle.
    void AngleEnter();
    // Says that the box holds no angle, naming it, and marks it refused.
    void RefuseAngle(AngleTaker taker);
    // The level and delay boxes as they stood when applied last, or when a
    // response import set them to 0: curves 4 and 5 carry those values.
    TextBoxState levelApplied_, delayApplied_;

public:
    struct Kept {
        std::string txtFileRispostaValue, txtFileImpedenzaValue;
        TextBoxState txtLivello, txtRitardo;
        std::string lblDistanzaValue;
        TextBoxState txtFrequenzaUnioneRisposta, txtFrequenzaUnioneImpedenza;
        bool chkUsaFaseImportata = false;
        std::string RispostaImportataFileName, ImpedenzaImportataFileName;
        PanelState responsePanel = PanelState::Idle, impedancePanel = PanelState::Idle;
        std::vector<JoinStep> responseSteps, impedanceSteps;
        std::vector<MeasuredPoint> importedImpedancePoints;
        std::vector<GraphCurve> curves;
        std::string offAxisAngleText;
    };
};

}  // namespace zeph
