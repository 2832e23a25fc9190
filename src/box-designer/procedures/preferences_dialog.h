#pragma once
// The preferences dialog as plain state: the start-up action, the question
// before the last project is stored, the update options, the defaults of a
// new project and the port wall thickness. OK stores the thirteen settings
// items in memory; the settings file is written by the start-up and the exit.
#include "common/control_state.h"
#include "common/settings_file.h"
#include "box-designer/procedures/project_session.h"

namespace zeph {

struct ProjectSession;

// Language strings of the dialog.
namespace preferences_strings {
inline constexpr int Caption = 42;
inline constexpr int StartupPanel = 53, NoAction = 249, OpenFile = 55, LastProject = 250, SaveConfirm = 157,
                     NewProject = 54;
inline constexpr int SystemPanel = 7, RaTip = 38, PgTip = 40, FlmTip = 51, WallThickness = 21;
inline constexpr int AdvancedPanel = 61, Update = 57, AutoUpdate = 58, Cloud = 60, Tips = 78;
inline constexpr int Ok = 15, Cancel = 14;
// Refusals of a value that cannot work; "%1" stands for the field's name,
// "%2" for the limit the project window's box takes, with its unit.
inline constexpr int NotBelowZero = 490, AboveZero = 491, AboveZeroUpTo = 452, AtLeast = 453;
// A new project's Ra beyond what the configuration window takes for the
// driver loaded: "%2" its largest, with its unit.
inline constexpr int UpToDriversLimit = 466;
}  // namespace preferences_strings

class PreferencesDialog {
public:
    PreferencesDialog();

    // The four start-up options form one group; one is always selected.
    OptionState optNessunaAzione, optCaricaFile, optCaricaUltimo, optWizardAvvio;
    CheckBoxState chkSaveConfirm;
    CheckBoxState chkAggiornamento, chkAggiornamentoAutomatico, chkCloud, chkMostraSuggerimenti;
    TextBoxState txtRa, txtPg, txtFlm, txtSpessoreCondotto;
    // False in a build without an update address: the two update options
    // are shown unticked and disabled, and OK leaves their items as they were.
    bool UpdateCheckAvailable = true;

    // Shows the settings items.
    void CaricaDati(const SettingsArray& environment);
    // Stores the items; numbers are read with ParseNumber, unchecked.
    void SalvaDati(SettingsArray& environment) const;
    // The message refusing the first number box whose text cannot work (not
    // one number, a negative resistance, a power or frequency not above 0),
    // naming its field; "" when every box can. With a driver loaded (its Re
    // `driverRe` above 0), a resistance the configuration window would
    // refuse for it cannot work either.
    std::string RefusedValue(const std::function<std::string(int)>& languageString, double driverRe = 0) const;
    // OK: refuses a value that cannot work with a message, storing nothing
    // and keeping the dialog (false); otherwise stores the items and sets
    // the project menus again.
    bool Ok(ProjectSession& s);

    // Selects one option of the group, clearing the others.
    void Select(OptionState& option);

private:
    void OnOption(OptionState& option);
};

}  // namespace zeph
