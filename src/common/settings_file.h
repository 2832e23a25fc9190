#pragma once
// The settings file: 51 values, one a line, named after the product with the
// extension ".env", in the program's data folder. Each value keeps the kind
// its written form shows (Boolean, whole number, number, text or empty).
#include <array>
#include <functional>
#include <span>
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

// The settings file could not be written.
class SettingsWriteError : public SettingsFileError, public FileWriteFailure {
public:
    SettingsWriteError(const std::string& path, const std::string& reason)
        : SettingsFileError(path + ": " + reason), FileWriteFailure(path, reason) {}
};

inline constexpr int kSettingsCount = 51;

// What a settings item may hold. An item read by nothing keeps whatever was
// read (Any); every other item is read through SettingWithinRule, so a value
// of the wrong kind or out of its range never reaches the program.
enum class SettingKind {
    Any,          // kept as read, written back unchanged
    Boolean,      // True or False
    WholeNumber,  // a whole number within [low, high]
    Number,       // a number within [low, high] (single precision at most)
    Text,         // a text of at most kMaxFreeTextCharacters characters
};

// A settings item: the value it takes when the file does not give a usable
// one, and what it may hold. An empty item is usable only when the default
// is empty (it reads as False, 0 or "").
struct SettingDefault {
    int index;
    Variant value;
    SettingKind kind = SettingKind::Any;
    double low = -3.4028234663852886e38;  // the range of a number, both ends included
    double high = 3.4028234663852886e38;
    bool aboveLow = false;  // true: the low end itself is refused
};

// True when `value` is of the item's kind and within its range.
bool SettingWithinRule(const Variant& value, const SettingDefault& item);

// Item `index` of `environment` as its rule allows: the stored value when it
// is within the rule, else the item's default. An item without a rule is
// returned as it is.
Variant CheckedSetting(std::span<const Variant> environment, const std::vector<SettingDefault>& items, int index);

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
    // A value outside its item's kind or range (SettingWithinRule) takes the
    // default, and the message names its line.
    void CaricaEnvironment(ProgramContext& ctx);
    // The part of CaricaEnvironment after the file was read: the items from
    // the file's bytes, each through its rule, and the message when any was
    // missing or refused.
    void ReadBytes(ProgramContext& ctx, const std::string& bytes);
    // Writes the 51 values, one a line (through a temporary file; a
    // read-only file is kept: WriteOwnFile). A failure throws
    // SettingsWriteError while ctx.GestioneErrori is set, otherwise it shows
    // the file error. Settings that fail again, unchanged and for the same
    // reason (the exit after a start-up on a full disk), were told already:
    // that failure does not throw again.
    void SalvaEnvironment(ProgramContext& ctx) const;

    // Read before the language is chosen, a damaged file is told after it,
    // in the language the program then runs in: with HoldDamageMessage set,
    // CaricaEnvironment keeps the message until TellDamage. The message says
    // which values are kept: language string `keptString` ("%1" the file,
    // "%2" the damage) when some values were read, the plain message of a
    // damaged file when none were.
    bool HoldDamageMessage = false;
    void TellDamage(ProgramContext& ctx, int keptString);

    // Puts the defaults into their items.
    void ApplyDefaults();
    // Item `index` through its rule (CheckedSetting).
    Variant Checked(int index) const { return CheckedSetting(Environment, defaults_, index); }

    const std::string& Path() const { return path_; }
    // The file's text for the current values.
    std::string Format() const;

private:
    // Why the file was not read whole, in the language of `ctx`.
    using Damage = std::function<std::string(const ProgramContext&)>;
    void Take(const std::array<Variant, kSettingsCount>& values, int read, Damage failure, ProgramContext& ctx);
    void ReportDamage(ProgramContext& ctx, int keptString) const;

    std::string path_;
    std::vector<SettingDefault> defaults_;
    // The text and the reason of the last failed write that was thrown.
    mutable std::string toldText_, toldReason_;
    // A damage found by the last read and not yet told, and how many values
    // the file held before it.
    Damage untoldDamage_;
    int readBeforeDamage_ = 0;
};

}  // namespace zeph
