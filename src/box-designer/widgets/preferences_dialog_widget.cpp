/*
 * Builds the preferences dialog's controls, lays them out in a start-up panel, a system panel and
 * an advanced panel, and keeps them in step with a PreferencesDialog state loaded from the
 * session's environment. Each edit to a control writes into that state at once. When an option
 * button turns on, the state's Select runs, and Mirror then redraws every control from the state
 * with its signals blocked, so mirroring never writes back. OK asks the state to check and store
 * its values against the session, and closes the dialog only when the state agrees; Cancel
 * rejects.
 */
#include "box-designer/widgets/preferences_dialog_widget.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "platform/number_box.h"
#include "box-designer/widgets/child_windows.h"
#include "box-designer/procedures/project_session.h"

namespace zeph {
namespace {

// The width of the four value boxes, in pixels.
constexpr int kPreferencesBoxWidth = 72;

// Looks up language string number n in the session and converts it to a QString; every translated
// caption and tooltip goes through it.
QString Ls(ProjectSession& s, int n) { return QString::fromStdString(s.LanguageString(n)); }

// Makes a group box whose caption sits in a dark bar above a light, bordered body; the top margin
// leaves room for that bar.
QGroupBox* Panel(const QString& caption, QWidget* parent) {
    auto* box = new QGroupBox(caption, parent);
    box->setStyleSheet(
        "QGroupBox { font-weight: bold; border: 1px solid #5a5a5a; margin-top: 18px; background: #f2f2f2; }"
        "QGroupBox::title { subcontrol-origin: margin; left: 0px; padding: 2px 8px; color: white;"
        " background: #3a3a3a; }");
    return box;
}

}  // namespace

PreferencesDialogWidget::PreferencesDialogWidget(ProjectSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    using namespace preferences_strings;
    setObjectName("frmPreferenze");
    setWindowTitle(Ls(session, Caption));
    // CustomizeWindowHint with only the title hint gives a title bar without the close, minimise
    // and maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    optNessunaAzione = new QRadioButton(Ls(session, NoAction));
    optCaricaFile = new QRadioButton(Ls(session, OpenFile));
    optCaricaUltimo = new QRadioButton(Ls(session, LastProject));
    optWizardAvvio = new QRadioButton(Ls(session, NewProject));
    chkSaveConfirm = new QCheckBox(Ls(session, SaveConfirm));
    chkAggiornamento = new QCheckBox(Ls(session, Update));
    chkAggiornamentoAutomatico = new QCheckBox(Ls(session, AutoUpdate));
    chkCloud = new QCheckBox(Ls(session, Cloud));
    chkMostraSuggerimenti = new QCheckBox(Ls(session, Tips));
    txtRa = new QLineEdit;
    txtPg = new QLineEdit;
    txtFlm = new QLineEdit;
    txtSpessoreCondotto = new QLineEdit;
    txtRa->setToolTip(Ls(session, RaTip));
    txtPg->setToolTip(Ls(session, PgTip));
    txtFlm->setToolTip(Ls(session, FlmTip));
    // The boxes show their values with 2, 0, 2 and 1 decimals.
    TakeNumbersOnly(txtRa, SignRule::None, kNumberBoxCharacters, 2);
    // Pg's box takes the project window's character limit, not the general limit the other three
    // boxes share.
    TakeNumbersOnly(txtPg, SignRule::None, ProjectWindow::kPgCharacters, 0);
    TakeNumbersOnly(txtFlm, SignRule::None, kNumberBoxCharacters, 2);
    TakeNumbersOnly(txtSpessoreCondotto, SignRule::None, kNumberBoxCharacters, 1);
    for (QLineEdit* box : {txtRa, txtPg, txtFlm, txtSpessoreCondotto}) {
        // As wide as the project window's boxes: eight characters, bold.
        box->setFixedWidth(kPreferencesBoxWidth);
        // font() returns a copy, so the bold face only takes effect once it is set back on the
        // box.
        QFont bold = box->font();
        bold.setBold(true);
        box->setFont(bold);
    }
    // Object names let the controls be looked up by name, for example with findChild.
    optNessunaAzione->setObjectName("optNessunaAzione");
    optCaricaFile->setObjectName("optCaricaFile");
    optCaricaUltimo->setObjectName("optCaricaUltimo");
    optWizardAvvio->setObjectName("optWizardAvvio");
    chkSaveConfirm->setObjectName("chkSaveConfirm");
    txtRa->setObjectName("txtRa");
    txtPg->setObjectName("txtPg");
    txtFlm->setObjectName("txtFlm");
    txtSpessoreCondotto->setObjectName("txtSpessoreCondotto");

    auto* startup = Panel(Ls(session, StartupPanel), this);
    auto* startupLayout = new QVBoxLayout(startup);
    startupLayout->addWidget(optNessunaAzione);
    startupLayout->addWidget(optCaricaFile);
    // The save confirmation box shares a row with its option; the stretch keeps both at the left
    // edge.
    auto* lastRow = new QHBoxLayout;
    lastRow->addWidget(optCaricaUltimo);
    lastRow->addWidget(chkSaveConfirm);
    lastRow->addStretch();
    startupLayout->addLayout(lastRow);
    startupLayout->addWidget(optWizardAvvio);

    auto* system = Panel(Ls(session, SystemPanel), this);
    auto* form = new QFormLayout(system);
    // These three row labels are fixed text, not language strings.
    form->addRow("Ra (ohm):", txtRa);
    form->addRow("Pg (W):", txtPg);
    form->addRow("Flm (Hz):", txtFlm);
    auto* wallLabel = new QLabel(Ls(session, WallThickness));
    // The wall thickness label is always shown greyed; whether its box can be edited is left to
    // the state, through Mirror.
    wallLabel->setEnabled(false);
    form->addRow(wallLabel, txtSpessoreCondotto);

    auto* advanced = Panel(Ls(session, AdvancedPanel), this);
    auto* grid = new QHBoxLayout(advanced);
    auto* left = new QVBoxLayout;
    left->addWidget(chkAggiornamento);
    left->addWidget(chkAggiornamentoAutomatico);
    auto* right = new QVBoxLayout;
    right->addWidget(chkCloud);
    right->addWidget(chkMostraSuggerimenti);
    grid->addLayout(left);
    grid->addLayout(right);

    auto* ok = new QPushButton(Ls(session, Ok));
    auto* cancel = new QPushButton(Ls(session, Cancel));
    ok->setObjectName("cmdOk");
    cancel->setObjectName("cmdCancel");
    // Enter presses OK, so pressing Enter runs the same check as a click.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &PreferencesDialogWidget::OnOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* top = new QHBoxLayout;
    top->addWidget(startup);
    top->addWidget(system);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    // A 120-pixel gap separates the two buttons, and the stretches on both sides keep the pair
    // centred.
    buttons->addSpacing(120);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(advanced);
    layout->addLayout(buttons);

    // The update flag is copied from the context before CaricaDati runs and before the first
    // Mirror, so the controls first show the loaded state.
    state_.UpdateCheckAvailable = session.ctx.UpdateCheckAvailable;
    state_.CaricaDati(session.Environment);
    Mirror();
    // The option buttons run the state's group rule; the state is mirrored back.
    auto option = [this](QRadioButton* button, OptionState& state) {
        connect(button, &QRadioButton::toggled, this, [this, &state](bool on) {
            if (!on) return;
            state_.Select(state);
            Mirror();
        });
    };
    option(optNessunaAzione, state_.optNessunaAzione);
    option(optCaricaFile, state_.optCaricaFile);
    option(optCaricaUltimo, state_.optCaricaUltimo);
    option(optWizardAvvio, state_.optWizardAvvio);
    // Every edit reaches the state at once, so that a mirror keeps it.
    auto check = [this](QCheckBox* box, CheckBoxState& state) {
        // Mirror blocks signals, so this handler sees only edits made by the user or by code
        // outside Mirror.
        connect(box, &QCheckBox::toggled, this, [&state](bool on) { state.SetTicked(on); });
    };
    check(chkSaveConfirm, state_.chkSaveConfirm);
    check(chkAggiornamento, state_.chkAggiornamento);
    check(chkAggiornamentoAutomatico, state_.chkAggiornamentoAutomatico);
    check(chkCloud, state_.chkCloud);
    check(chkMostraSuggerimenti, state_.chkMostraSuggerimenti);
    auto text = [this](QLineEdit* box, TextBoxState& state) {
        // Each keystroke replaces the stored text, converted to std::string; the values are
        // checked only when OK is pressed.
        connect(box, &QLineEdit::textChanged, this, [&state](const QString& t) { state.Text = t.toStdString(); });
    };
    text(txtRa, state_.txtRa);
    text(txtPg, state_.txtPg);
    text(txtFlm, state_.txtFlm);
    text(txtSpessoreCondotto, state_.txtSpessoreCondotto);
}

// Radio buttons get only their checked state; check boxes and text boxes also get their Enabled
// flag. Each blocker ends with its lambda call, so a control is silenced only while it is being
// set.
void PreferencesDialogWidget::Mirror() {
    auto set = [](QRadioButton* button, const OptionState& state) {
        QSignalBlocker block(button);
        button->setChecked(state.Value());
    };
    set(optNessunaAzione, state_.optNessunaAzione);
    set(optCaricaFile, state_.optCaricaFile);
    set(optCaricaUltimo, state_.optCaricaUltimo);
    set(optWizardAvvio, state_.optWizardAvvio);
    auto check = [](QCheckBox* box, const CheckBoxState& state) {
        QSignalBlocker block(box);
        box->setChecked(state.Ticked());
        box->setEnabled(state.Enabled);
    };
    check(chkSaveConfirm, state_.chkSaveConfirm);
    check(chkAggiornamento, state_.chkAggiornamento);
    check(chkAggiornamentoAutomatico, state_.chkAggiornamentoAutomatico);
    check(chkCloud, state_.chkCloud);
    check(chkMostraSuggerimenti, state_.chkMostraSuggerimenti);
    auto text = [](QLineEdit* box, const TextBoxState& state) {
        QSignalBlocker block(box);
        box->setText(QString::fromStdString(state.Text));
        box->setEnabled(state.Enabled);
    };
    text(txtRa, state_.txtRa);
    text(txtPg, state_.txtPg);
    text(txtFlm, state_.txtFlm);
    text(txtSpessoreCondotto, state_.txtSpessoreCondotto);
}

void PreferencesDialogWidget::OnOk() {
    // A value that cannot work keeps the dialog open, its message shown.
    if (!state_.Ok(session_)) return;
    accept();
}

void RegisterMainWindowWidgets() {
    // The factory captures nothing; each call makes a new dialog under the given parent, and its
    // constructor loads the state again.
    RegisterChildWindow(ChildWindow::Preferences, [](ProjectSession& session, QWidget* parent) -> QWidget* {
        return new PreferencesDialogWidget(session, parent);
    });
}

}  // namespace zeph
