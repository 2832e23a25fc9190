/*
 * Builds two modal Qt dialogs over a KelvraSession. KelvraPreferencesDialog loads a
 * PreferenzeState from the settings Environment into three exclusive radio buttons and four check
 * boxes; its OK writes them back through SalvaDatiPreferenze and closes. KelvraPropertiesDialog
 * loads a ProprietaState for session_.Altoparlante into name, author, date and notes fields. Its
 * OK passes them to SalvaDatiProprieta and then either closes or marks the refused fields and
 * stays open. The notes viewport is filtered so that hovering a link in the plain text shows a
 * hand cursor and a double click opens it through ShellServices; ShowPreferences and
 * ShowDriverProperties run each dialog with exec and report whether OK closed it.
 */
#include "driver-program/widgets/kelvra_dialogs.h"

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
#include "driver-program/driver_program_settings.h"

namespace zeph {

namespace {

// Converts a standard string to a QString; QString::fromStdString reads the bytes as UTF-8.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// The menu bar's colour along the dialog's top edge.
QFrame* AppColourLine(QWidget* parent) {
    // The frame is parented to the dialog, so Qt deletes it with the dialog; the fixed height
    // keeps it a thin strip however the layout stretches.
    auto* line = new QFrame(parent);
    line->setObjectName("linAppColor");
    line->setFixedHeight(3);
    line->setStyleSheet("background: rgb(253, 207, 3);");
    return line;
}

// Appends a centred button row to the layout; an empty label falls back to "OK" or "Cancel". The
// 1:2:1 stretches keep the two buttons apart and centred at any width.
void OkCancel(QDialog* dialog, QVBoxLayout* layout, const std::string& ok, const std::string& cancel,
              const std::function<void()>& confirm) {
    auto* row = new QHBoxLayout();
    auto* cmdOk = new QPushButton(Q(ok.empty() ? "OK" : ok), dialog);
    cmdOk->setObjectName("cmdOk");
    // As the default button, OK is pressed by Enter from any field.
    cmdOk->setDefault(true);
    auto* cmdCancel = new QPushButton(Q(cancel.empty() ? "Cancel" : cancel), dialog);
    cmdCancel->setObjectName("cmdCancel");
    row->addStretch(1);
    row->addWidget(cmdOk);
    row->addStretch(2);
    row->addWidget(cmdCancel);
    row->addStretch(1);
    layout->addLayout(row);
    // OK only runs confirm and does not close the dialog itself, so confirm decides whether to
    // call accept; this lets the properties dialog stay open after a refusal, while Cancel always
    // rejects.
    QObject::connect(cmdOk, &QPushButton::clicked, dialog, [confirm] { confirm(); });
    QObject::connect(cmdCancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

// Applied to a field that was refused; setting an empty style sheet restores the normal colours.
const char* kErrorStyle = "background: rgb(255, 0, 0); color: white;";

}  // namespace

KelvraPreferencesDialog::KelvraPreferencesDialog(KelvraSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName("frmPreferenze");
    // Looks up the session's interface text by number; the numbers are keys and are not decoded
    // here.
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
    // The group makes the three options exclusive, so at most one of them stays checked, even when
    // values are set from code.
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
    // Built before the loading below, so every control exists when the saved values are applied.
    OkCancel(this, layout, KelvraString(session_, 15), KelvraString(session_, 14), [this] { Confirm(); });

    // Requires session_.settings to be set, because it is dereferenced without a check.
    const PreferenzeState state = CaricaDatiPreferenze(session_.settings->Environment);
    optNessunaAzione_->setChecked(state.optNessunaAzione);
    optCaricaAltoparlante_->setChecked(state.optCaricaAltoparlante);
    optNuovoAltoparlante_->setChecked(state.optNuovoAltoparlante);
    chkAggiornamento_->setChecked(state.chkAggiornamento);
    chkAggiornamentoAutomatico_->setChecked(state.chkAggiornamentoAutomatico);
    chkCloud_->setChecked(state.chkCloud);
    chkMostraSuggerimenti_->setChecked(state.chkMostraSuggerimenti);
}

// Takes every control into a fresh state and saves it with no validation, so OK here always closes
// with Accepted and ShowPreferences returns true.
void KelvraPreferencesDialog::Confirm() {
    PreferenzeState state;
    state.optNessunaAzione = optNessunaAzione_->isChecked();
    state.optCaricaAltoparlante = optCaricaAltoparlante_->isChecked();
    state.optNuovoAltoparlante = optNuovoAltoparlante_->isChecked();
    state.chkAggiornamento = chkAggiornamento_->isChecked();
    state.chkAggiornamentoAutomatico = chkAggiornamentoAutomatico_->isChecked();
    state.chkCloud = chkCloud_->isChecked();
    state.chkMostraSuggerimenti = chkMostraSuggerimenti_->isChecked();
    SalvaDatiPreferenze(state, session_.settings->Environment);
    accept();
}

KelvraPropertiesDialog::KelvraPropertiesDialog(KelvraSession& session, ShellServices* shell, QWidget* parent)
    : QDialog(parent), session_(session), shell_(shell) {
    setObjectName("frmProprieta");
    auto s = [&](int n) { return Q(KelvraString(session_, n)); };
    setWindowTitle(s(410));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(AppColourLine(this));
    auto* form = new QFormLayout();
    form->setContentsMargins(10, 6, 10, 6);
    txtNomeProgetto_ = new QLineEdit(this);
    txtNomeProgetto_->setObjectName("txtNomeProgetto");
    txtAutore_ = new QLineEdit(this);
    txtAutore_->setObjectName("txtAutore");
    txtData_ = new QLineEdit(this);
    txtData_->setObjectName("txtData");
    rtbNote_ = new QTextEdit(this);
    rtbNote_->setObjectName("rtbNote");
    // Plain text only, so the notes load and save through toPlainText and the character positions
    // that LinkAt works on match the visible text.
    rtbNote_->setAcceptRichText(false);
    QFont bold = rtbNote_->font();
    bold.setBold(true);
    rtbNote_->setFont(bold);
    form->addRow(s(17) + ":", txtNomeProgetto_);
    form->addRow(s(168) + ":", txtAutore_);
    form->addRow(s(257), txtData_);
    form->addRow(s(245) + ":", rtbNote_);
    layout->addLayout(form);
    OkCancel(this, layout, KelvraString(session_, 15), KelvraString(session_, 14), [this] { Confirm(); });
    // Typing in the name box restores its normal colours.
    connect(txtNomeProgetto_, &QLineEdit::textEdited, this, [this] { txtNomeProgetto_->setStyleSheet(QString()); });

    // Without settings, an empty author is passed as the default.
    const std::string author =
        session_.settings ? session_.settings->Environment[kelvra_settings::AutorePredefinito].toText() : std::string();
    // The current time is passed in, so the loaded state can depend on it.
    const ProprietaState state = CaricaDatiProprieta(session_.Altoparlante, author, Now());
    txtNomeProgetto_->setText(Q(state.txtNomeProgetto));
    txtAutore_->setText(Q(state.txtAutore));
    txtData_->setText(Q(state.txtData));
    rtbNote_->setPlainText(Q(state.rtbNote));
    // Mouse events reach the viewport, not the QTextEdit itself, so the filter goes there; mouse
    // tracking makes MouseMove arrive with no button held, which the hover cursor needs.
    rtbNote_->viewport()->installEventFilter(this);
    rtbNote_->viewport()->setMouseTracking(true);
    resize(460, 320);
}

// Positions are QString (UTF-16) units, but FindLink works on UTF-8 bytes, so the prefix is
// re-encoded to find the byte offset. Example: for "é a" and position 2, the prefix "é " is 3
// UTF-8 bytes, so at = 3.
std::string KelvraPropertiesDialog::LinkAt(int position) const {
    const QString text = rtbNote_->toPlainText();
    // The end position (just after the last character) is allowed; a negative position or one
    // beyond the end gives "".
    if (position < 0 || position > text.size()) return {};
    const std::string utf8 = text.toStdString();
    const std::size_t at = text.left(position).toStdString().size();
    std::size_t from = 0;
    while (from < utf8.size()) {
        // match.start is relative to the substring, so from is added back. Example: links at bytes
        // 0–9 and 20–29 with at = 25: the first pass misses, from becomes 10, and the second finds
        // match.start 10, so start is 20 and the link holds 25.
        const LinkMatch match = FindLink(utf8.substr(from));
        if (!match.found) break;
        const std::size_t start = from + match.start;
        // The range is half-open, so the character just after a link does not count as part of it.
        if (at >= start && at < start + match.length) return match.text;
        from = start + match.length;
    }
    return {};
}

bool KelvraPropertiesDialog::OpenLinkAt(int position) {
    const std::string link = LinkAt(position);
    // Only web and mail addresses open; a text cannot start a program.
    if (link.empty() || !IsOpenableLink(link) || !shell_) return false;
    // Returns whatever ApriDocumento reports, so a failed open also reads as false.
    return ApriDocumento(*shell_, link);
}

bool KelvraPropertiesDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == rtbNote_->viewport()) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // cursorForPosition maps the viewport pixel to a document position; returning true
            // swallows the double click only when a link opened, so elsewhere the text edit still
            // selects as usual.
            if (OpenLinkAt(rtbNote_->cursorForPosition(mouse->position().toPoint()).position())) return true;
        } else if (event->type() == QEvent::MouseMove) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const bool link = !LinkAt(rtbNote_->cursorForPosition(mouse->position().toPoint()).position()).empty();
            // Re-checked on every move, so the cursor changes back to the text beam as soon as the
            // mouse leaves a link.
            rtbNote_->viewport()->setCursor(link ? Qt::PointingHandCursor : Qt::IBeamCursor);
        }
    }
    // Events not consumed above are passed on, so the text edit still receives them.
    return QDialog::eventFilter(watched, event);
}

void KelvraPropertiesDialog::Confirm() {
    // Cleared first, so an OK pressed again after a refusal starts without the earlier error.
    session_.ctx.ErroreCalcolo = false;
    ProprietaState state;
    state.txtNomeProgetto = txtNomeProgetto_->text().toStdString();
    state.txtAutore = txtAutore_->text().toStdString();
    state.txtData = txtData_->text().toStdString();
    state.rtbNote = rtbNote_->toPlainText().toStdString();
    bool changed = false;
    // On refusal SalvaDatiProprieta may set nameMarked or dateMarked and rewrite txtData; changed
    // reports whether the stored properties differ.
    if (!SalvaDatiProprieta(state, session_.Altoparlante, Now(), changed)) {
        session_.ctx.ErroreCalcolo = true;
        if (state.nameMarked) {
            txtNomeProgetto_->setStyleSheet(kErrorStyle);
            txtNomeProgetto_->setFocus();
        }
        if (state.dateMarked) {
            // Shows the date as the save left it in the state, which can differ from what was
            // typed.
            txtData_->setText(Q(state.txtData));
            txtData_->setStyleSheet(kErrorStyle);
        }
        // No accept: the dialog stays open so the marked fields can be corrected.
        return;
    }
    if (changed) {
        session_.AltoparlanteSalvato = false;
        // An unsaved change must be savable from the menu.
        session_.menu.SalvaAltoparlante = true;
    }
    // Refreshed after every accepted save, changed or not.
    session_.NomeAltoparlante = session_.Altoparlante.Name();
    accept();
}

bool ShowPreferences(KelvraSession& session, QWidget* parent) {
    // The dialog lives on the stack; exec blocks until it closes, and its widgets are destroyed on
    // return.
    KelvraPreferencesDialog dialog(session, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool ShowDriverProperties(KelvraSession& session, QWidget* parent, ShellServices* shell) {
    KelvraPropertiesDialog dialog(session, shell, parent);
    const bool ok = dialog.exec() == QDialog::Accepted;
    // Overrides whatever Confirm left: a cancel always leaves ErroreCalcolo set, and an OK always
    // leaves it clear.
    session.ctx.ErroreCalcolo = !ok;
    return ok;
}

}  // namespace zeph
