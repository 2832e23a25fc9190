#pragma once
// The settings file: 51 values, one a line, named after the product with the
// extension ".env", in the program's data folder. Each value keeps the kind
// its written form shows (Boolean, whole number, number, text or empty).
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/program_context.h"
#include "common/variant.h"

namespace zeph {

class SettingsFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr int kSettingsCount = 51;

// Which numbers a settings item may hold.
enum class SettingRange { Any, NotBelowZero, AboveZero };

// A settings item with the value it takes when the file does not give one,
// and, for a number, the values it may take.
struct SettingDefault {
    int index;
    Variant value;
    SettingRange range = SettingRange::Any;
};

// Items of the box designer's settings.
namespace tundo_settings {
inline constexpr int CaricaFileAvvio = 0;          // at start-up, show the open dialog
inline constexpr int CaricaUltimoProgetto = 1;     // open the last project at start-up, store it at exit
inline constexpr int WizardAvvio = 2;              // at start-up, begin a new project
inline constexpr int Cloud = 3;                    // the cloud option of the preferences
inline constexpr int Aggiornamento = 4;            // look for a newer version at start-up
inline constexpr int AggiornamentoAutomatico = 5;  // open a newer version's download page without asking
inline constexpr int ModoLayout = 8;               // window layout: kFloatingLayout or kVerticalLayout
inline constexpr int AutoAggiornaGrafici = 9;      // the graph window's automatic-update box
inline constexpr int AutorePredefinito = 13;       // designer name of a new project
inline constexpr int FileLingua = 14;              // language file chosen last; "" = system language
inline constexpr int ConfermaSalvataggio = 19;     // ask before storing the last project at exit
inline constexpr int Riservato23 = 23;             // read by nothing
inline constexpr int MostraSuggerimenti = 30;      // show tips
inline constexpr int SpessoreCondotto = 31;        // port wall thickness, mm
inline constexpr int MaPredefinito = 32;           // added mass Ma (g) of a new project
inline constexpr int RaPredefinito = 33;           // series resistance Ra (ohm) of a new project
inline constexpr int FlmPredefinito = 34;          // Flm (Hz) of a new project
inline constexpr int PgPredefinito = 35;           // generator power Pg (W) of a new project
// The values of ModoLayout.
inline constexpr int kFloatingLayout = 2;
inline constexpr int kVerticalLayout = 3;
}  // namespace tundo_settings

// The box designer's defaults.
const std::vector<SettingDefault>& TundoSettingDefaults();

class SettingsFile {
public:
    SettingsFile(std::string path, std::vector<SettingDefault> defaults)
        : path_(std::move(path)), defaults_(std::move(defaults)) {}

    std::array<Variant, kSettingsCount> Environment;

    // Reads the settings file. A missing file gives the defaults. A short or
    // damaged file keeps the items it holds and gives the defaults to the
    // missing ones, and a plain message names the file (ReportDamagedFile).
    // A number outside its item's range (or beyond what a single-precision
    // value holds) takes the default, and the message names its line.
    void CaricaEnvironment(ProgramContext& ctx);
    // Writes the 51 values, one a line (through a temporary file). A failure
    // throws SettingsFileError while ctx.GestioneErrori is set, otherwise it
    // shows the file error.
    void SalvaEnvironment(ProgramContext& ctx) const;

    // Puts the defaults into their items.
    void ApplyDefaults();

    const std::string& Path() const { return path_; }
    // The file's text for the current values.
    std::string Format() const;

private:
    std::string path_;
    std::vector<SettingDefault> defaults_;
};

}  // namespace zeph
