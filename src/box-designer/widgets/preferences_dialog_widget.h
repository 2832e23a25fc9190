#pragma once
// The preferences dialog on screen: three panels over the dialog's plain
// state (PreferencesDialog). OK stores the settings items, Cancel nothing.
#include <QDialog>
#include <functional>
#include <string>

#include "box-designer/procedures/preferences_dialog.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace zeph {

struct ProjectSession;

class PreferencesDialogWidget : public QDialog {
    Q_OBJECT
public:
    PreferencesDialogWidget(ProjectSession& session, QWidget* parent = nullptr);

    PreferencesDialog& State() { return state_; }
    // Shows the state in the controls, with their signals blocked.
    void Mirror();

    QRadioButton* optNessunaAzione;
    QRadioButton* optCaricaFile;
    QRadioButton* optCaricaUltimo;
    QRadioButton* optWizardAvvio;
    QCheckBox* chkSaveConfirm;
    QCheckBox* chkAggiornamento;
    QCheckBox* chkAggiornamentoAutomatico;
    QCheckBox* chkCloud;
    QCheckBox* chkMostraSuggerimenti;
    QLineEdit* txtRa;
    QLineEdit* txtPg;
    QLineEdit* txtFlm;
    QLineEdit* txtSpessoreCondotto;

private:
    void OnOk();

    ProjectSession& session_;
    PreferencesDialog state_;
};

// Registers the main window's own dialogs (the preferences) with the child
// window factories.
void RegisterMainWindowWidgets();

}  // namespace zeph
