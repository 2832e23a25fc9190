/*
 * Builds the driver program's Preferences dialog and runs it, along with the shared
 * driver-properties dialog. The constructor lays out a coloured top line, a group of start-action
 * radio buttons, a group of advanced check boxes and an OK/Cancel row, then fills them from the
 * settings' Environment through CaricaDati. OK runs Confirm, which reads every widget back into a
 * PreferenzeState, writes it with SalvaDati, flags the session and accepts. ShowPreferences and
 * ShowDriverProperties each run their dialog modally on the stack and report the outcome to the
 * main form.
 */
#include "driver-editor/widgets/kelvra_preferences_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "common/dates.h"
#include "common/shell.h"
#include "driver-editor/state/kelvra_settings.h"
#include "shared-windows/widgets/properties_dialog_widget.h"
#include "platform/bgr_colour.h"
#include "shared-windows/state/program_colours.h"

namespace zeph {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The menu bar's colour along the dialog's top edge.
QFrame* AppColourLine(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setObjectName("linAppColor");
    line->setFixedHeight(3);
    line->setStyleSheet(QString("background: %1;").arg(FromBgr(kDriverEditorYellow).name()));
    return line;
}

// OK does not accept by itself. It calls `confirm`, so the dialog closes only if `confirm` calls
// accept, while Cancel rejects directly. An empty caption falls back to "OK" or "Cancel". The
// stretches of 1, 2 and 1 centre the pair with a wider gap between them.
void OkCancel(QDialog* dialog, QVBoxLayout* layout, const std::string& ok, const std::string& cancel,
              const std::function<void()>& confirm) {
    auto* row = new QHBoxLayout();
    auto* cmdOk = new QPushButton(Q(ok.empty() ? "OK" : ok), dialog);
    cmdOk->setObjectName("cmdOk");
    cmdOk->setDefault(true);
    auto* cmdCancel = new QPushButton(Q(cancel.empty() ? "Cancel" : cancel), dialog);
    cmdCancel->setObjectName("cmdCancel");
    row->addStretch(1);
    row->addWidget(cmdOk);
    row->addStretch(2);
    row->addWidget(cmdCancel);
    row->addStretch(1);
    layout->addLayout(row);
    QObject::connect(cmdOk, &QPushButton::clicked, dialog, [confirm] { confirm(); });
    QObject::connect(cmdCancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

}  // namespace

KelvraPreferencesDialog::KelvraPreferencesDialog(KelvraSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName("frmPreferenze");
    // Looks up the program's string number `n` for the session's language as a QString; every
    // caption below comes from it.
    auto s = [&](int n) { return Q(KelvraString(session_, n)); };
    setWindowTitle(s(42));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(AppColourLine(this));
    auto* panels = new QHBoxLayout();
    panels->setContentsMargins(8, 4, 8, 4);
    auto* start = new QGroupBox(s(53), this);
    start->setObjectName("lblPannelloAvvio");
    auto* startLayout = new QVBoxLayout(start);
    optNessunaAzione_ = new QRadioButton(s(249), start);
    optCaricaAltoparlante_ = new QRadioButton(s(40), start);
    optNuovoAltoparlante_ = new QRadioButton(s(41), start);
    // The group is owned by the dialog and keeps the three start actions mutually exclusive, so at
    // most one is checked.
    auto* group = new QButtonGroup(this);
    for (QRadioButton* o : {optNessunaAzione_, optCaricaAltoparlante_, optNuovoAltoparlante_}) {
        group->addButton(o);
        startLayout->addWidget(o);
    }
    auto* advanced = new QGroupBox(s(61), this);
    advanced->setObjectName("lblPannelloAvanzate");
    auto* advancedLayout = new QVBoxLayout(advanced);
    chkAggiornamento_ = new QCheckBox(s(56), advanced);
    chkAggiornamentoAutomatico_ = new QCheckBox(s(57), advanced);
    chkCloud_ = new QCheckBox(s(60), advanced);
    chkMostraSuggerimenti_ = new QCheckBox(s(51), advanced);
    for (QCheckBox* c : {chkAggiornamento_, chkAggiornamentoAutomatico_, chkCloud_, chkMostraSuggerimenti_}) {
        advancedLayout->addWidget(c);
    }
    panels->addWidget(start);
    panels->addWidget(advanced);
    layout->addLayout(panels);
    OkCancel(this, layout, KelvraString(session_, 15), KelvraString(session_, 14), [this] { Confirm(); });

    // The widgets start from the settings as they stand. The two update boxes keep their stored
    // ticks but can be changed only when the context offers an update check.
    const PreferenzeState state =
        kelvra_preferences::CaricaDati(session_.settings->Environment, session_.ctx.UpdateCheckAvailable);
    optNessunaAzione_->setChecked(state.optNessunaAzione);
    optCaricaAltoparlante_->setChecked(state.optCaricaAltoparlante);
    optNuovoAltoparlante_->setChecked(state.optNuovoAltoparlante);
    chkAggiornamento_->setChecked(state.chkAggiornamento);
    chkAggiornamentoAutomatico_->setChecked(state.chkAggiornamentoAutomatico);
    chkAggiornamento_->setEnabled(state.updateCheckAvailable);
    chkAggiornamentoAutomatico_->setEnabled(state.updateCheckAvailable);
    chkCloud_->setChecked(state.chkCloud);
    chkMostraSuggerimenti_->setChecked(state.chkMostraSuggerimenti);
}

void KelvraPreferencesDialog::Confirm() {
    PreferenzeState state;
    // Availability is copied from the context, not read from the disabled boxes, so SalvaDati sees
    // the same availability that CaricaDati was given.
    state.updateCheckAvailable = session_.ctx.UpdateCheckAvailable;
    state.optNessunaAzione = optNessunaAzione_->isChecked();
    state.optCaricaAltoparlante = optCaricaAltoparlante_->isChecked();
    state.optNuovoAltoparlante = optNuovoAltoparlante_->isChecked();
    state.chkAggiornamento = chkAggiornamento_->isChecked();
    state.chkAggiornamentoAutomatico = chkAggiornamentoAutomatico_->isChecked();
    state.chkCloud = chkCloud_->isChecked();
    state.chkMostraSuggerimenti = chkMostraSuggerimenti_->isChecked();
    kelvra_preferences::SalvaDati(state, session_.settings->Environment);
    // The flag is set before accept, so it is already true when exec returns Accepted.
    session_.PreferencesConfirmed = true;
    accept();
}

bool ShowPreferences(KelvraSession& session, QWidget* parent) {
    KelvraPreferencesDialog dialog(session, parent);
    // True only when Confirm accepted; the main form then shows or hides the help pane from the
    // saved setting.
    return dialog.exec() == QDialog::Accepted;
}

bool ShowDriverProperties(KelvraSession& session, QWidget* parent, ShellServices* shell) {
    // The driver's owner is built with the current time, taken once as the dialog opens.
    KelvraDriverProperties owner(session, Now());
    PropertiesDialogWidget dialog(session.ctx, owner, PropertiesCaptions::DriverEditor(), parent);
    if (shell) dialog.SetShell(shell);
    // The line along the top edge takes the colour of this program's menu bar.
    for (QFrame* line : dialog.findChildren<QFrame*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Only direct children exactly 3 pixels high are recoloured, matching the height of the
        // line this program draws in AppColourLine.
        if (line->height() == 3) line->setStyleSheet(QString("background-color: %1;").arg(FromBgr(kDriverEditorYellow).name()));
    }
    // The exec result is not used; the outcome is read from the shared flag below.
    dialog.exec();
    // The dialog tells Cancel from a stored OK through the shared flag.
    return !session.ctx.ErroreCalcolo;
}

}  // namespace zeph
