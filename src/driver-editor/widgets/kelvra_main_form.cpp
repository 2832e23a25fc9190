/*
 * Builds and runs the driver program's main window: a yellow menu strip with three menus, the
 * driver's name plate and two language flags; an input panel with three tabs, a help pane and the
 * wizard's buttons and arrows; and a graph panel headed by the off-axis angle box. The constructor
 * builds the strip and both panels, then BuildEditor puts a DriverWizardPanel's two pages into
 * tabs 0 and 1, wires the buttons to its DriverWizard and makes its boxes the session's input
 * fields. Each change of the wizard's looks comes back through LookShown and is mirrored by
 * ShowWizardLook on the window's own buttons and tabs. An angle typed in the box waits until
 * TakeWaitingAngle hands it to the curves, which menu commands, graph output, a language switch
 * and leaving the box all do first. PrepareStartUp and then RunStartAction follow construction.
 */
#include "driver-editor/widgets/kelvra_main_form.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "common/numbers.h"
#include "driver-editor/state/kelvra_captions.h"
#include "driver-editor/state/kelvra_layout.h"
#include "driver-editor/procedures/value_entry.h"
#include "driver-editor/widgets/curve_view_panel.h"
#include "driver-editor/widgets/kelvra_preferences_dialog.h"
#include "driver-editor/widgets/kelvra_main_form_look.h"
#include "driver-editor/widgets/paste_parameters_dialog.h"
#include "driver-editor/widgets/kelvra_tabs.h"
#include "driver-editor/widgets/driver_wizard_panel.h"
#include "driver-editor/widgets/heading_strip.h"
#include "graph/widget/bode_graph_widget.h"
#include "graph/widget/graph_output.h"
#include "shared-windows/widgets/custom_menu.h"
#include "shared-windows/widgets/language_flag.h"
#include "shared-windows/widgets/splash_window.h"
#include "platform/number_box.h"
#include "platform/system_language_qt.h"
#include "platform/wheel_catcher.h"
#include "platform/typed_key.h"
#include "platform/bgr_colour.h"
#include "shared-windows/state/program_colours.h"

namespace zeph {
using namespace kelvra_look;

namespace {

// A panel's heading strip, named after its label, the label at its corner.
QWidget* HeadingBar(QWidget* parent, QLabel*& label, const char* name) {
    QWidget* bar = HeadingStrip(parent, label, name);
    // The strip's name is the label's with "lbl" turned into "img", e.g. "lblCaptionParametri"
    // gives "imgCaptionParametri".
    bar->setObjectName(QString(name).replace("lbl", "img"));
    label->move(kelvra_layout::kHeadingLabelLeftPixels, kelvra_layout::kHeadingLabelTopPixels);
    return bar;
}

// The flags: 30 by 20 pixels.
const FlagMeasures kFlagMeasures{QSize(30, 20), 4, 1.5, 6, 4, 6, 4, QColor(60, 60, 60), QSize(), false};

// Draws a block arrow on a transparent square: a shaft from x 4 to 12 between y 5 and 17, and a
// head from (12,1) through the tip (21,11) to (12,21); the back arrow is the same shape mirrored,
// with its tip at (1,11). Enabled arrows are filled yellow, disabled ones grey.
QIcon ArrowIcon(bool forward, bool enabled) {
    QPixmap pm(kelvra_layout::kArrowIconPixels, kelvra_layout::kArrowIconPixels);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(enabled ? QColor(255, 215, 0) : QColor(190, 190, 190));
    QPolygonF arrow;
    if (forward) arrow << QPointF(4, 5) << QPointF(12, 5) << QPointF(12, 1) << QPointF(21, 11) << QPointF(12, 21)
                       << QPointF(12, 17) << QPointF(4, 17);
    else arrow << QPointF(18, 5) << QPointF(10, 5) << QPointF(10, 1) << QPointF(1, 11) << QPointF(10, 21)
               << QPointF(10, 17) << QPointF(18, 17);
    p.drawPolygon(arrow);
    return QIcon(pm);
}


// Passes only the graph's cursor X position of a mouse click on to the callback; the other
// coordinates are dropped.
class CurveClickListener : public GraphListener {
public:
    explicit CurveClickListener(std::function<void(int)> onClick) : onClick_(std::move(onClick)) {}
    void MouseClick(std::int32_t, std::int32_t, int cursorX, int) override {
        if (onClick_) onClick_(cursorX);
    }

private:
    std::function<void(int)> onClick_;
};


}  // namespace

// ---- Window -------------------------------------------------------------------

KelvraMainForm::KelvraMainForm(KelvraSession& session, ShellServices* shell, QWidget* parent)
    : QWidget(parent), session_(session), shell_(shell) {
    // The construction order matters: BuildEditor needs the tab panels, buttons and angle box that
    // BuildInputPanel and BuildGraphPanel make, and FormResize reads the menu strip, scroll bar
    // and both panels.
    setObjectName("mdiMainForm");
    SetBack(this, kWindowBack);
    resize(Px(kelvra_layout::kFormWidth), Px(kelvra_layout::kFormHeight));
    BuildMenuStrip();
    vScroll_ = new QScrollBar(Qt::Vertical, this);
    vScroll_->setObjectName("VScroll1");
    vScroll_->setFixedWidth(Px(kelvra_layout::kScrollBarWidth));
    vScroll_->setMinimum(0);
    vScroll_->hide();
    BuildInputPanel();
    BuildGraphPanel();
    // The input panel scrolls under the menu strip, never over it.
    picMenu_->raise();
    // Scrolling moves only the input panel vertically, to the top PanelTopForScroll gives for the
    // bar's value; its left side is set by FormResize.
    connect(vScroll_, &QScrollBar::valueChanged, this,
            [this](int value) { picImmissioni_->move(picImmissioni_->x(), Px(PanelTopForScroll(value))); });

    // The wheel catcher sends each wheel turn to WheelScroll, which decides what the wheel steps
    // or scrolls.
    wheel_ = new WheelCatcher(this, WheelCatcher::Scale::Pixels);
    wheel_->MouseScroll = [this](MouseScrollArgs& args) { WheelScroll(args.Rotation, args.ControlHWnd); };
    // The listener is owned here and registered with the session's graph, so graph clicks reach
    // the curves panel.
    listener_ = std::make_unique<CurveClickListener>([this](int k) { curvesPanel_->GraphClicked(k); });
    session_.graph->SetListener(listener_.get());
    BuildEditor();
    FormResize();
}

KelvraMainForm::~KelvraMainForm() {
    // The graph, the session's tab reset callback and the session's field pointer all refer to
    // this window or its children; they are detached here so the session does not keep them past
    // the window.
    session_.graph->SetListener(nullptr);
    session_.ResettaTab = nullptr;
    session_.fields = &session_.ownFields;
}

void KelvraMainForm::BuildEditor() {
    // The window itself is the wizard's host, and the panel is its child.
    editor_ = new DriverWizardPanel(session_.ctx,
                                    DriverSlots{session_.Altoparlante, session_.AltoparlanteBackup,
                                                session_.AltoparlantePresente, session_.AltoparlanteConfermato},
                                    *this, this);
    editor_->setObjectName("editorHolder");
    // The angle the calculator stores and the panels show is the one in the box.
    editor_->AttachOffAxisBox(txtAngoloFuoriAsse_);
    // The panel stays hidden: its two pages are taken out below into the window's own tab panels,
    // and the window's tabs and buttons stand in for the panel's own.
    editor_->hide();
    // The wheel over a value box is handled by WheelScroll through StepValueBox instead of by the
    // panel.
    editor_->SetWheelSteps(false);
    editor_->MakeCompact();
    // The boxes of the editor are the program's input boxes from now on.
    session_.fields = editor_;
    editor_->HelpCleared = [this] {
        rtbDescrizione_->clear();
        helpShown_.reset();
    };
    editor_->LookShown = [this](const WizardLook& look) { ShowWizardLook(look); };
    // Tab 2 already holds the curves panel from BuildInputPanel; only the wizard's two pages are
    // placed here.
    for (int tab = 0; tab < 2; ++tab) {
        tabPanels_[tab]->SetPage(editor_->TakePage(tab));
    }
    // Where the face's lines are taller than the places allow for, the
    // pages need more height than the panels' places: the panels grow to
    // hold every row whole, and the help pane and the button row move down with them.
    int pageHeight = tabPanels_[0]->height();
    // The tallest page decides: e.g. with panels 300 pixels high and a page asking for 320, the
    // growth is 20, all three panels become 320 high and the help pane moves 20 pixels down.
    for (KelvraTabPanel* panel : tabPanels_) pageHeight = std::max(pageHeight, panel->minimumSizeHint().height());
    if (const int growth = pageHeight - tabPanels_[0]->height(); growth > 0) {
        for (KelvraTabPanel* panel : tabPanels_) panel->resize(panel->width(), pageHeight);
        rtbDescrizione_->move(rtbDescrizione_->x(), rtbDescrizione_->y() + growth);
    }
    // The filter on these boxes lets eventFilter record which value box had the focus last
    // (IndiceCampoAttivo), which WheelScroll steps.
    for (QLineEdit* box : editor_->findChildren<QLineEdit*>()) box->installEventFilter(this);
    // The pages now live in the window's tab panels, so the window's own children are searched for
    // the value boxes too.
    for (QLineEdit* box : findChildren<QLineEdit*>()) {
        if (box->objectName().startsWith("txtValue")) box->installEventFilter(this);
    }

    DriverWizard& wizard = editor_->Wizard();
    // A measurement read from an imported impedance follows the Re typed.
    auto readAgain = [this] {
        // Only in measure mode; it runs before Calcola and Ok so that these use the measurement
        // read again for the Re now typed. Annulla skips it.
        if (editor_->Wizard().flagMisura()) ReadImpedanceAgainForTypedRe(session_);
    };
    connect(cmdCalcola_, &QPushButton::clicked, this, [this, readAgain] {
        readAgain();
        editor_->Wizard().Calcola();
    });
    connect(cmdOk_, &QPushButton::clicked, this, [this, readAgain] {
        readAgain();
        editor_->Wizard().Ok();
    });
    connect(cmdAnnulla_, &QPushButton::clicked, this, [this] { editor_->Wizard().Annulla(); });
    connect(imgBack_, &QToolButton::clicked, this, [this] { editor_->Wizard().Back(); });
    connect(imgForward_, &QToolButton::clicked, this, [this] { editor_->Wizard().Forward(); });
    // The window's New, Measure and Modify commands and the start action run the wizard through
    // this.
    StartWizard = [this](EditorMode mode) {
        DriverWizard& w = editor_->Wizard();
        // Cancel gives the menus back as they stand now.
        menusBeforeEdit_ = session_.menu;
        switch (mode) {
        case EditorMode::New: w.Nuovo(); break;
        case EditorMode::Measure: w.Misura(); break;
        case EditorMode::Modify: w.Modifica(); break;
        }
        Refresh();
    };
    ImportaParametriDaTesto = [this] { ShowPasteParametersDialog(session_.ctx, this); };
    // WheelScroll's way to step a value box: the wizard does the stepping for the given field and
    // wheel rotation.
    StepValueBox = [this](int field, int rotation) { editor_->Wizard().WheelStep(field, rotation); };
    // An opened driver: every section shown, the tabs reset, the import
    // panels usable again, and Ok on when the driver goes back ("/c").
    session_.ResettaTab = [this] {
        editor_->Wizard().DriverLoaded();
        if (session_.OkEnabled) editor_->Wizard().AbilitaOk(true);
        Refresh();
    };
    // The first look is shown at once, since LookShown only reports later changes.
    ShowWizardLook(wizard.Look());
}

void KelvraMainForm::ShowWizardLook(const WizardLook& look) {
    // An enabled button is filled and bordered in the editor's yellow; a disabled one has its
    // style sheet cleared back to the default look.
    auto highlight = [](QPushButton* button, bool on) {
        button->setEnabled(on);
        button->setStyleSheet(on ? QString("QPushButton { background-color: %1; border: 2px solid %1; }")
                                       .arg(FromBgr(kDriverEditorYellow).name())
                                 : QString());
    };
    highlight(cmdCalcola_, look.calcola);
    highlight(cmdOk_, look.ok);
    highlight(cmdAnnulla_, look.annulla);
    // The first look comes from BuildEditor, after the curves panel and menus exist; the check
    // keeps the imports in step only once both are there.
    if (curvesPanel_ && actions_.count("mnuImportaRisposta")) ShowImportsOffered();
    imgBack_->setEnabled(look.back);
    imgForward_->setEnabled(look.forward);
    // The three tab images and labels take the same enabled state from the look.
    for (int i = 0; i < 3; ++i) {
        tabImages_[i]->setEnabled(look.tabEnabled[i]);
        tabLabels_[i]->setEnabled(look.tabEnabled[i]);
    }
    // The session learns whether the curves tab is usable.
    session_.CurvesTabEnabled = look.tabEnabled[2];
    tabPanels_[2]->setEnabled(look.tabEnabled[2]);
    // Only a new opening in the look opens a tab: a look that keeps the same tabOpenings leaves
    // open whatever tab the user chose.
    if (look.tabOpenings != tabOpenings_) {
        tabOpenings_ = look.tabOpenings;
        OpenTab(look.visibleTab);
    }
}

void KelvraMainForm::BuildMenuStrip() {
    picMenu_ = new QWidget(this);
    picMenu_->setObjectName("picMenu");
    SetBack(picMenu_, FromBgr(kDriverEditorYellow));
    // The menu bar control draws a button for each of the three menus and
    // opens the menu under its button.
    menuBar_ = new CustomMenu(picMenu_);
    menuBar_->setObjectName("CustomMenu1");
    // Creates a named action in a menu, keeps it in actions_ by that name (captions and Action
    // look it up there) and wires it to run the command.
    auto add = [this](QMenu* menu, const char* name, const std::function<void()>& run,
                      const QKeySequence& key = QKeySequence()) {
        QAction* a = menu->addAction(QString());
        a->setObjectName(name);
        if (!key.isEmpty()) {
            a->setShortcut(key);
            // A shortcut also goes on the window itself, with window scope, so the key works while
            // no menu is open.
            a->setShortcutContext(Qt::WindowShortcut);
            addAction(a);
        }
        // An angle typed and left without Enter is the driver's before any
        // command of the File and Driver menus runs: Save writes it, the open
        // and exit questions see it; a box that holds no angle stops the
        // command. Help reads no driver.
        const bool help = menu == menus_[2];
        connect(a, &QAction::triggered, this, [this, run, help] {
            if (help || TakeWaitingAngle()) run();
        });
        actions_[name] = a;
        return a;
    };
    for (int i = 0; i < 3; ++i) {
        menus_[i] = new QMenu(this);
        menus_[i]->setObjectName(QString("mnuMenu%1").arg(i));
    }
    // The bar takes the three menus in File, Driver, Help order.
    menuBar_->SetMenus({menus_[0], menus_[1], menus_[2]});
    add(menus_[0], "mnuFileCaricaAltoparlante", [this] { CaricaAltoparlante(); }, QKeySequence("Ctrl+O"));
    add(menus_[0], "mnuFileSalvaAltoparlante", [this] { SalvaAltoparlante(); }, QKeySequence("Ctrl+S"));
    menus_[0]->addSeparator();
    add(menus_[0], "mnuFileProprieta", [this] { ProprietaCommand(); });
    menus_[0]->addSeparator();
    add(menus_[0], "mnuFilePreferenze", [this] { PreferenzeCommand(); });
    menus_[0]->addSeparator();
    add(menus_[0], "mnuFileEsce", [this] { close(); }, QKeySequence("Ctrl+X"));
    // New and Measure start over the driver on screen: one with unsaved
    // changes is offered for saving first.
    add(menus_[1], "mnuAltoparlanteNuovo", [this] {
        // The wizard only starts when AskToSaveDriver lets it go on; the menus are refreshed
        // either way.
        if (StartWizard && AskToSaveDriver(session_)) StartWizard(EditorMode::New);
        Refresh();
    });
    add(menus_[1], "mnuAltoparlanteMisura", [this] {
        if (StartWizard && AskToSaveDriver(session_)) StartWizard(EditorMode::Measure);
        Refresh();
    });
    // Modify keeps the driver on screen, so no save is offered first.
    add(menus_[1], "mnuAltoparlanteModifica", [this] { if (StartWizard) StartWizard(EditorMode::Modify); });
    add(menus_[1], "mnuImportaRisposta", [this] {
        curvesPanel_->ImportResponse();
    });
    add(menus_[1], "mnuImportaImpedenza", [this] { curvesPanel_->ImportImpedance(); });
    add(menus_[1], "mnuCalcolaParametriDaImpedenza", [this] { ParametriDaImpedenzaCommand(); });
    add(menus_[1], "mnuImportaParametriDaTesto", [this] {
        if (ImportaParametriDaTesto) ImportaParametriDaTesto();
    });
    add(menus_[2], "mnuAiuto", [this] { AiutoCommand(); }, QKeySequence(Qt::Key_F1));
    menus_[2]->addSeparator();
    add(menus_[2], "mnuInformazioni", [this] { InformazioniCommand(); });

    imgNomeAltoparlante_ = new QLabel(picMenu_);
    imgNomeAltoparlante_->setObjectName("imgNomeAltoparlante");
    imgNomeAltoparlante_->setStyleSheet("background: #3a3a3a; border-radius: 9px;");
    imgNomeAltoparlante_->resize(Px(kelvra_layout::kNamePlateWidth), Px(kelvra_layout::kNamePlateHeight));
    lblNomeAltoparlante_ = new QLabel(picMenu_);
    // Plain text, so a name with markup characters shows as it is typed.
    lblNomeAltoparlante_->setTextFormat(Qt::PlainText);  // the driver's name as typed
    lblNomeAltoparlante_->setObjectName("lblNomeAltoparlante");
    lblNomeAltoparlante_->setStyleSheet("color: white; font-weight: bold;");
    lblNomeAltoparlante_->setAlignment(Qt::AlignCenter);
    // Both flags stay disabled until PrepareStartUp enables the one of the other language.
    for (int i = 0; i < 2; ++i) {
        flags_[i] = NewLanguageFlagButton(picMenu_, i, kFlagMeasures);
        flags_[i]->setObjectName(QString("picFlag%1").arg(i));
        flags_[i]->setEnabled(false);
        connect(flags_[i], &QToolButton::clicked, this, [this, i] { FlagClicked(i); });
    }
}

void KelvraMainForm::BuildInputPanel() {
    picImmissioni_ = new QWidget(this);
    picImmissioni_->setObjectName("picImmissioni");
    SetBack(picImmissioni_, kPanelBack);
    picImmissioni_->setGeometry(Rect(kelvra_layout::kInputPanel));
    QWidget* heading = HeadingBar(picImmissioni_, lblCaptionParametri_, "lblCaptionParametri");
    heading->setGeometry(0, 0, Px(kelvra_layout::kInputPanel.width), Px(kelvra_layout::kHeadingHeight));

    // Both the tab images and the tab labels open their tab when clicked.
    auto open = [this](int i) { OpenTab(i); };
    // Created in the order images, panels, labels: later siblings are drawn over earlier ones, so
    // the labels stand over the panels and the panels over the images.
    for (int i = 0; i < 3; ++i) {
        tabImages_[i] = new KelvraTabImage(i, open, picImmissioni_);
        tabImages_[i]->setGeometry(Rect(kelvra_layout::TabImage(i)));
    }
    for (int i = 0; i < 3; ++i) {
        // Each panel is given a way to find the tab images by index.
        tabPanels_[i] = new KelvraTabPanel(
            i, [this](int k) { return static_cast<const KelvraTabImage*>(tabImages_[k]); }, picImmissioni_);
        tabPanels_[i]->setGeometry(Rect(kelvra_layout::kTabPanel));
        // The panels start hidden; OpenTab shows the one opened.
        tabPanels_[i]->hide();
    }
    for (int i = 0; i < 3; ++i) {
        tabLabels_[i] = new KelvraTabLabelWidget(i, open, picImmissioni_);
        tabLabels_[i]->setGeometry(Rect(kelvra_layout::TabLabel(i)));
    }

    curvesPanel_ = new CurveViewPanel(*session_.curves, nullptr);
    tabPanels_[2]->SetPage(curvesPanel_);
    // Any change in the curves panel refreshes the window.
    curvesPanel_->Changed = [this] { Refresh(); };

    rtbDescrizione_ = new QTextEdit(picImmissioni_);
    rtbDescrizione_->setObjectName("rtbDescrizione");
    rtbDescrizione_->setReadOnly(true);
    rtbDescrizione_->setTabChangesFocus(true);
    rtbDescrizione_->setGeometry(Rect(kelvra_layout::kHelpPane));
    {
        // The longest help with half a line to spare, in the pane's face,
        // whose lines may be taller than the pane's place allows for.
        const QFontMetrics face(rtbDescrizione_->font());
        // The taller of the font's height and line spacing is taken as one line.
        const int line = std::max(face.height(), face.lineSpacing());
        // For instance, with 10 lines of 16 pixels, a document margin of 4 and a frame of 1: 160 +
        // 8 + 8 + 2 + 1 = 179 pixels; the pane only grows, never shrinks, to that.
        const int needed = kelvra_layout::kHelpPaneLines * line + line / 2 +
                           2 * static_cast<int>(std::ceil(rtbDescrizione_->document()->documentMargin())) +
                           2 * rtbDescrizione_->frameWidth() + 1;
        rtbDescrizione_->resize(rtbDescrizione_->width(), std::max(rtbDescrizione_->height(), needed));
    }
    // eventFilter keeps keys out of the read-only help pane.
    rtbDescrizione_->installEventFilter(this);

    auto button = [this](const char* name, int left) {
        auto* b = new QPushButton(picImmissioni_);
        b->setObjectName(name);
        b->setGeometry(Rect({left, kelvra_layout::kButtonRowTop, kelvra_layout::kButtonWidth, kelvra_layout::kButtonHeight}));
        return b;
    };
    cmdAnnulla_ = button("cmdAnnulla", kelvra_layout::kCancelLeft);
    cmdOk_ = button("cmdOk", kelvra_layout::kOkLeft);
    // The Ok caption is the same in every language; Annulla and Calcola get theirs from
    // InizializzaCaptions.
    cmdOk_->setText("Ok");
    cmdCalcola_ = button("cmdCalcola", kelvra_layout::kCalculateLeft);
    // All three buttons wait for the wizard's looks to enable them.
    for (QPushButton* b : {cmdAnnulla_, cmdOk_, cmdCalcola_}) b->setEnabled(false);
    auto arrow = [this](const char* name, bool forward, int left) {
        auto* a = new QToolButton(picImmissioni_);
        a->setObjectName(name);
        a->setAutoRaise(true);
        const int iconSize = kelvra_layout::kArrowIconPixels;
        a->setIconSize(QSize(iconSize, iconSize));
        QIcon icon = ArrowIcon(forward, true);
        // The icon carries its own grey pixmap for the disabled state, so setEnabled alone
        // switches the arrow's colour.
        icon.addPixmap(ArrowIcon(forward, false).pixmap(iconSize, iconSize), QIcon::Disabled);
        a->setIcon(icon);
        a->setGeometry(Rect({left, kelvra_layout::kButtonRowTop, kelvra_layout::kArrowSize, kelvra_layout::kArrowSize}));
        a->setEnabled(false);
        return a;
    };
    imgBack_ = arrow("imgBack", false, kelvra_layout::kBackLeft);
    imgForward_ = arrow("imgForward", true, kelvra_layout::kForwardLeft);
}

void KelvraMainForm::BuildGraphPanel() {
    picGrafico_ = new QWidget(this);
    picGrafico_->setObjectName("picGrafico");
    SetBack(picGrafico_, kPanelBack);
    picGrafico_->setGeometry(Rect(kelvra_layout::kGraphPanel));
    QWidget* heading = HeadingBar(picGrafico_, lblCaptionGrafico_, "lblCaptionGrafico");
    heading->setObjectName("imgCaptionGrafico");
    // The strip starts as wide as the panel; LayoutGraphPanel widens it after each resize.
    heading->setGeometry(0, 0, picGrafico_->width(), Px(kelvra_layout::kHeadingHeight));
    lblAngoloFuoriAsse_ = new QLabel(heading);
    lblAngoloFuoriAsse_->setObjectName("lblAngoloFuoriAsse");
    lblAngoloFuoriAsse_->setStyleSheet("color: white");
    txtAngoloFuoriAsse_ = new QLineEdit(heading);
    txtAngoloFuoriAsse_->setObjectName("txtAngoloFuoriAsse");
    txtAngoloFuoriAsse_->setAlignment(Qt::AlignRight);
    txtAngoloFuoriAsse_->setText(Q(session_.curves->txtAngoloFuoriAsse));
    txtAngoloFuoriAsse_->setGeometry(0, Px(kelvra_layout::kAngleBoxTop), Px(kelvra_layout::kAngleBoxWidth),
                                     Px(kelvra_layout::kAngleBoxHeight));
    // The filter gives the box its Enter, Escape, digit and shortcut handling in eventFilter.
    txtAngoloFuoriAsse_->installEventFilter(this);
    // An angle of 0 to 90 degrees, shown whole.
    GuardNumberBox(txtAngoloFuoriAsse_, SignRule::None, {}, 0, 3);
    // A user's edit comes as textEdited, then textChanged; the program's
    // writing of the box as textChanged alone.
    connect(txtAngoloFuoriAsse_, &QLineEdit::textEdited, this,
            [this](const QString& text) { session_.curves->AngleTyped(text.toStdString()); });
    // The curves only hear of a shown text that differs from the one they hold, so writing their
    // own text back into the box, as TakeWaitingAngle does, does not return to them.
    connect(txtAngoloFuoriAsse_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.toStdString() != session_.curves->txtAngoloFuoriAsse) session_.curves->AngleShown(text.toStdString());
        // The box is marked normal again on any change of text, clearing an Error mark left by a
        // refused angle.
        if (editor_) editor_->SetMark(kFieldOffAxisAngle, FieldMark::Normal);  // normal colours
        // An angle waiting there is part of the driver Open and Exit would save.
        ShowModifiedMark();
    });

    graphWidget_ = new BodeGraphWidget(*session_.graph, picGrafico_);
    graphWidget_->setObjectName("BodeGraph1");
    // The pop-up menu copies, saves and edits the graph as Tundo5's graphs do.
    graphOutput_ = std::make_unique<GraphOutput>(*graphWidget_, session_.ctx);
    graphOutput_->ImageExtensionsString = kImageExtensionsString;
    // Before any output the waiting angle is taken, and TakeWaitingAngle's result is handed back
    // to the graph output.
    graphOutput_->BeforeOutput = [this] { return TakeWaitingAngle(); };
    graphOutput_->ConnectCommands();
}

QAction* KelvraMainForm::Action(const std::string& name) const {
    // An unknown name gives a null pointer.
    auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

QWidget* KelvraMainForm::TabPanel(int index) const { return tabPanels_[index]; }

// ---- Start-up ---------------------------------------------------------------

void KelvraMainForm::PrepareStartUp() {
    const int language = session_.LanguageIndex;
    // The flag of the language in use is disabled and the other enabled; the index is taken as 0
    // or 1.
    flags_[language]->setEnabled(false);
    flags_[1 - language]->setEnabled(true);
    editor_->Wizard().OpzioneRestituisci = session_.commandLine.OpzioneRestituisci;
    // Captions come before the menu bar is initialised and laid out, so that the bar's buttons use
    // the menu titles in the current language.
    InizializzaCaptions();
    menuBar_->Initialize();
    menuBar_->SetBackGround(0);
    LayoutMenuStrip();
    zeph::ImpostaMenu(session_);
    // "[*]" shows a "*" while the driver has unsaved changes.
    setWindowTitle(Q(std::string(kKelvraProductName) + "-Pc " + session_.ctx.VersioneProgramma +
                     " - \xC2\xA9 The Kelvra developers [*]"));
    // The curves tab's image and label are shown for the start.
    tabImages_[2]->show();
    tabLabels_[2]->show();
    const bool tips = session_.settings && session_.settings->Environment[kelvra_settings::MostraSuggerimenti].toBool();
    if (tips) ShowTips();
    else HideTips();
    PlaceAtStartUp();
    // With OpzioneRestituisci the program opens on tab 1, otherwise on tab 0.
    OpenTab(session_.commandLine.OpzioneRestituisci ? 1 : 0);
    ImpostaGrafico(session_);
    Refresh();
}

void KelvraMainForm::RunStartAction() {
    // A named file that cannot be opened is said so; the start goes on as
    // without it.
    ReportCommandLineFileProblem(session_.ctx, session_.commandLine);
    // The file problem is reported first; the start action below is then chosen as if no file were
    // named.
    TellCommandLineFileNotOpened(session_);
    // Each start action ends with a Refresh, whatever was chosen.
    switch (ChooseStartAction(session_)) {
    case StartAction::LoadCommandLineFile: {
        std::string file = session_.commandLine.FileLineaComandi;
        zeph::CaricaAltoparlante(session_, file, true);
        break;
    }
    case StartAction::NewDriver:
        if (StartWizard) StartWizard(EditorMode::New);
        break;
    case StartAction::OpenDialog:
        CaricaAltoparlante();
        break;
    case StartAction::Nothing:
        break;
    }
    Refresh();
}

void KelvraMainForm::PlaceAtStartUp() {
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    ScreenMetrics metrics;
    if (screen) {
        // The screen's available area goes to the placement code in twips, through Twips.
        metrics.WidthTwips = static_cast<std::int32_t>(Twips(screen->availableGeometry().width()));
        metrics.HeightTwips = static_cast<std::int32_t>(Twips(screen->availableGeometry().height()));
    }
    metrics.TwipsPerPixelX = metrics.TwipsPerPixelY = kTwipsPerPixel;
    StartUpWindow window;
    // The frame's extra height is the whole frame's height less the client area's.
    window.FrameHeight = static_cast<std::int32_t>(Twips(frameGeometry().height() - height()));
    window.PanelTop = static_cast<std::int32_t>(Twips(picImmissioni_->y()));
    window.PanelHeight = static_cast<std::int32_t>(Twips(picImmissioni_->height()));
    const StartUpPlacement place =
        zeph::PlaceAtStartUp(session_.placement.PosizioneFinestraPrincipale, metrics, window);
    const QPoint origin = screen ? screen->availableGeometry().topLeft() : QPoint();
    const int frameHeight = Px(window.FrameHeight);
    // place.Height includes the frame, while setGeometry sets the client area: e.g. 600 with a
    // 30-pixel frame gives a client 570 high, and never less than 1.
    setGeometry(origin.x() + Px(place.Left), origin.y() + Px(place.Top), Px(place.Width),
                std::max(1, Px(place.Height) - frameHeight));
    // State 2 maximises, 1 minimises, as GeometryForExit writes them.
    if (place.WindowState == 2) setWindowState(Qt::WindowMaximized);
    else if (place.WindowState == 1) setWindowState(Qt::WindowMinimized);
}

// Gives the frame's place and size relative to the screen's available area, which PlaceAtStartUp
// reads back on the next start; state 1 is minimised, 2 maximised, 0 normal.
WindowGeometryTwips KelvraMainForm::GeometryForExit() const {
    WindowGeometryTwips g;
    const QRect r = frameGeometry();
    QScreen* screen = this->screen();
    const QPoint origin = screen ? screen->availableGeometry().topLeft() : QPoint();
    g.Left = Twips(r.x() - origin.x());
    g.Top = Twips(r.y() - origin.y());
    g.Width = Twips(r.width());
    g.Height = Twips(r.height());
    g.WindowState = isMinimized() ? 1 : isMaximized() ? 2 : 0;
    return g;
}

// ---- Captions and language ---------------------------------------------------

void KelvraMainForm::InizializzaCaptions() {
    // Every caption and tooltip is taken from the session's strings in the current language.
    const KelvraLookup s = [this](int n) { return KelvraString(session_, n); };
    const auto captions = KelvraCaptions(s);
    const auto tips = KelvraTooltips(s);
    // A name with no caption gets an empty text.
    auto caption = [&](const std::string& name) {
        auto it = captions.find(name);
        return it == captions.end() ? std::string() : it->second;
    };
    auto tooltip = [&](const std::string& name) {
        auto it = tips.find(name);
        return it == tips.end() ? std::string() : it->second;
    };
    for (int i = 0; i < 3; ++i) menus_[i]->setTitle(Q(caption("mnuMenu" + std::to_string(i))));
    for (auto& [name, action] : actions_) action->setText(Q(caption(name)));
    for (QLabel* label : {lblCaptionParametri_, lblCaptionGrafico_, lblAngoloFuoriAsse_}) {
        // Each label's caption is found by its object name and the label is sized to it.
        label->setText(Q(caption(label->objectName().toStdString())));
        label->adjustSize();
    }
    for (QLabel* label : tabLabels_) label->setText(Q(caption(label->objectName().toStdString())));
    cmdAnnulla_->setText(Q(caption("cmdAnnulla")));
    cmdCalcola_->setText(Q(caption("cmdCalcola")));
    for (int i = 0; i < 2; ++i) flags_[i]->setToolTip(Q(tooltip("picFlag" + std::to_string(i))));
    imgForward_->setToolTip(Q(tooltip("imgForward")));
    imgBack_->setToolTip(Q(tooltip("imgBack")));
    editor_->InizializzaCaptions();
    // The editor's pages live in the window's tabs: its boxes are found there.
    for (QLineEdit* box : findChildren<QLineEdit*>()) {
        if (box->objectName().startsWith("txtValue")) box->setToolTip(Q(tooltip(box->objectName().toStdString())));
    }
    curvesPanel_->SetTexts(caption, tooltip);
    session_.graph->Title(s(kGraphTitleString));
    // The angle label's width changed with its caption, so the graph panel's heading is laid out
    // again.
    LayoutGraphPanel();
}

void KelvraMainForm::FlagClicked(int index) {
    // Only indexes 0 and 1 are flags.
    if (index < 0 || index > 1) return;
    // An angle the box cannot give stops the switch, before any language change.
    if (!TakeWaitingAngle()) return;
    // A language that cannot be taken leaves the flags and the windows alone.
    if (!SwitchKelvraLanguage(session_, index)) return;
    flags_[0]->setEnabled(false);
    flags_[1]->setEnabled(false);
    // After a switch only the flag of the other language can be clicked.
    flags_[1 - index]->setEnabled(true);
    UseQtTranslations(session_.language->CurrentLanguage());
    InizializzaCaptions();
    // The menu bar is built again with the new captions. The bar leaves out
    // the buttons of disabled menus, and the editor holds the menus off while
    // a driver is entered: all three are built, and Refresh below gives each
    // its state again.
    for (QMenu* menu : menus_) menu->setEnabled(true);
    // The bar is built again after the menus take their new titles, and LayoutMenuStrip then
    // places the name plate and flags after the new last button.
    menuBar_->Initialize();
    LayoutMenuStrip();
    // The curves' captions (and with them the cursor read-out panel) follow.
    session_.curves->CaptionCurves();
    // With a named driver the curves are redrawn through CurvesChanged; with none the graph is
    // simply drawn again.
    if (!session_.Altoparlante.Name().empty()) session_.graph->CurvesChanged(true);
    else session_.graph->DisegnaGrafico();
    // The help the pane shows is given again in the new language.
    if (helpShown_) ShowHelpFor(*helpShown_);
    Refresh();
}

// ---- Layout -------------------------------------------------------------------

void KelvraMainForm::LayoutMenuStrip() {
    // The strip spans the window's whole width.
    picMenu_->setGeometry(0, 0, width(), Px(kelvra_layout::kMenuStripHeight));
    menuBar_->setGeometry(0, 0, picMenu_->width(), CustomMenu::kButtonHeight);
    menuBar_->LayoutBackground();
    // The driver's name plate and the flags stand right of the last button.
    const int origin = menuBar_->ControlLeftOriginPixels();
    // The name plate stands one gap right of the bar's last button, centred in the strip's height.
    imgNomeAltoparlante_->move(origin + Px(kelvra_layout::kMenuStripGap), (picMenu_->height() - imgNomeAltoparlante_->height()) / 2);
    lblNomeAltoparlante_->adjustSize();
    // The label's width is capped at the plate's width less the inset, e.g. 190 pixels on a
    // 200-pixel plate with an inset of 10, and it takes the plate's height; it is then centred on
    // the plate.
    lblNomeAltoparlante_->resize(std::min(lblNomeAltoparlante_->width(), imgNomeAltoparlante_->width() - kelvra_layout::kNameInsetPixels),
                                 imgNomeAltoparlante_->height());
    lblNomeAltoparlante_->move(imgNomeAltoparlante_->x() + (imgNomeAltoparlante_->width() - lblNomeAltoparlante_->width()) / 2,
                               imgNomeAltoparlante_->y());
    lblNomeAltoparlante_->raise();
    // The two flags follow the plate, one gap apart, both centred in the strip's height.
    flags_[0]->move(imgNomeAltoparlante_->x() + imgNomeAltoparlante_->width() + Px(kelvra_layout::kMenuStripGap),
                    (picMenu_->height() - flags_[0]->height()) / 2);
    flags_[1]->move(flags_[0]->x() + flags_[0]->width() + Px(kelvra_layout::kMenuStripGap), flags_[0]->y());
}

void KelvraMainForm::LayoutGraphPanel() {
    // The heading strip is the caption label's parent.
    QWidget* heading = lblCaptionGrafico_->parentWidget();
    heading->resize(picGrafico_->width(), heading->height());
    // The angle box stands at the right edge less a margin, with its label just left of it; the
    // label is sized first so its width counts.
    txtAngoloFuoriAsse_->move(picGrafico_->width() - txtAngoloFuoriAsse_->width() - Px(kelvra_layout::kMargin),
                              Px(kelvra_layout::kAngleBoxTop));
    lblAngoloFuoriAsse_->adjustSize();
    lblAngoloFuoriAsse_->move(txtAngoloFuoriAsse_->x() - lblAngoloFuoriAsse_->width() - Px(kelvra_layout::kAngleLabelGap),
                              Px(kelvra_layout::kAngleLabelTop));
    // The graph fills the panel under the heading.
    graphWidget_->setGeometry(0, heading->height(), picGrafico_->width(), picGrafico_->height() - heading->height());
}

void KelvraMainForm::FormResize() {
    // The window's measures go to the layout code in twips, and the scroll bar, input panel and
    // graph panel are placed from its answer.
    ResizeInput in;
    in.ScaleWidth = Twips(width());
    in.ScaleHeight = Twips(height());
    in.MenuHeight = Twips(picMenu_->height());
    in.TwipsPerPixelY = kTwipsPerPixel;
    in.BarWidth = Twips(vScroll_->width());
    in.PanelTop = Twips(picImmissioni_->y());
    in.PanelWidth = Twips(picImmissioni_->width());
    in.PanelHeight = Twips(picImmissioni_->height());
    in.GraphTop = Twips(picGrafico_->y());
    const ResizeLayout out = zeph::FormResize(in);
    vScroll_->setGeometry(Px(out.BarLeft), Px(out.BarTop), vScroll_->width(), Px(out.BarHeight));
    if (out.BarVisible) {
        // Blocked so that the value clamped by a new maximum does not send valueChanged and move
        // the input panel in the middle of the layout.
        QSignalBlocker block(vScroll_);
        vScroll_->setMaximum(out.BarMax);
        vScroll_->setSingleStep(out.BarSmallChange);
        vScroll_->setPageStep(out.BarLargeChange);
        vScroll_->show();
    } else {
        vScroll_->hide();
    }
    // Only the input panel's left side is set here; its top follows the scroll bar.
    picImmissioni_->move(Px(out.PanelLeft), picImmissioni_->y());
    picGrafico_->setGeometry(Px(out.GraphLeft), picGrafico_->y(), Px(out.GraphWidth), Px(out.GraphHeight));
    LayoutGraphPanel();
}

void KelvraMainForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The menu strip is laid out first, since FormResize reads its height.
    LayoutMenuStrip();
    FormResize();
}

// The wheel works on the focused widget: a focused scroll bar scrolls wherever the pointer is, but
// a focused box only steps while the pointer is over it.
void KelvraMainForm::WheelScroll(int rotation, QWidget* underPointer) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus) return;
    auto* box = qobject_cast<QLineEdit*>(focus);
    if (!box) {
        if (auto* bar = qobject_cast<QScrollBar*>(focus)) {
            // ScorriBarra gives the bar's new value for the rotation within its range.
            bar->setValue(ScorriBarra(bar->value(), bar->minimum(), bar->maximum(), rotation));
        }
        return;
    }
    if (box != underPointer) return;
    const QString name = box->objectName();
    if (name.startsWith("txtValue")) {
        // Whether the wheel steps a value box is decided by WheelStepsValueBox for the box that
        // last had the focus; otherwise the wheel does nothing.
        if (!WheelStepsValueBox(IndiceCampoAttivo)) return;
        if (StepValueBox) StepValueBox(IndiceCampoAttivo, rotation);
    } else if (box == curvesPanel_->LevelBox()) {
        curvesPanel_->StepLevel(rotation);
    } else if (box == curvesPanel_->DelayBox()) {
        curvesPanel_->StepDelay(rotation);
    }
}

bool KelvraMainForm::TakeWaitingAngle(AngleTaker taker) {
    // The curves decide whether the angle typed is taken; taker tells them how it was left.
    const bool taken = session_.curves->TakeAngle(taker);
    // The box shows the angle taken (an angle above 90 is 90); one refused
    // keeps its text, marked, and takes the focus.
    const QString shown = Q(session_.curves->txtAngoloFuoriAsse);
    // Written only when it differs, so an unchanged text sends no textChanged.
    if (txtAngoloFuoriAsse_->text() != shown) txtAngoloFuoriAsse_->setText(shown);
    if (!taken) {
        editor_->SetMark(kFieldOffAxisAngle, FieldMark::Error);
        txtAngoloFuoriAsse_->setFocus(Qt::OtherFocusReason);
    }
    // The menus and buttons follow the outcome, taken or not.
    Refresh();
    return taken;
}

bool KelvraMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // The value box that last had the focus (its help is the wizard's).
        auto* box = qobject_cast<QLineEdit*>(watched);
        // Value boxes are named "txtValue" and a number: e.g. "txtValue12" loses its first 8
        // characters and records field 12.
        if (box && box->objectName().startsWith("txtValue")) IndiceCampoAttivo = box->objectName().mid(8).toInt();
    }
    if (watched == rtbDescrizione_ && event->type() == QEvent::KeyPress) {
        // The help pane takes no key, but Tab and Shift+Tab still move on:
        // a keyboard that reached it had no way out.
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Every other key is swallowed by returning true; Tab and Shift+Tab go on to the pane's
        // own focus change.
        return key != Qt::Key_Tab && key != Qt::Key_Backtab;
    }
    if (watched == txtAngoloFuoriAsse_) {
        if (event->type() == QEvent::FocusIn) {
            // Deferred to the event loop, so the selection is made after the box's own focus
            // handling and the click that gave the focus, which would otherwise undo it.
            QTimer::singleShot(0, txtAngoloFuoriAsse_, [box = txtAngoloFuoriAsse_] { box->selectAll(); });
        } else if (event->type() == QEvent::FocusOut) {
            // Left for another box or window, the angle typed is taken: the
            // box showed it while the curve, and the file saved, kept the
            // angle before. A menu's pop-up takes it through its command.
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
                TakeWaitingAngle(AngleTaker::Leaving);
        } else if (event->type() == QEvent::ShortcutOverride) {
            // The window's shortcuts come before the box's own keys: Ctrl+X
            // is the exit here too, not a cut.
            auto* key = static_cast<QKeyEvent*>(event);
            // Any key that matches an action's shortcut is ignored by the box and the event is
            // consumed here, so the shortcut goes to the window's action.
            const QKeySequence pressed(key->keyCombination());
            for (const auto& [name, action] : actions_) {
                if (!action->shortcut().isEmpty() && action->shortcut() == pressed) {
                    event->ignore();
                    return true;
                }
            }
        } else if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (IsEnterKey(key)) {
                // Enter takes the angle and is consumed.
                TakeWaitingAngle(AngleTaker::Enter);
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
                // The typing is taken back: the box shows the angle in force.
                session_.curves->TakeAngleBack();
                txtAngoloFuoriAsse_->setText(Q(session_.curves->txtAngoloFuoriAsse));
                txtAngoloFuoriAsse_->selectAll();
                ShowModifiedMark();
                return true;
            }
            // Backspace goes to the box unchanged.
            if (key->key() == Qt::Key_Backspace) return false;
            // Caret keys move the caret; every other key goes through the digit rule.
            switch (key->key()) {
            case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Home: case Qt::Key_End: case Qt::Key_Tab:
            case Qt::Key_Backtab: case Qt::Key_Delete:
                return false;
            default:
                break;
            }
            // Select-all is done by hand because the box's own key handling never sees this key.
            if (IsSelectAllKey(key)) {
                txtAngoloFuoriAsse_->selectAll();
                return true;
            }
            if (key->matches(QKeySequence::Paste)) {
                // Pasted text goes through the number box's paste rule with no sign allowed.
                PasteIntoNumberBox(txtAngoloFuoriAsse_, QGuiApplication::clipboard()->text(), SignRule::None);
                return true;
            }
            const QString text = key->text();
            // The first character of the key's text, or 0 for a key with no text.
            const char32_t ch = text.isEmpty() ? 0 : text.toUcs4().value(0);
            // The typed key replaces the selection: only the text outside it counts.
            QString outside = txtAngoloFuoriAsse_->text();
            if (txtAngoloFuoriAsse_->hasSelectedText())
                outside.remove(txtAngoloFuoriAsse_->selectionStart(), txtAngoloFuoriAsse_->selectedText().size());
            if (FilterAngleKey(ch, outside.toStdString(), LocaleDecimalSeparator()) == KeyAction::Refuse) {
                // A refused printable character is shown as refused; a refused control character
                // is just swallowed.
                if (ch >= 32) RefuseKey(txtAngoloFuoriAsse_, ch, SignRule::None);
                return true;
            }
            if (ch >= 32) {
                // Allowed printable characters are typed in through the number box's rule; keys
                // without printable text fall through to the default handling below.
                TypeIntoNumberBox(txtAngoloFuoriAsse_, ch, SignRule::None);
                return true;
            }
        }
    }
    // Everything not handled above goes on to the widget's default filter.
    return QWidget::eventFilter(watched, event);
}

}  // namespace zeph
