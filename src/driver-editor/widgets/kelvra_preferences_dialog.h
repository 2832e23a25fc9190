#pragma once
// The driver program's preferences dialog, and the calls that show it and the
// shared properties dialog over the current driver, modally over the main window.
#include <QDialog>

#include "driver-editor/procedures/kelvra_dialogs.h"
#include "driver-editor/procedures/kelvra_program.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QTextEdit;

namespace zeph {

class ShellServices;

class KelvraPreferencesDialog : public QDialog {
public:
    KelvraPreferencesDialog(KelvraSession& session, QWidget* parent = nullptr);
    // OK: the controls into the settings items, then the dialog closes.
    void Confirm();

    QRadioButton* NoAction() const { return optNessunaAzione_; }
    QRadioButton* OpenDriver() const { return optCaricaAltoparlante_; }
    QRadioButton* NewDriver() const { return optNuovoAltoparlante_; }
    QCheckBox* Update() const { return chkAggiornamento_; }
    QCheckBox* AutomaticUpdate() const { return chkAggiornamentoAutomatico_; }
    QCheckBox* Cloud() const { return chkCloud_; }
    QCheckBox* Tips() const { return chkMostraSuggerimenti_; }

private:
    KelvraSession& session_;
    QRadioButton* optNessunaAzione_ = nullptr;
    QRadioButton* optCaricaAltoparlante_ = nullptr;
    QRadioButton* optNuovoAltoparlante_ = nullptr;
    QCheckBox* chkAggiornamento_ = nullptr;
    QCheckBox* chkAggiornamentoAutomatico_ = nullptr;
    QCheckBox* chkCloud_ = nullptr;
    QCheckBox* chkMostraSuggerimenti_ = nullptr;
};

// Shows the dialogs modally; true after OK. The driver's properties are the
// shared properties dialog over the current driver (KelvraDriverProperties);
// after it ErroreCalcolo is set when the user cancelled.
bool ShowPreferences(KelvraSession& session, QWidget* parent);
bool ShowDriverProperties(KelvraSession& session, QWidget* parent, ShellServices* shell = nullptr);

}  // namespace zeph
