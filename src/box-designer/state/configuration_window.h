#pragma once
// The logic of the driver configuration window: the arrangement list, the
// coil-wiring options, the added resistance and mass, the caption and the
// two parameter columns (the single driver and the configured system), the
// OK image, the driver buttons and the captions.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "common/control_state.h"
#include "data/loudspeaker.h"
#include "shared-windows/state/program_colours.h"

namespace zeph {

struct Progetto;
class clsLoudspeaker;

// A configured value that differs from the single driver's shows in
// kBoxDesignerBlue; one of 0 or less is dark red.
inline constexpr std::int32_t kColorDarkRed = 0x000000CC;

// One parameter row: the driver parameter it shows and its fixed label.
struct ConfigurationRow {
    int parameter;
    const char* label;
};
// The thirteen rows, top to bottom (parameter 13 has none).
inline constexpr std::array<ConfigurationRow, 13> kConfigurationRows = {{
    {9, "D (mm):"},
    {10, "Xmx (mm):"},
    {12, "Re (ohm):"},
    {11, "Fs (Hz):"},
    {22, "Le (mH):"},
    {14, "Mms (g):"},
    {15, "Vas (dm\xC2\xB3):"},
    {16, "Cms (mm/N):"},
    {17, "Qts:"},
    {19, "Qms:"},
    {18, "Qes:"},
    {20, kBxlCaption},
    {21, "dB SPL:"},
}};
inline constexpr const char* kLabelRa = "Ra (ohm):";
inline constexpr const char* kLabelMa = "Ma (g):";

// Language strings of the window.
namespace config_text {
inline constexpr int Sistema = 7;           // heading over Ra and Ma
inline constexpr int Parametri = 34;        // heading of the single-driver column
inline constexpr int Configurazione = 36;   // heading of the configured column and the list label
inline constexpr int TooltipRa = 38;
inline constexpr int TooltipMa = 39;
inline constexpr int FirstArrangement = 70;  // 70..73: the four arrangements
inline constexpr int Parallelo = 74;
inline constexpr int Serie = 75;
inline constexpr int Bobine = 76;
inline constexpr int Aggiorna = 201;
inline constexpr int TooltipBase = 210;     // + parameter number
}  // namespace config_text

// Pictures of the edit button.
inline constexpr const char* kConfigPictureGrayButton = "button-grey";
inline constexpr const char* kConfigPictureBlueButton = "button-blue";

// What a key typed into the added resistance or mass box does.
enum class AddedValueKey {
    Pass,      // the key goes into the box; the OK image turns red
    Paste,     // Ctrl+V: the clipboard is rewritten first, then the key goes on
    Enter,     // validate, store and run the OK
    Swallow,   // nothing happens
};
// Digits, ",", "-", Backspace (8), Ctrl+C (3) and Ctrl+X (24) pass, Ctrl+V
// (22) pastes, Enter (13) commits; every other character, "." and Esc
// included, is swallowed.
AddedValueKey ClassifyAddedValueKey(int keyAscii);
// The clipboard text a paste into a value box puts there first: the parsed
// number with two decimals.
std::string PasteText(const std::string& clipboardText);

class ConfigurationWindow {
public:
    // FinestraConfigurazioneAperta: the window is loaded.
    bool Loaded = false;
    bool Visible = false;
    // True while the window's load runs: the list and option handlers do nothing.
    bool Loading = false;
    int LayoutOrder = 1;

    ComboBoxState cmbConfigurazione;  // single, two side by side, two isobaric, two voice coils
    OptionState optParallelo;
    OptionState optSerie;
    std::string CaptionParallelo;
    std::string CaptionSerie;
    LabelState lblBobine;
    LabelState lblCaption;       // the driver name
    LabelState lblConfigurazione;
    LabelState lblAggiorna;
    LabelState lblCaptionParametri;
    LabelState lblCaptionConfigurazione1;
    LabelState lblCaptionSistema;

    // Parameters 9 to 22 (13 excepted) of the single driver and of the
    // configured system, by parameter number, with their tooltips.
    std::array<TextBoxState, 23> txtValue;
    std::array<TextBoxState, 23> txtConfigValue;
    std::array<std::string, 23> ParameterToolTip;
    TextBoxState txtRa;
    TextBoxState txtMa;
    std::string ToolTipRa;
    std::string ToolTipMa;
    // The added-value box that should hold the focus (after a refused value).
    enum class Field { None, Ra, Ma };
    Field FocusRequest = Field::None;

    // imgConfig(Bobine + 2 Configurazione): the picture of the arrangement.
    int ConfigurationPicture = 0;
    ImageState imgSpeaker;          // the arrangement picture; also starts an edit
    ImageState imgSpeakerButton;    // the edit button, enabled once a driver is loaded

    // Called after the window's state has been refreshed from the drivers and
    // the record, so that a widget showing it can mirror it. Optional.
    std::function<void()> StateChanged;

    ConfigurationWindow();

    // Selects one coil option (the other is cleared first).
    void SelectCoilOption(bool series);
    // Enables or disables both coil options and their label.
    void EnableCoilOptions(bool enabled);

    // The single driver: caption, parameters with 2 decimals, the record's
    // coil option (enabled when the arrangement has two coils or drivers,
    // else disabled on parallel) and the arrangement.
    // `caption` is the list label's text (language string 36), shown with its colon.
    void CaricaValoriAltoparlante(const clsLoudspeaker& projectSpeaker, const Progetto& project,
                                  const std::string& caption);
    // The configured system, coloured against the single-driver column.
    void CaricaValoriConfigurazione(const clsLoudspeaker& configuredSpeaker, const Progetto& project);
    // Ra and Ma with 2 decimals; nothing typed waits then (the OK image blue).
    void CaricaMaRa(const Progetto& project);
    // A project without a driver: no name, no arrangement and no driver
    // values in either column; the record's Ra and Ma.
    void ShowNoDriver(const Progetto& project);
    // Captions, tooltips and the arrangement list from the current language.
    // The list is filled again and nothing is selected in it.
    void InizializzaCaptions(const std::function<std::string(int)>& languageString);

    // Whether Ra or Ma shows a text that is not the value in force (typed,
    // pasted, deleted, or refused and left in the box): the OK image is red
    // then, blue once the boxes hold the project's values again (taken, or
    // written over from the project).
    bool OkPending() const;

    void NotifyChanged() const {
        if (StateChanged) StateChanged();
    }

private:
    // The single driver's values the driver column shows, at full precision:
    // the configured column is marked where it differs from them.
    std::array<double, 23> driverValues_{};
};

}  // namespace zeph
