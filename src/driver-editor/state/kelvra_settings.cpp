#include "driver-editor/state/kelvra_settings.h"

#include <cmath>
#include <limits>

#include "common/files.h"
#include "common/language_support.h"
#include "common/rounding.h"

namespace zeph {

namespace {

std::int32_t Twips(double value) {
    const double r = RoundHalfEven(value);
    if (r > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (r < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(r);
}

void Centre(PosizioneFinestra& r, const ScreenMetrics& s) {
    if (r.Left > 0 && r.Top > 0) return;
    r.Left = Twips((static_cast<double>(s.WidthTwips) - r.Width) / 2.0);
    r.Top = Twips((static_cast<double>(s.HeightTwips) - r.Height) / 2.0);
}

void SmallScreenRectangle(PosizioneFinestra& r, const ScreenMetrics& s) {
    // Both margins are counted with the horizontal factor.
    r.Left = Twips(3 * s.TwipsPerPixelX);
    r.Top = Twips(3 * s.TwipsPerPixelX);
    r.Width = Twips(s.WidthTwips - 6 * s.TwipsPerPixelX);
    r.Height = Twips(s.HeightTwips - 6 * s.TwipsPerPixelY);
}

}  // namespace

const std::vector<SettingDefault>& KelvraSettingDefaults() {
    using namespace kelvra_settings;
    using K = SettingKind;
    static const std::vector<SettingDefault> defaults = {
        {CaricaFileAvvio, Variant(true), K::Boolean},
        {WizardAvvio, Variant(false), K::Boolean},
        {Cloud, Variant(false), K::Boolean},
        {Aggiornamento, Variant(true), K::Boolean},
        {AutorePredefinito, Variant(std::string()), K::Text},
        {FileLingua, Variant(std::string()), K::Text},
        {Riservato6, Variant(true), K::Boolean},
        {MostraSuggerimenti, Variant(true), K::Boolean},
        {AggiornamentoAutomatico, Variant(false), K::Boolean},
    };
    return defaults;
}

void CaricaEnvironment(ProgramContext& ctx, SettingsFile& settings, LanguageSupport& language) {
    const bool existed = FileExists(settings.Path(), false);
    settings.CaricaEnvironment(ctx);  // a damaged file throws past the language
    if (!existed) return;
    const std::string file = settings.Environment[kelvra_settings::FileLingua].toText();
    if (!file.empty()) language.SetLanguage(file);
}

bool IsSmallScreen(const ScreenMetrics& screen) { return screen.WidthTwips <= 1024 * screen.TwipsPerPixelX; }

void FitPlacementOnRead(PosizioneFinestra& r, const ScreenMetrics& s) {
    if (IsSmallScreen(s)) {
        SmallScreenRectangle(r, s);
        r.WindowState = 2;
        return;
    }
    if (r.Width < 1) r.Width = Twips(1024 * s.TwipsPerPixelX);
    if (r.Height < 1) r.Height = Twips(768 * s.TwipsPerPixelY);
    if (r.Width > s.WidthTwips) r.Width = s.WidthTwips;
    if (r.Height > s.HeightTwips) r.Height = s.HeightTwips;
    Centre(r, s);
}

StartUpPlacement PlaceAtStartUp(PosizioneFinestra& r, const ScreenMetrics& s, const StartUpWindow& w) {
    if (IsSmallScreen(s)) {
        SmallScreenRectangle(r, s);
        // Placed in its normal state there, then maximised.
        return StartUpPlacement{r.Left, r.Top, r.Width, r.Height, 2};
    }
    // A window closed while minimised opens in its normal state: started
    // minimised, it would hide what the start shows over it (the open
    // dialog, the wizard, a message about the file named to it).
    if (r.WindowState == 1) r.WindowState = 0;
    if (r.Width <= 6000) r.Width = Twips(1024 * s.TwipsPerPixelX);
    if (r.Height <= 2000) r.Height = Twips(768 * s.TwipsPerPixelY);
    const double needed = static_cast<double>(w.PanelTop) + w.PanelHeight + 120;
    if (static_cast<double>(r.Height) - w.FrameHeight < needed) r.Height = Twips(w.FrameHeight + needed);
    Centre(r, s);
    return StartUpPlacement{r.Left, r.Top, r.Width, r.Height, r.WindowState};
}

void CaricaINIFile(ProgramContext& ctx, const std::string& path, KelvraPlacement& p, const ScreenMetrics& screen) {
    SetErrorContext(ctx, "CaricaINIFile", path);
    // A damaged file is told to the user and leaves the records as they were;
    // they are fitted to the screen either way.
    zeph::CaricaINIFile(ctx, path, {&p.PosizioneFinestraPrincipale, &p.PosizioneFinestraRiserva1,
                                    &p.PosizioneFinestraRiserva2});
    FitPlacementOnRead(p.PosizioneFinestraPrincipale, screen);
}

void SalvaINIFile(ProgramContext& ctx, const std::string& path, const KelvraPlacement& p) {
    zeph::SalvaINIFile(ctx, path, {&p.PosizioneFinestraPrincipale, &p.PosizioneFinestraRiserva1,
                                   &p.PosizioneFinestraRiserva2});
}

}  // namespace zeph
