#pragma once
// The logic of the driver configuration window as the simulation driver sees
// it: the arrangement list, the coil-wiring options, the caption and the two
// parameter columns (the single driver and the configured system).
#include <array>

#include "common/control_state.h"

namespace zeph {

struct Progetto;
class clsLoudspeaker;

// The menu-bar colour, which marks a configured value that differs from the
// single driver's; a configured value of 0 or less is dark red.
inline constexpr std::int32_t kColorMenuBar = 0x00E8A300;
inline constexpr std::int32_t kColorDarkRed = 0x000000CC;

class ConfigurationWindow {
public:
    bool Loaded = false;
    bool Visible = false;

    ComboBoxState cmbConfigurazione;  // single, two side by side, two isobaric, two voice coils
    OptionState optParallelo;
    OptionState optSerie;
    LabelState lblBobine;
    LabelState lblCaption;       // the driver name
    LabelState lblConfigurazione;

    // Parameters 9 to 22 (13 excepted) of the single driver and of the
    // configured system, by parameter number.
    std::array<TextBoxState, 23> txtValue;
    std::array<TextBoxState, 23> txtConfigValue;
    TextBoxState txtRa;
    TextBoxState txtMa;
    // imgConfig(Bobine + 2 Configurazione): the picture of the arrangement.
    int ConfigurationPicture = 0;

    ConfigurationWindow();

    // Selects one coil option (the other is cleared first).
    void SelectCoilOption(bool series);

    // The single driver: caption, parameters with 2 decimals, the coil option
    // (when the arrangement has two coils or drivers) and the arrangement.
    // `caption` is the window caption text (language string 36).
    void CaricaValoriAltoparlante(const clsLoudspeaker& projectSpeaker, const Progetto& project,
                                  const std::string& caption);
    // The configured system, coloured against the single-driver column.
    void CaricaValoriConfigurazione(const clsLoudspeaker& configuredSpeaker, const Progetto& project);
    // Ra and Ma with 2 decimals.
    void CaricaMaRa(const Progetto& project);
};

}  // namespace zeph
