#pragma once
// The driver program's preferences dialog and the driver fields of its
// properties dialog, shown modally over the main window.
#include <QDialog>

#include "driver-program/kelvra_dialogs.h"
#include "driver-program/kelvra_program.h"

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

// The driver's name, author, date and notes. The shared properties dialog
// takes this one's place once it is wired; the fields' rules stay.
class KelvraPropertiesDialog : public QDialog {
public:
    // `shell` opens the web and mail links of the notes (none when null).
    KelvraPropertiesDialog(KelvraSession& session, ShellServices* shell = nullptr, QWidget* parent = nullptr);
    // OK: checks and stores the fields; the dialog stays open on a refusal.
    void Confirm();
    // The web or mail link of the notes at a character position ("" when none).
    std::string LinkAt(int position) const;
    // A double click at a character position of the notes opens its link.
    bool OpenLinkAt(int position);

    QLineEdit* NameBox() const { return txtNomeProgetto_; }
    QLineEdit* AuthorBox() const { return txtAutore_; }
    QLineEdit* DateBox() const { return txtData_; }
    QTextEdit* NotesBox() const { return rtbNote_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KelvraSession& session_;
    ShellServices* shell_;
    QLineEdit* txtNomeProgetto_ = nullptr;
    QLineEdit* txtAutore_ = nullptr;
    QLineEdit* txtData_ = nullptr;
    QTextEdit* rtbNote_ = nullptr;
};

// Shows the dialogs modally; true after OK.
bool ShowPreferences(KelvraSession& session, QWidget* parent);
bool ShowDriverProperties(KelvraSession& session, QWidget* parent, ShellServices* shell = nullptr);

}  // namespace zeph
