/*
 * Builds the driver wizard's widget: a tab bar over a stack of three pages (the data sheet, the
 * Thiele/Small parameters in six framed panels, and a holder for the curves page) above a row of
 * arrow and action buttons. Each click, list choice, focus change, key and wheel notch on these
 * controls is forwarded to the DriverWizard made at the end of the constructor. The wizard drives
 * the panel back through the field methods (Text, SetText, SetEnabled, SetMark, SetDerived,
 * SetFocus) and through ShowLook, which mirrors a whole WizardLook onto panels, buttons, tabs and
 * locks. Per-field state lives in maps keyed by field number (boxes, labels, step buttons, enabled
 * flags, marks, derived fields, whole texts), so a field without a box is ignored by every setter.
 */
#include "driver-editor/widgets/driver_wizard_panel.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <iterator>

#include "common/numbers.h"
#include "data/loudspeaker.h"
#include "driver-editor/procedures/value_entry.h"
#include "driver-editor/state/driver_wizard_panel_layout.h"
#include "driver-editor/state/kelvra_captions.h"
#include "driver-editor/widgets/value_popup_dialog.h"
#include "driver-editor/widgets/wizard_pictures.h"
#include "platform/number_box.h"
#include "platform/refused_characters.h"
#include "shared-windows/state/properties_dialog.h"
#include "platform/typed_key.h"
#include "platform/bgr_colour.h"
#include "shared-windows/state/program_colours.h"

namespace zeph {

namespace {

// The text colour of a derived value (a typed one is black), and the same
// in a disabled box.
const QColor kDerivedText(0, 80, 170);
const QColor kDerivedDisabledText(120, 140, 180);

// One value box of a panel: the field it edits and its caption, listed in the order the rows are
// laid out.
struct BoxSpec {
    int field;
    const char* caption;  // literal captions of the window's design
};

// The data sheet's value boxes below the name and the description; with the lists in rows 0 and 1,
// the name in row 2 and the description in row 3, these take rows 4 to 13.
constexpr BoxSpec kSpecBoxes[] = {
    {parameter::Zn, "Zn (Ohm):"},        {parameter::Dn, "Dn (mm):"},   {parameter::Df, "Df (mm):"},
    {parameter::Pt, "Pt (mm):"},         {parameter::Am, "Am (mm):"},   {parameter::Dm, "Dm (mm):"},
    {parameter::Offset, "Offset (mm):"}, {parameter::Dfl, "Dfl (mm):"}, {parameter::Sfl, "Sfl (mm):"},
    {parameter::PMax, "PMax (W):"},
};
// Placed at rows 3 and 4, after D and Xmax, and always given step buttons.
constexpr BoxSpec kParametriBoxes[] = {{parameter::Re, "Re (Ohm):"}, {parameter::Fs, "Fs (Hz):"}};
constexpr BoxSpec kMmsBoxes[] = {
    {parameter::Mms, "Mms (g):"}, {parameter::Vas, "Vas (l):"}, {parameter::Cms, "Cms (mm/N):"}};
// Only the fields IsSteppableBox accepts get step buttons here.
constexpr BoxSpec kQtBoxes[] = {
    {parameter::Qts, "Qts:"},      {parameter::Qms, "Qms:"},      {parameter::Qes, "Qes:"},
    {parameter::Bxl, kBxlCaption}, {parameter::Spl, "Spl (dB):"},
};
// The first box is made read-only with click focus only, once the panels are built.
constexpr BoxSpec kLeBoxes[] = {{kFieldFle, "FLe (Hz):"}, {parameter::Le, "Le (mH):"}};
constexpr BoxSpec kRispostaBoxes[] = {
    {parameter::Fa, "Fa (Hz):"}, {parameter::Qa, "Qa:"}, {parameter::Slope, ""}};  // the slope's is a language text
// The last entry (FMa) is the box Tab leaves for the Sd input button; Z12 is made read-only like
// FLe.
constexpr BoxSpec kMisuraBoxes[] = {
    {parameter::Zo, "Zo (Ohm):"}, {kFieldZ12, "Z12 (Ohm):"}, {parameter::F1, "F1 (Hz):"},
    {parameter::F2, "F2 (Hz):"},  {parameter::MaTest, "Ma (g):"},   {parameter::FMa, "FMa (Hz):"},
};

// Sets the Window role only; it shows because MakePanel turns on the frame's background fill.
void Paint(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
}

// On, the button takes the editor yellow as both background and border, with 3 pixels above and
// below and sidePadding at the sides; off clears the button's whole style sheet.
void Highlight(QPushButton* button, bool on,
               int sidePadding = driver_wizard_panel_layout::kHighlightSidePadding) {
    button->setStyleSheet(on ? QString("QPushButton { background-color: %1; border: 2px solid %1; padding: 3px %2px; }")
                                   .arg(FromBgr(kDriverEditorYellow).name())
                                   .arg(sidePadding)
                             : QString());
}

// Language string n of the program context, as a QString.
QString S(const ProgramContext& ctx, int n) { return QString::fromStdString(ctx.LanguageString(n)); }

namespace sizes = driver_wizard_panel_layout;

// Copies the four margins of the layout tables onto a Qt layout.
void SetMargins(QLayout* layout, const driver_wizard_panel_layout::Margins& m) {
    layout->setContentsMargins(m.left, m.top, m.right, m.bottom);
}

}  // namespace

// The widgets are made first, then the captions, and only then the wizard, which every handler
// below calls through wizard_; the handlers run only on user events, after the constructor has
// returned.
DriverWizardPanel::DriverWizardPanel(ProgramContext& ctx, DriverSlots driverSlots, WizardHost& host, QWidget* parent)
    : QWidget(parent), ctx_(ctx) {
    setObjectName("picImmissioni");
    auto* layout = new QVBoxLayout(this);
    SetMargins(layout, sizes::kPanelMargins);

    tabs_ = new QTabBar(this);
    tabs_->setObjectName("imgTab");
    // Three empty tabs, one per page of the stack; InizializzaCaptions writes their texts.
    for (int i = 0; i < 3; ++i) tabs_->addTab(QString());
    layout->addWidget(tabs_);
    // Pages are added in tab order (data sheet, parameters, curves), so a tab index is also the
    // page index.
    pages_ = new QStackedWidget(this);
    layout->addWidget(pages_, 1);

    // Tab 0: the driver data sheet.
    QFrame* tab0 = MakePanel(EditorPanel::TabSpecs, QString(), pages_);
    pages_->addWidget(tab0);
    auto* tab0Layout = new QVBoxLayout(tab0);
    QFrame* specs = MakePanel(EditorPanel::Specifiche, QString(), tab0);
    tab0Layout->addWidget(specs);
    tab0Layout->addStretch(1);
    // The Specifiche panel's grid comes from MakePanel; with no heading its row 0 is free for the
    // type list.
    auto* specsGrid = qobject_cast<QGridLayout*>(specs->layout());
    typeLabel_ = new QLabel(specs);
    type_ = new QComboBox(specs);
    type_->setObjectName("cmbTipo");
    type_->addItems({"woofer", "midrange", "tweeter"});
    // No type is shown until the wizard sets one.
    type_->setCurrentIndex(-1);
    specsGrid->addWidget(typeLabel_, 0, 0);
    specsGrid->addWidget(type_, 0, 1, 1, 3);
    coils_ = new QComboBox(specs);
    coils_->setObjectName("cmbBobine");
    specsGrid->addWidget(coils_, 1, 1, 1, 3);
    int row = 2;
    // Name and description are added with empty captions; their labels are kept apart so
    // InizializzaCaptions can write them in the current language.
    QLineEdit* name = AddBox(specs, specsGrid, row++, parameter::Name, QString(), false);
    nameLabel_ = labels_[parameter::Name];
    name->setMaxLength(255);
    AddBox(specs, specsGrid, row++, parameter::Text2, QString(), false);
    text2Label_ = labels_[parameter::Text2];
    for (const auto& b : kSpecBoxes) AddBox(specs, specsGrid, row++, b.field, b.caption, false);
    // activated is emitted on the user's choice only, so a type set by SetTypeIndex does not come
    // back to the wizard.
    connect(type_, qOverload<int>(&QComboBox::activated), this, [this](int i) { wizard_->TypeChosen(i); });

    // Tab 1: the Thiele/Small parameters in six panels.
    QFrame* tab1 = MakePanel(EditorPanel::TabParams, QString(), pages_);
    pages_->addWidget(tab1);
    auto* tab1Grid = new QGridLayout(tab1);
    // The grid layout MakePanel gave a framed panel.
    auto grid = [](QFrame* panel) {
        auto* g = qobject_cast<QGridLayout*>(panel->layout());
        return g;
    };
    // A panel with a heading has it in row 0, so each panel's boxes start at row 1.
    QFrame* parametri = MakePanel(EditorPanel::Parametri, "Thiele-Small", tab1);
    QFrame* mms = MakePanel(EditorPanel::Mms, QString(), tab1);
    QFrame* qt = MakePanel(EditorPanel::Qt, QString(), tab1);
    QFrame* le = MakePanel(EditorPanel::Le, S(ctx, 67), tab1);
    QFrame* risposta = MakePanel(EditorPanel::Risposta, S(ctx, 65), tab1);
    QFrame* misura = MakePanel(EditorPanel::Misura, S(ctx, 8), tab1);
    tab1Grid->addWidget(parametri, 0, 0);
    tab1Grid->addWidget(mms, 1, 0);
    tab1Grid->addWidget(qt, 2, 0);
    tab1Grid->addWidget(le, 0, 1);
    tab1Grid->addWidget(risposta, 1, 1);
    tab1Grid->addWidget(misura, 2, 1);
    tab1Grid->setRowStretch(3, 1);

    // D and Xmax sit in rows 1 and 2 with a ">" input button in column 2 where other boxes have
    // their step buttons.
    AddBox(parametri, grid(parametri), 1, parameter::D, "D (mm):", false);
    inputSd_ = new QPushButton(">", parametri);
    inputSd_->setObjectName("cmdInputSd");
    inputSd_->setFixedWidth(sizes::kInputButtonWidth);
    grid(parametri)->addWidget(inputSd_, 1, 2);
    AddBox(parametri, grid(parametri), 2, parameter::Xmx, "Xmax (mm):", false);
    inputHbHt_ = new QPushButton(">", parametri);
    inputHbHt_->setObjectName("cmdInputHbHt");
    inputHbHt_->setFixedWidth(sizes::kInputButtonWidth);
    grid(parametri)->addWidget(inputHbHt_, 2, 2);
    row = 3;
    for (const auto& b : kParametriBoxes) AddBox(parametri, grid(parametri), row++, b.field, b.caption, true);
    row = 1;
    for (const auto& b : kMmsBoxes) AddBox(mms, grid(mms), row++, b.field, b.caption, false);
    row = 1;
    for (const auto& b : kQtBoxes) AddBox(qt, grid(qt), row++, b.field, b.caption, IsSteppableBox(b.field));
    row = 1;
    for (const auto& b : kLeBoxes) AddBox(le, grid(le), row++, b.field, b.caption, IsSteppableBox(b.field));
    row = 1;
    for (const auto& b : kRispostaBoxes) AddBox(risposta, grid(risposta), row++, b.field, b.caption, true);
    row = 1;
    for (const auto& b : kMisuraBoxes) AddBox(misura, grid(misura), row++, b.field, b.caption, false);
    // Tab runs from value box to value box, the way a data sheet is typed:
    // the boxes the program fills are reached by a click only, and the two
    // input buttons come after the page's last box.
    for (int field : {kFieldFle, kFieldZ12}) {
        boxes_[field]->setReadOnly(true);
        boxes_[field]->setFocusPolicy(Qt::ClickFocus);
    }
    // Chains the last box of the measure panel (FMa) to the Sd button and then to the Hb/Ht
    // button.
    QWidget::setTabOrder(boxes_[kMisuraBoxes[std::size(kMisuraBoxes) - 1].field], inputSd_);
    QWidget::setTabOrder(inputSd_, inputHbHt_);
    // The name and the description go into the driver file, which holds no
    // double quote: one is refused as it is typed, and the user told why.
    for (int field : {parameter::Name, parameter::Text2}) {
        // The refusal text is read at each refusal, so it follows a language change.
        RefuseCharacters(boxes_[field], kCharactersNoFileHolds,
                         [this] {
                             return QString::fromStdString(LanguageTextOr(
                                 ctx_, PropertiesCaptions::DriverEditor().quoteRefusal, kQuoteRefusal));
                         });
    }

    // The lock images stand outside the panels they lock, so that a locked
    // panel can be unlocked.
    for (int i = 0; i < 2; ++i) {
        // Two locks, each lambda capturing its own index i, so a click reports which lock it was.
        locks_[i] = new QToolButton(tab1);
        locks_[i]->setObjectName(QString("imgLockUnlock%1").arg(i));
        locks_[i]->setAutoRaise(true);
        locks_[i]->setIconSize(QSize(sizes::kLockIconSize, sizes::kLockIconSize));
        connect(locks_[i], &QToolButton::clicked, this, [this, i] { wizard_->LockClicked(i); });
    }
    // The locks sit in grid column 2 beside rows 0 and 1, to the right of the panels of that
    // column.
    tab1Grid->addWidget(locks_[0], 0, 2, Qt::AlignTop);
    tab1Grid->addWidget(locks_[1], 1, 2, Qt::AlignTop);

    // Tab 2: the curves page of the main window.
    QFrame* tab2 = MakePanel(EditorPanel::TabCurves, QString(), pages_);
    // The curves page gets an empty vertical layout here; SetCurvesPage adds the page through it
    // and relies on its being there.
    curvesHolder_ = tab2;
    new QVBoxLayout(tab2);
    pages_->addWidget(tab2);

    // Button row.
    auto* buttons = new QHBoxLayout();
    back_ = new QToolButton(this);
    back_->setObjectName("imgBack");
    forward_ = new QToolButton(this);
    forward_->setObjectName("imgForward");
    for (QToolButton* arrow : {back_, forward_}) {
        arrow->setAutoRaise(true);
        arrow->setIconSize(QSize(sizes::kArrowIconSize, sizes::kArrowIconSize));
    }
    calcola_ = new QPushButton(this);
    calcola_->setObjectName("cmdCalcola");
    ok_ = new QPushButton("Ok", this);
    ok_->setObjectName("cmdOk");
    annulla_ = new QPushButton(this);
    annulla_->setObjectName("cmdAnnulla");
    buttons->addWidget(back_);
    buttons->addWidget(forward_);
    buttons->addStretch(1);
    buttons->addWidget(calcola_);
    buttons->addWidget(ok_);
    buttons->addWidget(annulla_);
    layout->addLayout(buttons);

    // One callable handed to both input actions: it opens the value dialog for the given field's
    // box, with the top-level window as parent.
    popup_ = [this](int field, const std::string& c1, const std::string& c2, PopupValue& v1, PopupValue* v2) {
        ValuePopupDialog::ShowInputForm(Box(field), c1, c2, v1, v2, window());
    };
    connect(inputSd_, &QPushButton::clicked, this, [this] { wizard_->InputSd(popup_); });
    connect(inputHbHt_, &QPushButton::clicked, this, [this] { wizard_->InputHbHt(popup_); });
    connect(back_, &QToolButton::clicked, this, [this] { wizard_->Back(); });
    connect(forward_, &QToolButton::clicked, this, [this] { wizard_->Forward(); });
    connect(calcola_, &QPushButton::clicked, this, [this] { wizard_->Calcola(); });
    connect(ok_, &QPushButton::clicked, this, [this] { wizard_->Ok(); });
    connect(annulla_, &QPushButton::clicked, this, [this] { wizard_->Annulla(); });
    // A click on a tab switches the page, except while ShowLook is mirroring a look, which sets
    // the page itself.
    connect(tabs_, &QTabBar::currentChanged, this, [this](int i) {
        if (!mirroring_) pages_->setCurrentIndex(i);
    });

    // The two lists are watched only to report their gaining focus to the wizard.
    type_->installEventFilter(this);
    coils_->installEventFilter(this);
    // Runs before wizard_ exists; the coil list is still empty, so its refill step is skipped.
    InizializzaCaptions();
    // Every box made so far starts enabled in the map, before any wizard call and before the loop
    // below disables them.
    for (auto& [field, box] : boxes_) enabled_[field] = true;
    wizard_ = std::make_unique<DriverWizard>(ctx, driverSlots, *this, host);
    // Nothing is open until a mode starts or a driver is opened.
    for (int i = 0; i <= parameter::Last; ++i)
        if (HasField(i)) SetEnabled(i, false);
    // Z12 is disabled by its own call, apart from the loop over parameter numbers.
    SetEnabled(kFieldZ12, false);
    SetTypeListEnabled(false);
    SetCoilListEnabled(false);
    wizard_->ResettaTab();
}

DriverWizardPanel::~DriverWizardPanel() = default;

// Every panel is a white-filled frame. Only the framed panels (not the three tab pages) get a
// border and a grid here, with the heading, escaped so a language text shows as typed, in row 0
// across four columns. A tab page gets its layout from the caller. The names table and panels_ are
// indexed by the EditorPanel value, so the enum's order must match the ten names.
QFrame* DriverWizardPanel::MakePanel(EditorPanel panel, const QString& heading, QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setAutoFillBackground(true);
    Paint(frame, Qt::white);
    if (panel != EditorPanel::TabSpecs && panel != EditorPanel::TabParams && panel != EditorPanel::TabCurves) {
        frame->setFrameShape(QFrame::StyledPanel);
        auto* grid = new QGridLayout(frame);
        SetMargins(grid, sizes::kGridMargins);
        grid->setVerticalSpacing(sizes::kGridRowSpacing);
        if (!heading.isEmpty()) {
            auto* title = new QLabel("<b>" + heading.toHtmlEscaped() + "</b>", frame);
            grid->addWidget(title, 0, 0, 1, 4);
        }
    }
    static const char* names[] = {"picTabPanel0", "picSpecifiche", "picTabPanel1", "picParametri", "picMms",
                                  "picQt",        "picLe",         "picRisposta",  "picMisura",    "picTabPanel2"};
    frame->setObjectName(names[static_cast<int>(panel)]);
    panels_[static_cast<int>(panel)] = frame;
    return frame;
}

// Name and description span three columns at their natural width; every other box is a
// fixed-width, right-aligned number box guarded by the number rules, a leading sign allowed only
// when the box's tag holds '-'. A steppable box gets a minus and a plus button in column 2, kept
// in steps_ under (field, direction) for SetEnabled, StepButton and MakeCompact.
QLineEdit* DriverWizardPanel::AddBox(QWidget* panel, QGridLayout* grid, int row, int field, const QString& caption,
                                     bool steppable) {
    auto* label = new QLabel(caption, panel);
    label->setObjectName(QString("LblSigla%1").arg(field));
    auto* box = new QLineEdit(panel);
    box->setObjectName(QString("txtValue%1").arg(field));
    if (field == parameter::Name || field == parameter::Text2) {
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1, 1, 3);
    } else {
        box->setFixedWidth(sizes::kValueBoxWidth);
        box->setAlignment(Qt::AlignRight);
        // Numbers are typed or pasted by the number rules: no paste through a
        // menu, the middle button or a drop.
        box->setContextMenuPolicy(Qt::NoContextMenu);
        GuardNumberBox(box,
                       EditorBoxTag(field).find('-') != std::string_view::npos ? SignRule::Leading : SignRule::None,
                       {}, 0, sizes::kValueBoxCharacters);
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1);
    }
    box->setAutoFillBackground(true);
    box->installEventFilter(this);
    // A derived value the user types over is the user's from the first key.
    connect(box, &QLineEdit::textEdited, this, [this, field] {
        if (derived_.erase(field)) ShowColours(field);
    });
    boxes_[field] = box;
    labels_[field] = label;
    if (steppable) {
        auto* pair = new QWidget(panel);
        auto* h = new QHBoxLayout(pair);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(sizes::kStepButtonSpacing);
        for (int direction : {-1, +1}) {
            auto* b = new QToolButton(pair);
            b->setObjectName(QString(direction < 0 ? "imgMinus%1" : "imgPlus%1").arg(field));
            // U+2212 is the typographic minus sign, shown on the minus button.
            b->setText(direction < 0 ? QString::fromUtf8("\u2212") : "+");
            b->setFixedSize(sizes::kStepButtonSize, sizes::kStepButtonSize);
            // A step image takes no focus; Up and Down step the box itself.
            b->setFocusPolicy(Qt::NoFocus);
            h->addWidget(b);
            connect(b, &QToolButton::clicked, this, [this, field, direction] { wizard_->Step(field, direction); });
            steps_[{field, direction}] = b;
        }
        grid->addWidget(pair, row, 2);
    }
    return box;
}

// Moves the page under the curves holder and into the layout the constructor gave it.
void DriverWizardPanel::SetCurvesPage(QWidget* page) {
    page->setParent(curvesHolder_);
    curvesHolder_->layout()->addWidget(page);
}

// Writes every caption from the current language strings and can be run again; in compact form the
// captions are rewrapped, since their lengths change with the language.
void DriverWizardPanel::InizializzaCaptions() {
    tabs_->setTabText(0, S(ctx_, 21));
    tabs_->setTabText(1, S(ctx_, 37));
    tabs_->setTabText(2, S(ctx_, 409));
    typeLabel_->setText(S(ctx_, 210) + ":");
    nameLabel_->setText(S(ctx_, 211) + ":");
    text2Label_->setText(S(ctx_, 212) + ":");
    labels_[parameter::Slope]->setText(S(ctx_, kSlopeCaptionString));
    if (compact_) WrapLongCaptions();
    annulla_->setText(S(ctx_, wizard_text::Cancel));
    calcola_->setText(S(ctx_, kCalculateString));
    back_->setToolTip(S(ctx_, 45));
    forward_->setToolTip(S(ctx_, 44));
    // The coil list's items in the new language, the choice kept.
    if (coils_->count() > 0) {
        // Refilling resets the choice to item 0, so the index read before is put back afterwards.
        const int chosen = coils_->currentIndex();
        FillCoilList(coilItems_);
        SetCoilIndex(chosen);
    }
}

// ---- ParameterFields ---------------------------------------------------------------

bool DriverWizardPanel::HasField(int field) const { return Box(field) != nullptr; }

// The off-axis box is not one of the panel's boxes: it comes from AttachOffAxisBox and is null
// until one is attached; an unknown field also gives null.
QLineEdit* DriverWizardPanel::Box(int field) const {
    if (field == kFieldOffAxisAngle) return offAxisBox_;
    auto it = boxes_.find(field);
    return it == boxes_.end() ? nullptr : it->second;
}

void DriverWizardPanel::AttachOffAxisBox(QLineEdit* box) {
    offAxisBox_ = box;
    // The enabled flag starts from the attached box's own state, and is false when the box is
    // null.
    enabled_[kFieldOffAxisAngle] = box && box->isEnabled();
}

// wholeTexts_ holds the whole value of a box shown short; it is returned only while the box still
// shows exactly that short form, so any edit makes the typed text the value.
std::string DriverWizardPanel::Text(int field) const {
    QLineEdit* box = Box(field);
    if (!box) return std::string();
    // A value shown short is still the whole value, until the user types.
    if (auto it = wholeTexts_.find(field); it != wholeTexts_.end() && box->text() == NumberTextShownIn(box, it->second))
        return it->second.toStdString();
    return box->text().toStdString();
}

void DriverWizardPanel::SetText(int field, const std::string& text) {
    QLineEdit* box = Box(field);
    if (!box) return;
    const QString whole = QString::fromStdString(text);
    // The off-axis box and the boxes that are not number boxes take the text exactly as given.
    if (field == kFieldOffAxisAngle || !IsNumberBox(box)) {
        box->setText(whole);
        return;
    }
    // A number longer than the box holds shows in a short form that reads
    // true, the whole value in the tooltip; the box keeps the whole value.
    ShowNumberText(box, whole);
    // The whole text is kept only while the shown text differs from it, and dropped otherwise, so
    // an earlier whole value cannot come back for a value that fits.
    if (box->text() != whole) wholeTexts_[field] = whole;
    else wholeTexts_.erase(field);
}

// A field never set, or with no box, counts as disabled.
bool DriverWizardPanel::IsEnabled(int field) const {
    auto it = enabled_.find(field);
    return it != enabled_.end() && it->second;
}

// The label and both step buttons follow the box; a field with no box is ignored and its flag is
// left unwritten.
void DriverWizardPanel::SetEnabled(int field, bool enabled) {
    QLineEdit* box = Box(field);
    if (!box) return;
    enabled_[field] = enabled;
    box->setEnabled(enabled);
    if (auto it = labels_.find(field); it != labels_.end()) it->second->setEnabled(enabled);
    for (int direction : {-1, +1})
        if (auto s = steps_.find({field, direction}); s != steps_.end()) s->second->setEnabled(enabled);
}

int DriverWizardPanel::TypeIndex() const { return type_->currentIndex(); }

void DriverWizardPanel::SetTypeIndex(int index) {
    // Signals are blocked for this call only, so the program's own choice raises no change signal
    // from the list.
    QSignalBlocker block(type_);
    type_->setCurrentIndex(index);
}

void DriverWizardPanel::SetTypeListEnabled(bool enabled) {
    // The caption follows its page, like the page's other captions: Modify
    // locks the list alone, and a greyed caption on the yellow page was hard
    // to read.
    type_->setEnabled(enabled);
}

int DriverWizardPanel::CoilIndex() const { return coils_->currentIndex(); }

// The kind of list is kept so InizializzaCaptions can rebuild it in a new language; the first item
// is selected, with the list's signals blocked.
void DriverWizardPanel::FillCoilList(CoilList items) {
    QSignalBlocker block(coils_);
    coilItems_ = items;
    coils_->clear();
    const QString two = S(ctx_, wizard_text::TwoCoils);
    switch (items) {
        case CoilList::ThreeItems:
            coils_->addItem(S(ctx_, wizard_text::SingleCoil));
            coils_->addItem(two + " - " + S(ctx_, wizard_text::Parallel));
            coils_->addItem(two + " - " + S(ctx_, wizard_text::Series));
            break;
        case CoilList::SingleCoilOnly: coils_->addItem(S(ctx_, wizard_text::SingleCoil)); break;
        case CoilList::TwoCoilsOnly: coils_->addItem(two); break;
    }
    coils_->setCurrentIndex(0);
}

void DriverWizardPanel::SetCoilIndex(int index) {
    QSignalBlocker block(coils_);
    coils_->setCurrentIndex(index);
}

void DriverWizardPanel::SetCoilListEnabled(bool enabled) { coils_->setEnabled(enabled); }

// Read from the last look ShowLook was given, not from the widgets.
bool DriverWizardPanel::SpecsPanelEnabled() const { return look_.Panel(EditorPanel::Specifiche).enabled; }

// ---- EditorView -----------------------------------------------------------------------

void DriverWizardPanel::ShowLook(const WizardLook& look) {
    // The look is kept first, for SpecsPanelEnabled and later queries.
    look_ = look;
    mirroring_ = true;
    for (int i = 0; i < kPanelCount; ++i) {
        QFrame* panel = panels_[i];
        panel->setEnabled(look.panels[i].enabled);
        const bool tabPage = i == static_cast<int>(EditorPanel::TabSpecs) ||
                             i == static_cast<int>(EditorPanel::TabParams) ||
                             i == static_cast<int>(EditorPanel::TabCurves);
        // The tab pages are only enabled or disabled; the framed panels are also painted yellow
        // when highlighted and white otherwise.
        if (!tabPage) Paint(panel, look.panels[i].highlighted ? FromBgr(kDriverEditorYellow) : QColor(Qt::white));
    }
    for (QPushButton* b : {inputSd_, inputHbHt_})
        Highlight(b, look.inputButtonsHighlighted, sizes::kNarrowHighlightSidePadding);
    back_->setEnabled(look.back);
    // The arrow icons are redrawn for their state as well as the buttons enabled.
    back_->setIcon(ArrowPicture(false, look.back));
    forward_->setEnabled(look.forward);
    forward_->setIcon(ArrowPicture(true, look.forward));
    calcola_->setEnabled(look.calcola);
    Highlight(calcola_, look.calcola);
    ok_->setEnabled(look.ok);
    Highlight(ok_, look.ok);
    annulla_->setEnabled(look.annulla);
    Highlight(annulla_, look.annulla);
    for (int i = 0; i < 3; ++i) tabs_->setTabEnabled(i, look.tabEnabled[i]);
    {
        // The tab is set with the bar's signals blocked and the page set directly below, so the
        // look, not a tab signal, chooses the page.
        QSignalBlocker block(tabs_);
        tabs_->setCurrentIndex(look.visibleTab);
    }
    pages_->setCurrentIndex(look.visibleTab);
    for (int i = 0; i < 2; ++i) {
        locks_[i]->setEnabled(look.locks[i].enabled);
        locks_[i]->setIcon(LockPicturePixmap(look.locks[i].picture));
    }
    mirroring_ = false;
    // The LookShown callback runs last, once the whole look is on screen.
    if (LookShown) LookShown(look);
}

// Only labels inside the parameter page count. The room is the narrow one for every caption of a
// panel holding any button, since the buttons are searched among all the panel's children, not
// only the caption's row. A caption that fits is unwrapped again, so a shorter language undoes an
// earlier wrap.
void DriverWizardPanel::WrapLongCaptions() {
    // The captions of the parameter page share their panel with a box and
    // its step buttons: a caption longer than the room left ("Xmax (mm):",
    // the slope's) takes two lines rather than being cut, in the language
    // now in use.
    QWidget* params = panels_[static_cast<int>(EditorPanel::TabParams)];
    for (auto& [field, label] : labels_) {
        if (!params->isAncestorOf(label)) continue;
        const bool buttons = !label->parentWidget()->findChildren<QAbstractButton*>().isEmpty();
        const int room = buttons ? sizes::compact::kCaptionRoomBesideButtons : sizes::compact::kCaptionRoomBesideBox;
        label->setWordWrap(label->fontMetrics().horizontalAdvance(label->text()) > room);
    }
}

// Compacts only the data sheet and parameter pages: the grids inside them, then each page's own
// layout, whose page margins and spacing are set last. Name and description keep their stretching
// width, and compact_ makes later caption changes rewrap.
void DriverWizardPanel::MakeCompact() {
    for (EditorPanel page : {EditorPanel::TabSpecs, EditorPanel::TabParams}) {
        QWidget* w = panels_[static_cast<int>(page)];
        for (QGridLayout* grid : w->findChildren<QGridLayout*>()) {
            SetMargins(grid, sizes::compact::kGridMargins);
            grid->setHorizontalSpacing(sizes::compact::kGridColumnSpacing);
            grid->setVerticalSpacing(sizes::compact::kGridRowSpacing);
        }
        if (QLayout* l = w->layout()) {
            SetMargins(l, sizes::compact::kPageMargins);
            l->setSpacing(sizes::compact::kPageSpacing);
        }
    }
    for (auto& [field, box] : boxes_) {
        if (field != parameter::Name && field != parameter::Text2) box->setFixedWidth(sizes::compact::kValueBoxWidth);
        box->setFixedHeight(sizes::compact::kValueBoxHeight);
    }
    compact_ = true;
    WrapLongCaptions();
    for (auto& [key, button] : steps_)
        button->setFixedSize(sizes::compact::kStepButtonWidth, sizes::compact::kStepButtonHeight);
    for (QPushButton* b : {inputSd_, inputHbHt_})
        b->setFixedSize(sizes::compact::kInputButtonWidth, sizes::compact::kInputButtonHeight);
    for (QToolButton* lock : locks_)
        lock->setIconSize(QSize(sizes::compact::kLockIconSize, sizes::compact::kLockIconSize));
}

// Only tabs 0 and 1 can be taken. The page leaves the stack once, and the tab bar is hidden since
// its tabs no longer match the pages; a second call returns the same page without removing
// anything.
QWidget* DriverWizardPanel::TakePage(int tab) {
    if (tab < 0 || tab > 1) return nullptr;
    QFrame* page = panels_[static_cast<int>(tab == 0 ? EditorPanel::TabSpecs : EditorPanel::TabParams)];
    if (pages_->indexOf(page) >= 0) {
        pages_->removeWidget(page);
        tabs_->hide();
    }
    return page;
}

void DriverWizardPanel::SetMark(int field, FieldMark mark) {
    QLineEdit* box = Box(field);
    // Boxes that are missing, disabled or hidden keep their previous mark.
    if (!box || !IsEnabled(field) || box->isHidden()) return;
    marks_[field] = mark;
    ShowColours(field);
}

// A field with no box is ignored; otherwise the change is drawn at once.
void DriverWizardPanel::SetDerived(int field, bool derived) {
    if (!Box(field)) return;
    if (derived) derived_.insert(field);
    else derived_.erase(field);
    ShowColours(field);
}

void DriverWizardPanel::ShowColours(int field) {
    QLineEdit* box = Box(field);
    if (!box) return;
    const bool error = Mark(field) == FieldMark::Error;
    const bool derived = derived_.count(field) > 0;
    // Only the usable look changes with the mark: a disabled box keeps the
    // greyed look, in a blue grey when its value was derived.
    QPalette p = box->palette();
    // Both the Active and the Inactive groups are set, so the look does not change with the
    // window's focus; an error's red base and white text win over the derived colour.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Base, error ? QColor(Qt::red) : QColor(Qt::white));
        p.setColor(group, QPalette::Text, error ? QColor(Qt::white) : derived ? kDerivedText : QColor(Qt::black));
    }
    p.setColor(QPalette::Disabled, QPalette::Text,
               derived ? kDerivedDisabledText : QApplication::palette(box).color(QPalette::Disabled, QPalette::Text));
    box->setPalette(p);
}

bool DriverWizardPanel::IsShownDerived(int field) const { return derived_.count(field) > 0; }

// A field never marked reads as Normal.
FieldMark DriverWizardPanel::Mark(int field) const {
    auto it = marks_.find(field);
    return it == marks_.end() ? FieldMark::Normal : it->second;
}

void DriverWizardPanel::SetFocus(int field) {
    // The request is recorded even when the field has no box to focus.
    focusRequest_ = field;
    if (QLineEdit* box = Box(field)) box->setFocus(Qt::OtherFocusReason);
}

QToolButton* DriverWizardPanel::StepButton(int field, int direction) const {
    auto it = steps_.find({field, direction});
    return it == steps_.end() ? nullptr : it->second;
}

// ---- Events of the boxes ---------------------------------------------------------------

bool DriverWizardPanel::eventFilter(QObject* watched, QEvent* event) {
    // Focus on a list is reported, and the event then goes on to the list as usual.
    if (event->type() == QEvent::FocusIn && (watched == type_ || watched == coils_)) {
        wizard_->ListFocused(watched == type_);
        return QWidget::eventFilter(watched, event);
    }
    auto* box = qobject_cast<QLineEdit*>(watched);
    // The box is found by a search through boxes_; any watched object that is not one of them
    // passes through unfiltered.
    int field = -1;
    for (const auto& [f, b] : boxes_)
        if (b == box) field = f;
    if (field < 0) return QWidget::eventFilter(watched, event);

    switch (event->type()) {
        case QEvent::KeyPress: return FilterKey(field, box, static_cast<QKeyEvent*>(event));
        case QEvent::FocusIn:
            wizard_->FieldFocused(field);
            // The selection is made after the focus event has been handled, so the box's own
            // handling of that focus does not clear it.
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
            break;
        case QEvent::FocusOut: wizard_->FieldLeft(field); break;
        case QEvent::Wheel:
            // A steppable box always swallows the wheel, so it never scrolls the page; with wheel
            // steps off it also does not step.
            if (IsSteppableBox(field)) {
                if (!wheelSteps_) return true;
                // One notch is 120 units of angle: a delta of 240 gives two steps, and a smaller
                // delta from a touchpad gives 0 and no step.
                const int notches = static_cast<QWheelEvent*>(event)->angleDelta().y() / 120;
                if (notches != 0) wizard_->WheelStep(field, notches);
                return true;
            }
            break;
        default: break;
    }
    return QWidget::eventFilter(watched, event);
}

// Up and Down step a steppable box and still reach the box. Ctrl+A is handled here. A box's tag
// tells whether it is numeric ('n') and takes a leading sign ('-'). The key's character is taken
// first as a control letter, then as a typed key, then from the event's text.
bool DriverWizardPanel::FilterKey(int field, QLineEdit* box, QKeyEvent* key) {
    if (const int down = KeyDownCode(key); down == kKeyCodeUp || down == kKeyCodeDown) {
        if (IsSteppableBox(field)) wizard_->Step(field, down == kKeyCodeUp ? +1 : -1);
        return false;
    }
    if (IsSelectAllKey(key)) {
        box->selectAll();
        return true;
    }
    // Tab and Shift+Tab move to the next or previous box; they are no characters of the value.
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) return false;
    const std::string_view tag = EditorBoxTag(field);
    const bool numeric = tag.find('n') != std::string_view::npos;
    const SignRule sign = tag.find('-') != std::string_view::npos ? SignRule::Leading : SignRule::None;
    if (numeric && key->matches(QKeySequence::Paste) && !box->isReadOnly()) {
        // A pasted number goes in by the same rules as a typed one.
        PasteIntoNumberBox(box, QGuiApplication::clipboard()->text(), sign);
        return true;
    }
    // Every Ctrl letter reaches the rules, which refuse those a box does not take.
    char32_t code = ControlLetter(key);
    if (code == 0) code = TypedKey(key);
    if (code == 0 && !key->text().isEmpty()) code = key->text().at(0).unicode();
    if (code == 0) return false;  // moving keys and Delete reach the box as they are
    // Example: in "12.5" with "2." selected, the key is checked against "15" with the caret at 1.
    const int caret = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
    // The typed key replaces the selection: only the text outside it counts.
    QString outside = box->text();
    if (box->hasSelectedText()) outside.remove(box->selectionStart(), box->selectedText().size());
    switch (FilterEditorKey(field, code, outside.toStdString(), caret, LocaleDecimalSeparator())) {
        // An accepted printable key in a number box is typed by the number rules and consumed; any
        // other accepted key reaches the box unchanged.
        case KeyAction::Accept:
            if (numeric && code >= 32) {
                TypeIntoNumberBox(box, code, sign);
                return true;
            }
            return false;
        // A refused key is always consumed: a printable one in a number box goes to RefuseKey,
        // while any other printable key, or a control key in a number box other than Enter, shows
        // the refusal.
        case KeyAction::Refuse:
            if (numeric && code >= 32) RefuseKey(box, static_cast<char32_t>(code), sign);
            else if (code >= 32 || (numeric && code != kKeyEnter)) ShowRefusal(box);
            return true;
        case KeyAction::Enter: wizard_->EnterPressed(field); return true;
    }
    return false;
}

}  // namespace zeph
