#pragma once
// The driver program's two small dialogs as plain state: the preferences
// (start action and four options, kept in the settings items) and the driver
// fields of the properties dialog (name, author, date, notes).
#include <array>
#include <string>

#include "common/variant.h"
#include "common/settings_file.h"
#include "shared-windows/state/properties_dialog.h"

namespace zeph {

class clsLoudspeaker;
struct KelvraSession;

// The preferences dialog's controls.
struct PreferenzeState {
    bool optNessunaAzione = false;
    bool optCaricaAltoparlante = false;
    bool optNuovoAltoparlante = false;
    bool chkAggiornamento = false;
    bool chkAggiornamentoAutomatico = false;
    bool chkCloud = false;
    bool chkMostraSuggerimenti = false;
    // False in a build without an update address: both update options are
    // unticked and disabled, and OK leaves their items as they were.
    bool updateCheckAvailable = true;
};

// Fills the controls from settings items 0, 1, 2, 3, 7 and 8.
namespace kelvra_preferences {
PreferenzeState CaricaDati(const std::array<Variant, kSettingsCount>& environment, bool updateCheckAvailable = true);
// Stores the controls into the items (OK). Returns the new item 7, which
// shows or hides the help pane.
bool SalvaDati(const PreferenzeState& state, std::array<Variant, kSettingsCount>& environment);
}  // namespace kelvra_preferences

// The driver parameter that holds the author's name.
inline constexpr int kAuthorParameter = 8;

// The driver fields of the properties dialog.
struct ProprietaState {
    std::string txtNomeProgetto;
    std::string txtAutore;
    std::string txtData;  // short date text
    std::string rtbNote;
    bool nameMarked = false;  // shown red (name missing)
    bool dateMarked = false;  // shown red (not a date)
    bool focusOnName = false;
};

// Short date text of a serial date ("yyyy-mm-dd").
std::string ShortDateText(double serial);

// Fills the fields from the driver; an empty author takes the default
// author, an empty date today's date (`today` is a serial date).
namespace kelvra_properties {
ProprietaState CaricaDati(const clsLoudspeaker& driver, const std::string& defaultAuthor, double today);

// OK of the properties dialog. An empty name or an invalid date marks the
// field, stores nothing and returns false (the dialog stays open); the date
// box keeps what was typed. Otherwise each field that differs from the
// driver is stored (trimmed) and true is returned; `changed` tells whether
// anything was stored.
bool SalvaDati(ProprietaState& state, clsLoudspeaker& driver, bool& changed);
}  // namespace kelvra_properties

// The driver program's side of the shared properties dialog: the current
// driver's name, author, date and notes. A stored change marks the driver
// unsaved and lets it be saved from the menu; the name plate follows the name.
class KelvraDriverProperties : public PropertiesOwner {
public:
    // `today` is a serial date (the date an empty or invalid date becomes).
    KelvraDriverProperties(KelvraSession& session, double today) : session_(session), today_(today) {}
    void CaricaDati(PropertiesDialog& dialog) override;
    void SalvaDati(PropertiesDialog& dialog) override;

private:
    KelvraSession& session_;
    double today_;
};

}  // namespace zeph
