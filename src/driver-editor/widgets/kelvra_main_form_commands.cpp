// The driver program's main window, continued: the help pane, opening a
// tab, the state mirror, what the editor asks of the window, and the
// commands of the menus.
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QPainterPath>
#include <QPushButton>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>

#include "shared-windows/widgets/help_viewer.h"
#include "driver-editor/state/kelvra_captions.h"
#include "driver-editor/state/kelvra_layout.h"
#include "driver-editor/widgets/curve_view_panel.h"
#include "driver-editor/widgets/kelvra_preferences_dialog.h"
#include "driver-editor/widgets/kelvra_main_form.h"
#include "driver-editor/widgets/kelvra_main_form_look.h"
#include "driver-editor/widgets/kelvra_tabs.h"
#include "driver-editor/widgets/driver_wizard_panel.h"
#include "graph/widget/bode_graph_widget.h"
#include "shared-windows/widgets/custom_menu.h"
#include "shared-windows/widgets/splash_window.h"
#include "platform/bgr_colour.h"
#include "shared-windows/state/program_colours.h"

namespace zeph {
using namespace kelvra_look;

// ---- Help pane ------------------------------------------------------------------

void KelvraMainForm::ShowTips() {
    rtbDescrizione_->show();
    MoveButtonRow(true);
}

void KelvraMainForm::HideTips() {
    rtbDescrizione_->hide();
    MoveButtonRow(false);
}

void KelvraMainForm::MoveButtonRow(bool tipsShown) {
    ButtonRowInput in;
    in.PaneTop = Twips(rtbDescrizione_->y());
    in.PaneHeight = Twips(rtbDescrizione_->height());
    in.TabPanelTop = Twips(tabPanels_[0]->y());
    in.TabPanelHeight = Twips(tabPanels_[0]->height());
    in.ButtonHeight = Twips(cmdOk_->height());
    in.ArrowHeight = Twips(imgForward_->height());
    const ButtonRow row = ButtonRowFor(tipsShown, in);
    for (QWidget* b : {static_cast<QWidget*>(cmdOk_), static_cast<QWidget*>(cmdAnnulla_),
                       static_cast<QWidget*>(cmdCalcola_)}) {
        b->move(b->x(), Px(row.ButtonTop));
    }
    imgForward_->move(imgForward_->x(), Px(row.ArrowTop));
    imgBack_->move(imgBack_->x(), Px(row.ArrowTop));
    picImmissioni_->resize(picImmissioni_->width(), Px(row.PanelHeight));
    FormResize();
}

void KelvraMainForm::ShowHelpFor(int index) {
    if (!rtbDescrizione_->isVisibleTo(this)) return;
    helpShown_ = index;
    const KelvraLookup s = [this](int n) { return KelvraString(session_, n); };
    const bool woofer = session_.fields->TypeIndex() == kTypeWoofer;
    const HelpPaneText help = ShowRTFText(s, index, woofer);
    rtbDescrizione_->clear();
    if (help.text.empty()) return;
    // The pane counts characters; the help text counts UTF-8 bytes.
    auto chars = [&](std::size_t bytes) { return QString::fromStdString(help.text.substr(0, bytes)).remove('\r').size(); };
    rtbDescrizione_->setPlainText(Q(help.text).remove('\r'));
    QTextCursor cursor(rtbDescrizione_->document());
    QTextCharFormat plain;
    plain.setFontWeight(QFont::Normal);
    plain.setForeground(Qt::black);
    cursor.select(QTextCursor::Document);
    cursor.mergeCharFormat(plain);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.setPosition(0);
    cursor.setPosition(chars(help.boldLength), QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(bold);
    if (help.warningStart != std::string::npos) {
        QTextCharFormat red = bold;
        red.setForeground(QColor(255, 0, 0));
        cursor.setPosition(chars(help.warningStart));
        cursor.setPosition(chars(help.warningStart + help.warningLength), QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(red);
    }
    rtbDescrizione_->moveCursor(QTextCursor::Start);
}

// ---- Tabs ---------------------------------------------------------------------

void KelvraMainForm::OpenTab(int index) {
    if (index >= 0 && index <= 2) {
        if (index == 2 && !session_.CurvesTabEnabled) {
            // A disabled tab does not open.
        } else {
            for (int i = 0; i < 3; ++i) {
                tabImages_[i]->SetUp(i == index);
                tabPanels_[i]->setVisible(i == index);
            }
            tabImages_[index]->raise();
            session_.OpenTab = index;
        }
    }
    for (QLabel* label : tabLabels_) label->raise();
}

// ---- State mirror ----------------------------------------------------------------

void KelvraMainForm::Refresh() {
    const KelvraMenuState& m = session_.menu;
    menus_[0]->setEnabled(m.File);
    menus_[1]->setEnabled(m.Driver);
    menus_[2]->setEnabled(m.Help);
    menuBar_->MenuRefresh();
    // An item of the File and Driver menus, and so its shortcut, works only
    // while its menu can be opened: while the editor holds the menus off, a
    // shortcut cannot open or save another driver under the edit. The Help
    // items stay at hand in the editor.
    const std::pair<const char*, bool> items[] = {
        {"mnuFileCaricaAltoparlante", m.File && m.CaricaAltoparlante},
        {"mnuFileSalvaAltoparlante", m.File && m.SalvaAltoparlante},
        {"mnuFileProprieta", m.File && m.Proprieta},
        {"mnuFilePreferenze", m.File && m.Preferenze},
        {"mnuFileEsce", m.File && m.Esce},
        {"mnuAltoparlanteNuovo", m.Driver && m.Nuovo},
        {"mnuAltoparlanteMisura", m.Driver && m.Misura},
        {"mnuAltoparlanteModifica", m.Driver && m.Modifica},
        // The resonance is read from an imported impedance curve.
        {"mnuCalcolaParametriDaImpedenza",
         m.Driver && m.CalcolaParametriDaImpedenza && !session_.curves->ImportedImpedancePoints().empty()},
        {"mnuImportaParametriDaTesto", m.Driver && m.ImportaParametriDaTesto},
        {"mnuAiuto", m.Aiuto},
        {"mnuInformazioni", m.Informazioni},
    };
    for (const auto& [name, enabled] : items) actions_.at(name)->setEnabled(enabled);

    lblNomeAltoparlante_->setText(Q(session_.NomeAltoparlante));
    LayoutMenuStrip();
    tabImages_[2]->setEnabled(session_.CurvesTabEnabled);
    tabLabels_[2]->setEnabled(session_.CurvesTabEnabled);
    tabPanels_[2]->setEnabled(session_.CurvesTabEnabled);
    ShowImportsOffered();
    curvesPanel_->Refresh();
    ShowModifiedMark();
}

void KelvraMainForm::ShowModifiedMark() {
    setWindowModified(DriverHasUnsavedChanges(session_));
}

void KelvraMainForm::ShowImportsOffered() {
    const KelvraMenuState& m = session_.menu;
    // An edit whose properties were cancelled stays open until its Annulla:
    // a curve imported then would go into the edit that Annulla or the exit
    // drops, without a question.
    const bool offered = m.Driver && !editor_->Wizard().Look().annulla;
    actions_.at("mnuImportaRisposta")->setEnabled(offered && m.ImportaRisposta);
    actions_.at("mnuImportaImpedenza")->setEnabled(offered && m.ImportaImpedenza);
    // The import panels can be used whenever the Driver menu offers the imports.
    curvesPanel_->SetImportPanelsEnabled(offered && m.ImportaRisposta, offered && m.ImportaImpedenza);
}

// ---- What the editor asks ------------------------------------------------------

void KelvraMainForm::SetMenuBarEnabled(bool enabled) {
    if (enabled) session_.menu.File = session_.menu.Driver = session_.menu.Help = true;
    else DisabilitaBarraMenu(session_);
    Refresh();
}

void KelvraMainForm::SetMenus(const MenuStates& menus) {
    KelvraMenuState& m = session_.menu;
    m.File = menus.file;
    m.Driver = menus.driver;
    m.Nuovo = menus.nuovo;
    m.CaricaAltoparlante = menus.apri;
    m.Misura = menus.misura;
    m.Proprieta = menus.proprieta;
    m.Modifica = menus.modifica;
    m.SalvaAltoparlante = menus.salva;
    graphWidget_->setEnabled(true);
    Refresh();
}

void KelvraMainForm::ImpostaMenu() {
    // The editor's Cancel: the driver is back as it was before the command,
    // and so are the menus.
    if (menusBeforeEdit_) {
        session_.menu = *menusBeforeEdit_;
        session_.menu.Aiuto = session_.help.AiutoPresente;  // of the language now in use
    } else {
        zeph::ImpostaMenu(session_);
    }
    menusBeforeEdit_.reset();
    Refresh();
}

void KelvraMainForm::SetDriverNameCaption(const std::string& name) {
    session_.NomeAltoparlante = name;
    Refresh();
}

bool KelvraMainForm::ShowProperties() {
    const bool ok = ShowDriverProperties(session_, this, shell_);
    Refresh();
    return ok;
}

void KelvraMainForm::DriverSetAside() { SetDriverAside(session_); }

void KelvraMainForm::DriverBroughtBack() {
    BringDriverBack(session_);
    graphWidget_->update();
    Refresh();
}

void KelvraMainForm::DriverChanged() {
    session_.setAside.reset();
    MarkDriverChanged(session_);
    Refresh();
}

void KelvraMainForm::NewDriverAccepted() {
    // The file belonged to the driver that New or Measure started over: Save
    // proposes the new driver's name instead of overwriting that file.
    session_.SpeakerFile.clear();
}

void KelvraMainForm::ClearGraph() {
    session_.graph->Clear();
    graphWidget_->update();
}

void KelvraMainForm::RedrawCurves() {
    AggiornaCurveAltoparlante(session_);
    Refresh();
}

void KelvraMainForm::ForgetJoins() {
    if (session_.curves) session_.curves->ForgetJoins();
}

bool KelvraMainForm::HelpPaneOn() const {
    return session_.settings && session_.settings->Environment[kelvra_settings::MostraSuggerimenti].toBool();
}

// ---- Commands ------------------------------------------------------------------

void KelvraMainForm::CaricaAltoparlante() {
    if (AskToSaveDriver(session_)) zeph::CaricaAltoparlante(session_, session_.SpeakerFile, false);
    Refresh();
}

void KelvraMainForm::SalvaAltoparlante() {
    zeph::SalvaAltoparlante(session_, session_.SpeakerFile, false);
    Refresh();
}

void KelvraMainForm::ParametriDaImpedenzaCommand() {
    std::string reText;
    const auto resonance = ResonanceForMeasurement(session_, reText);
    if (!resonance) return;
    // The measurement starts a new driver over the one on screen.
    if (!AskToSaveDriver(session_)) {
        Refresh();
        return;
    }
    // The measurement starts from a clean driver; the nominal values, the
    // diameter and the excursion it had stay, with the Re the resonance was
    // read for.
    ParameterFields& fields = *session_.fields;
    std::vector<std::pair<int, std::string>> kept;
    for (int field : {parameter::Zn, parameter::Dn, parameter::D, parameter::Xmx})
        kept.emplace_back(field, fields.Text(field));
    if (StartWizard) StartWizard(EditorMode::Measure);
    for (const auto& [field, text] : kept) fields.SetText(field, text);
    fields.SetText(parameter::Re, reText);
    ShowImpedanceReading(session_, *resonance, reText);
    Refresh();
}

void KelvraMainForm::ProprietaCommand() {
    ShowDriverProperties(session_, this, shell_);
    Refresh();
}

void KelvraMainForm::PreferenzeCommand() {
    if (ShowPreferences(session_, this)) {
        if (session_.settings->Environment[kelvra_settings::MostraSuggerimenti].toBool()) ShowTips();
        else HideTips();
    }
}

void KelvraMainForm::AiutoCommand() {
    if (!session_.language) return;
    ShowHelpPage(shell_, session_.language->ProgramFolder(), session_.language->CurrentLanguage(), this);
}

SplashOptions KelvraMainForm::SplashTexts(const KelvraSession& session) {
    SplashOptions options;
    options.productName = kKelvraProductName;
    options.version = Q(session.ctx.VersioneProgramma);
    options.descriptionEnglish = "Thiele/Small parameters, measurements and curves of loudspeaker drivers";
    options.descriptionItalian = "Parametri di Thiele/Small, misure e curve degli altoparlanti";
    options.credits = "The Kelvra developers";
    options.legalNotice = "\xC2\xA9 The Kelvra developers";
    options.driverProgram = true;
    options.menuColor = FromBgr(kDriverEditorYellow);
    return options;
}

void KelvraMainForm::InformazioniCommand() {
    session_.SplashInformazioni = true;
    const QString language = session_.language ? Q(session_.language->CurrentLanguage()) : QString();
    auto* about = new SplashWindow(SplashTexts(session_), true, language, this);
    about->setObjectName("AboutBox");
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->setWindowModality(Qt::ApplicationModal);
    about->show();
}

void ArrotondaAngoli(QWidget* form, double radiusTwips, bool top, bool bottom, bool left, bool right) {
    if (!form) return;
    const double t = kTwipsPerPixel;
    const RoundedRegion r = zeph::ArrotondaAngoli(Twips(form->width()), Twips(form->height()), radiusTwips, top,
                                                  bottom, left, right, t, t);
    QPainterPath path;
    path.addRoundedRect(QRectF(r.X1, r.Y1, r.X2 - r.X1, r.Y2 - r.Y1), r.W / 2.0, r.H / 2.0);
    form->setMask(QRegion(path.toFillPolygon().toPolygon()));
}

void KelvraMainForm::closeEvent(QCloseEvent* event) {
    // An edit still open (its Annulla is offered) holds typed values that no
    // driver has yet: the exit's own questions do not see them. One whose
    // properties dialog was cancelled holds none, and is dropped without a
    // question.
    if (editor_->Wizard().Look().annulla) {
        if (editor_->Wizard().EntryOpen() && !AskToDropEnteredDriver(session_)) {
            event->ignore();
            return;
        }
        // Dropped as Annulla drops them: Calcola has already stored some of
        // the typed values into the driver, which the save question, or the
        // hand-back to the box designer, would then write.
        editor_->Wizard().Annulla();
    }
    if (!TakeWaitingAngle()) {
        event->ignore();
        return;
    }
    if (!RunExit(session_, GeometryForExit())) {
        Refresh();
        event->ignore();
        return;
    }
    event->accept();
}

}  // namespace zeph