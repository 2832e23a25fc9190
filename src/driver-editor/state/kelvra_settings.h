#pragma once
// The driver program's settings items, its three-record window-placement
// file and the rules that fit its main window to the screen.
#include <cstdint>
#include <string>
#include <vector>

#include "common/program_context.h"
#include "common/settings_file.h"
#include "common/window_placement.h"

namespace zeph {

class LanguageSupport;

// Items of the driver program's settings (items 9 to 50 have no meaning
// here and are written back as they were read).
namespace kelvra_settings {
inline constexpr int CaricaFileAvvio = 0;          // at start, show the open-driver dialog
inline constexpr int WizardAvvio = 1;              // at start, begin a new driver (tested first)
inline constexpr int Cloud = 2;                    // the cloud option of the preferences
inline constexpr int Aggiornamento = 3;            // look for a newer version at start
inline constexpr int AutorePredefinito = 4;        // author of a new driver
inline constexpr int FileLingua = 5;               // language file in use; "" = the system language
inline constexpr int Riservato6 = 6;               // read by nothing
inline constexpr int MostraSuggerimenti = 7;       // show the help pane
inline constexpr int AggiornamentoAutomatico = 8;  // open a newer version's download page without asking
// The items the preferences dialog edits.
inline constexpr int kPreferenceItems[] = {CaricaFileAvvio, WizardAvvio, Cloud, Aggiornamento, MostraSuggerimenti,
                                           AggiornamentoAutomatico};
}  // namespace kelvra_settings

// The driver program's defaults of items 0 to 8.
const std::vector<SettingDefault>& KelvraSettingDefaults();

// Reads the settings file (see SettingsFile::CaricaEnvironment) and, when it
// was read and item 5 names a language file, makes that language current.
void CaricaEnvironment(ProgramContext& ctx, SettingsFile& settings, LanguageSupport& language);

// The three placement records: the main window's, then two kept unchanged.
struct KelvraPlacement {
    PosizioneFinestra PosizioneFinestraPrincipale;
    PosizioneFinestra PosizioneFinestraRiserva1;
    PosizioneFinestra PosizioneFinestraRiserva2;
};

// The screen in twips and its twips per pixel in each direction.
struct ScreenMetrics {
    std::int32_t WidthTwips = 0;
    std::int32_t HeightTwips = 0;
    double TwipsPerPixelX = 15;
    double TwipsPerPixelY = 15;
};

// A screen at most 1024 pixels wide.
bool IsSmallScreen(const ScreenMetrics& screen);

// The fit applied to the main window's record when the file is read.
void FitPlacementOnRead(PosizioneFinestra& record, const ScreenMetrics& screen);

// What start-up needs to know of the main window to place it.
struct StartUpWindow {
    std::int32_t FrameHeight = 0;  // outer height less inner height, twips
    std::int32_t PanelTop = 0;     // top of the input panel, twips
    std::int32_t PanelHeight = 0;  // height of the input panel, twips
};

// Where start-up puts the main window: its normal-state rectangle and its
// state, normal or maximised (a window closed minimised opens normal). The
// record is updated as the rules say.
struct StartUpPlacement {
    std::int32_t Left = 0, Top = 0, Width = 0, Height = 0;
    std::int16_t WindowState = 0;
};
StartUpPlacement PlaceAtStartUp(PosizioneFinestra& record, const ScreenMetrics& screen, const StartUpWindow& window);

// Reads the placement file into the three records and fits the first one to
// the screen. A failure while reading passes to the caller
// (PlacementFileError) while ctx.GestioneErrori is set, without the fit;
// otherwise the fit still runs.
void CaricaINIFile(ProgramContext& ctx, const std::string& path, KelvraPlacement& placement,
                   const ScreenMetrics& screen);
// Writes the three records.
void SalvaINIFile(ProgramContext& ctx, const std::string& path, const KelvraPlacement& placement);

}  // namespace zeph
