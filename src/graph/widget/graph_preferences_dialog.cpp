/*
 * Builds and runs the graph properties dialog: a modal Qt dialog whose controls are placed in
 * twips and converted to pixels by the screen's logical DPI, mirroring a BodeGraphPreferences
 * state. The constructor builds every group and one row per existing curve, installs itself as the
 * event filter of every child, then calls Refresh. Refresh copies the state's texts, items, ticks,
 * colours and visibility onto the controls with their signals blocked, so showing the state never
 * writes back into it. User actions reach the state through connected lambdas or the event filter,
 * and picks that reshape the dialog call Refresh again. ShowProperties loads and fills the state
 * from the graph, runs the dialog, and applies the values only on OK.
 */
#include "graph/widget/graph_preferences_dialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <cmath>

#include "platform/number_box.h"
#include "graph/widget/qpainter_surface.h"
#include "platform/window_effects.h"
#include "platform/typed_key.h"

namespace zeph {

namespace {

// QString::fromStdString reads the std::string as UTF-8.
QString Q(const std::string& text) { return QString::fromStdString(text); }

// The colour as a #rrggbb name, for the style sheets below.
QString ColourName(std::int32_t color) { return ToQColor(color).name(); }

// A group's heading in bold. Bold by its font, not by a style sheet: a style
// sheet would take the application's colours instead of the dialog's, and
// the heading would be black on the dark face.
void MakeHeading(QLabel* label) {
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
}

// Clears and refills only when the texts or their order differ, so repeated Refresh calls leave an
// unchanged list as it is.
void SetItems(QComboBox* box, const std::vector<std::string>& items) {
    QStringList wanted;
    for (const std::string& item : items) wanted << Q(item);
    QStringList present;
    for (int i = 0; i < box->count(); ++i) present << box->itemText(i);
    if (present != wanted) {
        box->clear();
        box->addItems(wanted);
    }
}

// The Y-min and range lists get this much more width than their base
// places, so that a value with its unit ("-180 deg") shows whole; the
// columns right of them and the dialog move and grow with them.
constexpr double kLevelListExtra = 480;
// The width column and the smoothing column get more width too, so that
// their headings ("Spess.", "Smt.") show whole with room to spare in any
// sans face; the columns right of the width column and
// the dialog move and grow with them.
constexpr double kWidthColumnExtra = 120;
constexpr double kSmoothColumnExtra = 150;
// The frequency lists get this much more width, so that the grid's end
// ("200000 Hz") shows whole in them and in their drop-down lists; the
// colour swatches right of them move by as much, into the room left of the
// OK and Cancel buttons.
constexpr double kAxisListExtra = 450;
// The columns right of the width column move by this much.
constexpr double kRowShift = kWidthColumnExtra;
// The dialog's width in twips.
constexpr double kDialogWidth = kPrefDesignWidth + 2 * kLevelListExtra + kWidthColumnExtra + kSmoothColumnExtra;
// The left of the OK and Cancel buttons and the smoothing list, at the right edge.
constexpr double kRightColumnLeft = 5745 + 2 * kLevelListExtra + kWidthColumnExtra + kSmoothColumnExtra;
// The swatches, moved right, still end before the buttons.
static_assert(4680 + kAxisListExtra + 1000 < kRightColumnLeft);

// Signals stay blocked while the list is set, so the activated and editTextChanged handlers do not
// fire and copy the shown values back into the state. The index comes from ListIndex. An editable
// list then shows Text whenever it differs from the item's text, even a value that is not among
// the items.
void ShowList(QComboBox* box, const PrefList& list) {
    const QSignalBlocker block(box);
    SetItems(box, list.Items);
    box->setCurrentIndex(list.ListIndex);
    if (box->isEditable() && box->currentText() != Q(list.Text)) {
        box->setEditText(Q(list.Text));
        // The entry shows its beginning, as a fresh box does.
        if (box->lineEdit() && !box->lineEdit()->hasFocus()) box->lineEdit()->setCursorPosition(0);
    }
    box->setVisible(list.Visible);
    box->setEnabled(list.Enabled);
}

// Blocked so that setChecked does not raise toggled and echo the value into the state.
void ShowCheck(QCheckBox* box, const PrefCheck& check) {
    const QSignalBlocker block(box);
    box->setChecked(check.Value);
    box->setVisible(check.Visible);
    box->setEnabled(check.Enabled);
}

// The text is replaced only when it differs, so a box being typed in keeps its cursor. The style
// sheet takes the state's fore and back colours on every call.
void ShowText(QLineEdit* box, const PrefText& text) {
    const QSignalBlocker block(box);
    if (box->text() != Q(text.Text)) box->setText(Q(text.Text));
    box->setStyleSheet(QStringLiteral("QLineEdit { color: %1; background: %2; border: 1px solid #202020; "
                                      "padding: 0 1px; }")
                           .arg(ColourName(text.ForeColor), ColourName(text.BackColor)));
    box->setVisible(text.Visible);
    box->setEnabled(text.Enabled);
}

// Lists stay white with black text against the dialog's dark face; a disabled list turns grey.
const char* const kListStyle =
    "QComboBox { background: white; color: black; border: 1px solid #202020; padding: 0 1px; }"
    "QComboBox:disabled { background: #b8b8b8; color: #505050; }"
    "QComboBox QAbstractItemView { background: white; color: black; selection-background-color: #3070c0; "
    "selection-color: white; }";

}  // namespace

// An invalid colour means the dialog was cancelled, and the initial colour comes back unchanged.
// The result packs red in the low byte, then green, then blue: pure blue (0, 0, 255) gives 255 *
// 65536 = 16711680.
std::int32_t ChooseColorWithDialog(std::int32_t initial, QWidget* parent) {
    const QColor chosen = QColorDialog::getColor(ToQColor(initial), parent);
    if (!chosen.isValid()) return initial;
    return chosen.red() + 256 * chosen.green() + 65536 * chosen.blue();
}

// ---------------------------------------------------------------------------
// Building

frmBodeGraphPreferences::frmBodeGraphPreferences(BodeGraphPreferences& state, ColorChooser chooser, QWidget* parent)
    : QDialog(parent), state_(state), chooser_(std::move(chooser)) {
    setObjectName(QStringLiteral("frmBodeGraphPreferences"));
    // Without a chooser the QColorDialog one is used, so chooser_ is never empty when a swatch
    // click or a caption double-click calls it.
    if (!chooser_) chooser_ = ChooseColorWithDialog;
    // A twip is 1/1440 inch, and a screen that reports no DPI is taken as 96. At 96 DPI a pixel is
    // 1440 / 96 = 15 twips, the same as the fields' defaults.
    const double dpiX = logicalDpiX() > 0 ? logicalDpiX() : 96;
    const double dpiY = logicalDpiY() > 0 ? logicalDpiY() : 96;
    twipsPerPixelX_ = 1440.0 / dpiX;
    twipsPerPixelY_ = 1440.0 / dpiY;
    // A tool window whose title-bar hints are customised down to the title alone.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    // The window fills from this palette: a dark face with white labels, while entry text stays
    // black on white.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, ToQColor(kPrefBackColor));
    colours.setColor(QPalette::WindowText, Qt::white);
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    colours.setColor(QPalette::Button, QColor(0xE0, 0xE0, 0xE0));
    colours.setColor(QPalette::ButtonText, Qt::black);
    setPalette(colours);
    // The programs' own face, small: a family named here may be missing,
    // and the machine's substitute for it may be of another kind.
    QFont controls = font();
    controls.setPointSizeF(8.25);
    setFont(controls);
    Build();
    // Must follow Build, since only children that already exist are found. Afterwards eventFilter
    // sees the keys and clicks of every control.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
    SetTranslucency(this, 240);
    // Refresh comes last, once every control exists, because it dereferences each one.
    Refresh();
}

// Rounds to the nearest pixel: 1100 twips at 15 twips per pixel is 73.3, so 73.
int frmBodeGraphPreferences::TwipsToPixelsX(double twips) const {
    return static_cast<int>(std::lround(twips / twipsPerPixelX_));
}

int frmBodeGraphPreferences::TwipsToPixelsY(double twips) const {
    return static_cast<int>(std::lround(twips / twipsPerPixelY_));
}

// Position and size are rounded separately, so an edge computed here can differ by a pixel from
// one computed from summed twips.
QRect frmBodeGraphPreferences::Twips(double x, double y, double w, double h) const {
    return QRect(TwipsToPixelsX(x), TwipsToPixelsY(y), TwipsToPixelsX(w), TwipsToPixelsY(h));
}

// Every control is created with the dialog or a group frame as its parent, so Qt deletes it with
// the dialog. Coordinates are twips relative to that parent.
void frmBodeGraphPreferences::Build() {
    // Labels wrap by default; the single-line headings switch wrapping off afterwards.
    auto label = [this](QWidget* parent, const QRect& r, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
        auto* l = new QLabel(parent);
        l->setGeometry(r);
        l->setAlignment(align);
        l->setWordWrap(true);
        return l;
    };
    // Each group frame spans the top band, 1860 twips high, and draws no border.
    auto frame = [this](double x, double w) {
        auto* f = new QFrame(this);
        f->setGeometry(Twips(x, 0, w, 1860));
        f->setFrameShape(QFrame::NoFrame);
        return f;
    };
    auto list = [this](QWidget* parent, const QRect& r, bool editable) {
        auto* box = new QComboBox(parent);
        box->setEditable(editable);
        box->setGeometry(r);
        box->setStyleSheet(QString::fromLatin1(kListStyle));
        return box;
    };

    // Grid group.
    QFrame* fraGrid = frame(60, 1100);
    lblFrame1_ = label(fraGrid, Twips(0, 30, 1100, 240));
    MakeHeading(lblFrame1_);
    // Each radio button and its caption are separate widgets, 360 twips apart: option 2 sits at
    // 330 + 720 = 1050 twips. Only the button turning on calls PickGrid, so one change makes one
    // pick.
    for (int i = 0; i < 3; ++i) {
        optGriglia_[static_cast<unsigned>(i)] = new QRadioButton(fraGrid);
        optGriglia_[static_cast<unsigned>(i)]->setGeometry(Twips(30, 330 + 360 * i, 240, 300));
        lblGriglia_[static_cast<unsigned>(i)] = label(fraGrid, Twips(255, 300 + 360 * i, 845, 360));
        connect(optGriglia_[static_cast<unsigned>(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) state_.PickGrid(i);
        });
    }

    // Graph group.
    QFrame* fraGraph = frame(1230, 1100);
    lblFrame2_ = label(fraGraph, Twips(0, 30, 1100, 240));
    MakeHeading(lblFrame2_);
    // Returns the box and writes its caption label through the reference, so one call makes both.
    auto check = [this, &label](QWidget* parent, double top, QLabel*& caption) {
        auto* box = new QCheckBox(parent);
        box->setGeometry(Twips(30, top + 30, 240, 300));
        caption = label(parent, Twips(285, top, 815, 360));
        return box;
    };
    chkTitolo_ = check(fraGraph, 300, lblTitoloVisibile_);
    chkScale_ = check(fraGraph, 657, lblScaleVisibile_);
    chkGradiente_ = check(fraGraph, 1017, lblGradienteVisibile_);
    // Ticks go straight into the state's values with no Refresh, so nothing else on screen is
    // redrawn from them.
    connect(chkTitolo_, &QCheckBox::toggled, this, [this](bool on) { state_.ChkTitolo.Value = on; });
    connect(chkScale_, &QCheckBox::toggled, this, [this](bool on) { state_.ChkScale.Value = on; });
    connect(chkGradiente_, &QCheckBox::toggled, this, [this](bool on) { state_.chkGradiente.Value = on; });

    // Frequency axis group.
    QFrame* fraXAxis = frame(2400, 2175 + kAxisListExtra);
    lblFrame3_ = label(fraXAxis, Twips(0, 30, 2175 + kAxisListExtra, 240));
    MakeHeading(lblFrame3_);
    // Each caption sits left of its list at the same top. The list cannot be edited and widens by
    // kAxisListExtra.
    auto axisList = [&](double top, QLabel*& caption) {
        caption = label(fraXAxis, Twips(0, top, 1080, 315));
        return list(fraXAxis, Twips(1110, top, 1035 + kAxisListExtra, 315), false);
    };
    cmbFreqMin_ = axisList(300, lblFreqMin_);
    cmbFreqRange_ = axisList(680, lblFreqRange_);
    cmbPenDown_ = axisList(1060, lblPenDown_);
    cmbPenUp_ = axisList(1440, lblPenUp_);
    // activated fires only on a user's choice, never on the setCurrentIndex calls in ShowList.
    // Refresh follows so that whatever the pick changed in the state shows at once.
    connect(cmbFreqMin_, &QComboBox::activated, this, [this](int i) {
        state_.PickFreqMin(i);
        Refresh();
    });
    connect(cmbFreqRange_, &QComboBox::activated, this, [this](int i) {
        state_.PickFreqRange(i);
        Refresh();
    });
    connect(cmbPenDown_, &QComboBox::activated, this, [this](int i) {
        state_.PickPenDown(i);
        Refresh();
    });
    connect(cmbPenUp_, &QComboBox::activated, this, [this](int i) {
        state_.PickPenUp(i);
        Refresh();
    });

    // Colour swatches.
    const double swatchTops[kSwatchCount] = {75, 438, 801, 1164, 1530};
    // Swatches are plain labels. Their clicks arrive through eventFilter, which maps lblColore_[i]
    // to swatch number kFirstSwatch + i.
    for (int i = 0; i < kSwatchCount; ++i) {
        QLabel* swatch = label(this, Twips(4680 + kAxisListExtra, swatchTops[i], 1000, 315), Qt::AlignCenter);
        swatch->setWordWrap(false);
        swatch->setCursor(Qt::PointingHandCursor);
        lblColore_[static_cast<unsigned>(i)] = swatch;
    }

    // OK and Cancel.
    QFont buttons = font();
    // OK and Cancel use a larger font than the 8.25-point controls.
    buttons.setPointSizeF(9.75);
    command1_ = new QPushButton(this);
    command1_->setGeometry(Twips(kRightColumnLeft, 75, 1000, 315));
    command1_->setFont(buttons);
    // OK is the default button, though eventFilter takes Enter before any control sees it.
    command1_->setDefault(true);
    command2_ = new QPushButton(this);
    command2_->setGeometry(Twips(kRightColumnLeft, 438, 1000, 315));
    command2_->setFont(buttons);
    // The buttons go through this class's accept and reject, so the Y-entry check and the closing_
    // guard apply to them as well.
    connect(command1_, &QPushButton::clicked, this, [this] { accept(); });
    connect(command2_, &QPushButton::clicked, this, [this] { reject(); });

    // Smoothing.
    lblSmoothing_ = label(this, Twips(kRightColumnLeft, 1290, 1000, 240), Qt::AlignCenter);
    cmbSmoothing_ = list(this, Twips(kRightColumnLeft, 1530, 1000, 315), false);
    // A smoothing pick updates the state without a Refresh.
    connect(cmbSmoothing_, &QComboBox::activated, this, [this](int i) { state_.PickSmoothing(i); });

    // Separator, title and column headings.
    auto* line1 = new QFrame(this);
    // The separator spans the full dialog width at kPrefSeparatorY, and the read-only title box
    // sits just below it.
    line1->setGeometry(Twips(0, kPrefSeparatorY, kDialogWidth, 15));
    line1->setStyleSheet(QStringLiteral("background: #9a9a9a;"));
    txtTitle_ = new QLineEdit(this);
    txtTitle_->setGeometry(Twips(2400, kPrefSeparatorY + 30, 2175, 285));
    txtTitle_->setReadOnly(true);
    lblCurva_ = label(this, Twips(300, 2040, 3195, 225));
    lblSpessore_ = label(this, Twips(3540, 2040, 520 + kWidthColumnExtra, 225));
    lblPermanent_ = label(this, Twips(4065 + kRowShift, 2040, 240, 225));
    lblYMin_ = label(this, Twips(4305 + kRowShift, 2040, 1080 + kLevelListExtra, 225));
    lblYRange_ = label(this, Twips(5400 + kLevelListExtra + kRowShift, 2040, 1080 + kLevelListExtra, 225));
    lblSmth_ = label(this, Twips(6482 + 2 * kLevelListExtra + kRowShift, 2040, 360 + kSmoothColumnExtra, 225));
    for (QLabel* heading : {lblCurva_, lblSpessore_, lblPermanent_, lblYMin_, lblYRange_, lblSmth_})
        heading->setWordWrap(false);

    // Only curves whose row Exists get widgets. The other entries of rows_ stay null, and Refresh,
    // eventFilter and the row accessors all allow for that.
    for (int c = 0; c < kGraphCurves; ++c)
        if (state_.Rows[static_cast<unsigned>(c)].Exists) BuildRow(c);
}

// Each row's controls sit at the row's Top in twips. The curve index is captured by value, so
// every handler writes to its own curve's row.
void frmBodeGraphPreferences::BuildRow(int c) {
    const PrefCurveRow& row = state_.Rows[static_cast<unsigned>(c)];
    RowWidgets& w = rows_[static_cast<unsigned>(c)];
    const double top = row.Top;
    w.shown = new QCheckBox(this);
    w.shown->setGeometry(Twips(60, top + 30, 240, 285));
    connect(w.shown, &QCheckBox::toggled, this, [this, c](bool on) { state_.Rows[static_cast<unsigned>(c)].Shown.Value = on; });

    w.caption = new QLineEdit(this);
    w.caption->setGeometry(Twips(300, top, 3195, kPrefRowHeight));
    // The caption is read-only unless the state allows caption editing. In that case a press
    // selects the caption for typing, as handled in eventFilter.
    w.caption->setReadOnly(!state_.CaptionEditable());
    connect(w.caption, &QLineEdit::textEdited, this, [this, c](const QString& text) {
        state_.TypeCaption(c, text.toStdString());
    });

    w.width = new QLineEdit(this);
    w.width->setGeometry(Twips(3540, top, 460 + kWidthColumnExtra, kPrefRowHeight));
    w.width->setAlignment(Qt::AlignCenter);
    // A line width is 1 or 2; a second digit is taken and then corrected.
    TakeNumbersOnly(w.width, SignRule::None, 2);
    // Each edit goes to ChangeWidth, and Refresh at once shows the state's width back in the box.
    connect(w.width, &QLineEdit::textEdited, this, [this, c](const QString& text) {
        state_.ChangeWidth(c, text.toStdString());
        Refresh();
    });

    w.permanent = new QCheckBox(this);
    w.permanent->setGeometry(Twips(4050 + kRowShift, top + 30, 240, 285));
    connect(w.permanent, &QCheckBox::toggled, this,
            [this, c](bool on) { state_.Rows[static_cast<unsigned>(c)].Permanent.Value = on; });

    // The Y lists can be edited but use NoInsert, so a typed value stays as edit text and is never
    // added to the items.
    auto yList = [this, top](double left) {
        auto* box = new QComboBox(this);
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setGeometry(Twips(left, top, 1000 + kLevelListExtra, kPrefRowHeight));
        box->setStyleSheet(QString::fromLatin1(kListStyle));
        return box;
    };
    w.yMin = yList(4305 + kRowShift);
    w.yRange = yList(5400 + kLevelListExtra + kRowShift);
    // Typing and picking are forwarded separately: editTextChanged passes the text, activated
    // passes an item index. Neither calls Refresh, so the box keeps what was typed until the next
    // Refresh.
    connect(w.yMin, &QComboBox::editTextChanged, this,
            [this, c](const QString& text) { state_.TypeYMin(c, text.toStdString()); });
    connect(w.yMin, &QComboBox::activated, this, [this, c](int i) { state_.PickYMin(c, i); });
    connect(w.yRange, &QComboBox::editTextChanged, this,
            [this, c](const QString& text) { state_.TypeYRange(c, text.toStdString()); });
    connect(w.yRange, &QComboBox::activated, this, [this, c](int i) { state_.PickYRange(c, i); });

    w.smoothed = new QCheckBox(this);
    // The smoothing tick is centred in its widened column by moving it half of kSmoothColumnExtra
    // to the right.
    w.smoothed->setGeometry(Twips(6550 + 2 * kLevelListExtra + kRowShift + kSmoothColumnExtra / 2, top + 30, 240, 285));
    connect(w.smoothed, &QCheckBox::toggled, this,
            [this, c](bool on) { state_.Rows[static_cast<unsigned>(c)].Smoothed.Value = on; });
}

// ---------------------------------------------------------------------------
// Showing the state

void frmBodeGraphPreferences::Refresh() {
    const BodeGraphPreferences& s = state_;
    setWindowTitle(Q(s.Caption));
    // The width is fixed in twips, while the height follows the state's ClientHeight, so the
    // dialog resizes whenever the state changes it.
    setFixedSize(TwipsToPixelsX(kDialogWidth), TwipsToPixelsY(s.ClientHeight));

    lblFrame1_->setText(Q(s.GridFrameCaption));
    lblFrame2_->setText(Q(s.GraphFrameCaption));
    lblFrame3_->setText(Q(s.AxisFrameCaption));
    for (int i = 0; i < 3; ++i) {
        const QSignalBlocker block(optGriglia_[static_cast<unsigned>(i)]);
        lblGriglia_[static_cast<unsigned>(i)]->setText(Q(s.GridCaptions[static_cast<unsigned>(i)]));
    }
    // Radio buttons are exclusive: clear all first, then tick the chosen one.
    for (QRadioButton* option : optGriglia_) option->setAutoExclusive(false);
    // With auto-exclusion off, the ticked button can be set to false, which an exclusive group
    // would refuse. Blocked signals keep PickGrid from firing for the state's own choice.
    for (int i = 0; i < 3; ++i) {
        const QSignalBlocker block(optGriglia_[static_cast<unsigned>(i)]);
        optGriglia_[static_cast<unsigned>(i)]->setChecked(s.OptGriglia[static_cast<unsigned>(i)]);
    }
    for (QRadioButton* option : optGriglia_) option->setAutoExclusive(true);

    ShowCheck(chkTitolo_, s.ChkTitolo);
    ShowCheck(chkScale_, s.ChkScale);
    ShowCheck(chkGradiente_, s.chkGradiente);
    lblTitoloVisibile_->setText(Q(s.TitleCheckCaption));
    lblScaleVisibile_->setText(Q(s.ScaleCheckCaption));
    lblGradienteVisibile_->setText(Q(s.GradientCheckCaption));
    lblGradienteVisibile_->setVisible(s.GradientLabelVisible);

    ShowList(cmbFreqMin_, s.cmbFreqMin);
    ShowList(cmbFreqRange_, s.cmbFreqRange);
    ShowList(cmbPenDown_, s.cmbPenDown);
    ShowList(cmbPenUp_, s.cmbPenUp);
    ShowList(cmbSmoothing_, s.cmbSmoothing);
    lblFreqMin_->setText(Q(s.FreqMinCaption));
    lblFreqRange_->setText(Q(s.FreqRangeCaption));
    lblPenDown_->setText(Q(s.PenDownCaption));
    lblPenUp_->setText(Q(s.PenUpCaption));
    lblPenDown_->setVisible(s.PenDownLabelVisible);
    lblPenUp_->setVisible(s.PenUpLabelVisible);
    lblSmoothing_->setText(Q(s.SmoothingCaption));
    lblSmoothing_->setVisible(s.SmoothingLabelVisible);

    // Each swatch shows its caption in its fore colour on its back colour; its visibility and
    // enabled state come from the state.
    for (int i = 0; i < kSwatchCount; ++i) {
        const PrefSwatch& swatch = s.LblColore[static_cast<unsigned>(i)];
        QLabel* l = lblColore_[static_cast<unsigned>(i)];
        l->setText(Q(swatch.Caption));
        l->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border: 1px solid #101010; }")
                             .arg(ColourName(swatch.ForeColor), ColourName(swatch.BackColor)));
        l->setVisible(swatch.Visible);
        l->setEnabled(swatch.Enabled);
    }
    command1_->setText(Q(s.OkCaption));
    command2_->setText(Q(s.CancelCaption));

    ShowText(txtTitle_, s.TxtTitle);
    lblCurva_->setText(Q(s.CurveHeading));
    lblSpessore_->setText(Q(s.WidthHeading));
    lblPermanent_->setText(Q(s.PermanentHeading));
    lblYMin_->setText(Q(s.YMinHeading));
    lblYRange_->setText(Q(s.YRangeHeading));
    lblSmth_->setText(Q(s.SmoothHeading));
    lblPermanent_->setVisible(s.PermanentHeadingVisible);
    lblYMin_->setVisible(s.YMinHeadingVisible);
    lblYRange_->setVisible(s.YRangeHeadingVisible);
    lblSmth_->setVisible(s.SmoothHeadingVisible);

    // A row whose shown box is null was never built, so every other widget of that row is null
    // too.
    for (int c = 0; c < kGraphCurves; ++c) {
        const PrefCurveRow& row = s.Rows[static_cast<unsigned>(c)];
        RowWidgets& w = rows_[static_cast<unsigned>(c)];
        if (!w.shown) continue;
        ShowCheck(w.shown, row.Shown);
        ShowText(w.caption, row.Caption);
        ShowText(w.width, row.Width);
        ShowCheck(w.permanent, row.Permanent);
        ShowList(w.yMin, row.YMin);
        ShowList(w.yRange, row.YRange);
        ShowCheck(w.smoothed, row.Smoothed);
    }
}

// rows_.at checks the index and throws std::out_of_range outside 0 to kGraphCurves - 1. A curve
// without a row returns null.
QCheckBox* frmBodeGraphPreferences::ShownCheck(int c) const { return rows_.at(static_cast<unsigned>(c)).shown; }
QLineEdit* frmBodeGraphPreferences::CaptionBox(int c) const { return rows_.at(static_cast<unsigned>(c)).caption; }
QLineEdit* frmBodeGraphPreferences::WidthBox(int c) const { return rows_.at(static_cast<unsigned>(c)).width; }
QComboBox* frmBodeGraphPreferences::YMinList(int c) const { return rows_.at(static_cast<unsigned>(c)).yMin; }
QComboBox* frmBodeGraphPreferences::YRangeList(int c) const { return rows_.at(static_cast<unsigned>(c)).yRange; }
QCheckBox* frmBodeGraphPreferences::PermanentCheck(int c) const {
    return rows_.at(static_cast<unsigned>(c)).permanent;
}
QCheckBox* frmBodeGraphPreferences::SmoothedCheck(int c) const { return rows_.at(static_cast<unsigned>(c)).smoothed; }

// ---------------------------------------------------------------------------
// Events

void frmBodeGraphPreferences::SwatchClicked(int swatch) {
    // The swatch number minus kFirstSwatch indexes LblColore, and a disabled swatch ignores the
    // click. The chooser starts at the swatch's back colour, and a cancelled choice still reaches
    // SwatchColorChosen as that same colour.
    const PrefSwatch& s = state_.LblColore[static_cast<unsigned>(swatch - kFirstSwatch)];
    if (!s.Enabled) return;
    state_.SwatchColorChosen(swatch, chooser_(s.BackColor, this));
    Refresh();
}

bool frmBodeGraphPreferences::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress) {
        const char32_t key = TypedKey(static_cast<QKeyEvent*>(event));
        // The dialog sees every key first: Enter confirms, Escape cancels.
        if (key == kKeyEnter) {
            accept();
            return true;
        }
        if (key == kKeyEscape) {
            reject();
            return true;
        }
    }
    // A press on a swatch opens the chooser. A double-click on a swatch is not consumed and passes
    // on to the base filter.
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
        for (int i = 0; i < kSwatchCount; ++i) {
            if (watched == lblColore_[static_cast<unsigned>(i)] && type == QEvent::MouseButtonPress) {
                SwatchClicked(kFirstSwatch + i);
                return true;
            }
        }
        // Only a row's caption box reacts to presses here. Rows without widgets and every other
        // watched object are skipped.
        for (int c = 0; c < kGraphCurves; ++c) {
            QLineEdit* caption = rows_[static_cast<unsigned>(c)].caption;
            if (!caption || watched != caption) continue;
            // A double-click on a caption is always consumed, so the box never gets it. The colour
            // changes only when the state allows it, and the chooser starts at the caption's fore
            // colour.
            if (type == QEvent::MouseButtonDblClick) {
                if (state_.CurveColorEditable()) {
                    const std::int32_t initial = state_.Rows[static_cast<unsigned>(c)].Caption.ForeColor;
                    state_.CurveColorChosen(c, chooser_(initial, this));
                    Refresh();
                }
                return true;
            }
            // When captions are editable, a single press tells the state, refreshes, then focuses
            // the box and selects all of it so that typing replaces it. The press is consumed, so
            // the box does not handle it itself. Otherwise the press passes on.
            if (state_.CaptionEditable()) {
                state_.CaptionClicked(c);
                Refresh();
                caption->setFocus(Qt::MouseFocusReason);
                caption->selectAll();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// closing_ lets accept or reject run only once. A later Enter, Escape or click returns without
// calling the state again.
void frmBodeGraphPreferences::accept() {
    if (closing_) return;
    // A Y entry the curve's scale cannot show is refused with its limits,
    // and the dialog stays for the user to correct it.
    if (const auto refused = FirstRefusedScaleEntry(state_)) {
        // range picks between the curve's range list and its Y-min list. Focus and selection go to
        // that list so the user can retype the value.
        QComboBox* list = refused->range ? YRangeList(refused->curve) : YMinList(refused->curve);
        if (list) {
            list->setFocus(Qt::OtherFocusReason);
            if (list->lineEdit()) list->lineEdit()->selectAll();
            ShowRefusal(list, Q(refused->message));
            return;
        }
    }
    // Set before ClickOk, so any accept or reject reached from there returns at once.
    closing_ = true;
    state_.ClickOk();
    QDialog::accept();
}

void frmBodeGraphPreferences::reject() {
    if (closing_) return;
    closing_ = true;
    state_.ClickCancel();
    QDialog::reject();
}

// ---------------------------------------------------------------------------
// ShowProperties

bool ShowProperties(BodeGraph& graph, QWidget* over, const PropertiesServices& services) {
    // The state reads its texts through the graph's LanguageString and beeps through the services'
    // beep.
    BodeGraphPreferences state([&graph](int n) { return graph.LanguageString(n); }, services.beep);
    // Load and FillPreferences run before the dialog exists, because its constructor builds rows
    // only for the curves the filled state marks Exists.
    state.Load();
    FillPreferences(graph, state);

    // The dialog's parent is the top-level window of over, not over itself.
    frmBodeGraphPreferences dialog(state, services.chooseColor, over ? over->window() : nullptr);
    if (over) {
        // Centres in global coordinates: a 600 x 400 area at (100, 50) and a 500 x 300 dialog put
        // the dialog at (100 + 50, 50 + 50) = (150, 100). The dialog's size is already fixed by
        // the Refresh in its constructor.
        const QPoint corner = over->mapToGlobal(QPoint(0, 0));
        dialog.move(corner.x() + (over->width() - dialog.width()) / 2,
                    corner.y() + (over->height() - dialog.height()) / 2);
    }
    dialog.exec();

    // Only an ExitValue of "ok" goes on to apply. Anything else returns false with the graph
    // untouched.
    if (state.ExitValue != "ok") return false;
    AssegnaValoriGrafico(graph, state);
    // The shared failure flag is cleared only when the caller supplied one.
    if (services.erroreCalcolo) *services.erroreCalcolo = false;
    // Applying comes first, then the changed-curves flag and the listener's notice, and the redraw
    // comes last, after the new values are in place.
    graph.Settings().CurvesChangedFlag = true;
    if (GraphListener* listener = graph.Listener()) listener->PropertiesChanged();
    graph.DisegnaGrafico();
    return true;
}

}  // namespace zeph
