/*
 * Shows the session's frmConfigurazione state in fixed-place Qt controls and turns the user's
 * actions into configuration procedures, each followed by Refresh. Refresh copies the whole state
 * back onto the controls with their signals blocked. The constructor builds every control, loads
 * the window's state and hooks StateChanged, so procedures run elsewhere redraw the window. Retire
 * unloads that state once, whether the host or the destructor calls it first. Key presses in the
 * Ra and Ma boxes pass through AddedValueKey before the boxes see them, while the parameter
 * columns only copy; the picture and its button start the driver program, and in the floating
 * layout the caption bar drags the window.
 */
#include "box-designer/widgets/configuration_window_widget.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <utility>

#include "box-designer/state/configuration_window_layout.h"
#include "box-designer/widgets/child_windows.h"
#include "box-designer/widgets/window_outline.h"
#include "common/settings_file.h"
#include "box-designer/procedures/project_session.h"
#include "box-designer/procedures/configuration_procedures.h"
#include "box-designer/procedures/main_window_commands.h"
#include "box-designer/procedures/driver_loading.h"
#include "common/number_entry.h"
#include "platform/control_place_rect.h"
#include "platform/number_box.h"
#include "platform/typed_key.h"
#include "platform/bgr_colour.h"
#include "shared-windows/state/program_colours.h"

namespace zeph {

namespace {

namespace places = configuration_places;

// Window colours are kept blue-green-red.

const QColor kCaptionColour(38, 44, 52);
// Fills the grey panel behind the parameter columns in paintEvent.
const QColor kPanelColour(228, 228, 228);
// The window's face: the palette background, and also the first colour handed to
// KeepShapedToOutline.
const QColor kWindowFace(245, 245, 245);

// Qt reads the std::string as UTF-8.
QString Text(const std::string& s) { return QString::fromStdString(s); }

// A driver seen from the side: cone opening to the left, magnet behind.
void DrawDriver(QPainter& p, QPointF at, double scale, const QColor& cone) {
    // The cone is a trapezoid 44 units tall at x=0, narrowing to 16 units at x=14, followed by a
    // 9-by-14 magnet. Every unit is multiplied by scale, so at 1.1 the cone stands about 48 pixels
    // tall.
    QPainterPath path;
    path.moveTo(at + QPointF(0, -22 * scale));
    path.lineTo(at + QPointF(14 * scale, -8 * scale));
    path.lineTo(at + QPointF(14 * scale, 8 * scale));
    path.lineTo(at + QPointF(0, 22 * scale));
    path.closeSubpath();
    p.setBrush(cone);
    p.drawPath(path);
    p.setBrush(QColor(70, 70, 70));
    p.drawRect(QRectF(at + QPointF(14 * scale, -7 * scale), QSizeF(9 * scale, 14 * scale)));
}

// Picture Bobine + 2 Configurazione of the arrangement set (0 and 2..7).
QPixmap ArrangementPicture(int picture, QSize size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 1.2));
    // Even numbers are parallel and odd ones series. Picture 3 gives arrangement 1 (two stacked
    // drivers) with the series strip; picture 0 gives a single driver with no strip. Arrangement 3
    // and above falls to the default drawing.
    const int arrangement = picture / 2;
    const bool series = picture % 2 == 1;
    // Six pixels above the middle, to leave the bottom 14 pixels for the coil strip.
    const double cy = size.height() / 2.0 - 6;
    const QColor cone = FromBgr(kBoxDesignerBlue);
    switch (arrangement) {
        case 0: DrawDriver(p, QPointF(size.width() / 2.0 - 10, cy), 1.1, cone); break;
        case 1:
            DrawDriver(p, QPointF(size.width() / 2.0 - 10, cy - 17), 0.7, cone);
            DrawDriver(p, QPointF(size.width() / 2.0 - 10, cy + 17), 0.7, cone);
            break;
        case 2:
            DrawDriver(p, QPointF(size.width() / 2.0 - 30, cy), 0.9, cone);
            DrawDriver(p, QPointF(size.width() / 2.0 + 2, cy), 0.9, cone);
            break;
        default:
            DrawDriver(p, QPointF(size.width() / 2.0 - 10, cy), 1.1, cone);
            p.setPen(QPen(QColor(232, 163, 0), 2));
            p.drawLine(QPointF(size.width() / 2.0 + 20, cy - 4), QPointF(size.width() / 2.0 + 30, cy - 4));
            p.drawLine(QPointF(size.width() / 2.0 + 20, cy + 4), QPointF(size.width() / 2.0 + 30, cy + 4));
            break;
    }
    // The single-driver arrangement draws no coil strip; the others show one of two strings,
    // chosen by series.
    if (arrangement > 0) {
        p.setPen(QColor(40, 40, 40));
        QFont f = p.font();
        f.setPointSizeF(7);
        p.setFont(f);
        p.drawText(QRectF(0, size.height() - 14, size.width(), 12), Qt::AlignCenter,
                   series ? QStringLiteral("\u2500\u25CF\u2500\u25CF\u2500") : QStringLiteral("\u2550\u2550\u2550"));
    }
    return pixmap;
}

// A 22-pixel round badge with a white tick: red while OkPending says the added value waits for OK,
// blue otherwise.
QIcon OkIcon(bool pending) {
    QPixmap pixmap(22, 22);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(pending ? QColor(220, 30, 30) : QColor(0, 120, 215));
    p.drawEllipse(QRectF(1, 1, 20, 20));
    p.setPen(QPen(Qt::white, 2.2));
    p.drawLine(QPointF(6, 11.5), QPointF(9.5, 15));
    p.drawLine(QPointF(9.5, 15), QPointF(16, 7));
    return QIcon(pixmap);
}

// A right-aligned 8-point box at a fixed place with 2 pixels of right margin; bold for Ra and Ma,
// plain for the parameter columns.
QLineEdit* MakeBox(QWidget* parent, QRect where, bool bold) {
    auto* box = new QLineEdit(parent);
    box->setGeometry(where);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont f = box->font();
    f.setPointSizeF(8);
    f.setBold(bold);
    box->setFont(f);
    box->setTextMargins(0, 0, 2, 0);
    return box;
}

QLabel* MakeLabel(QWidget* parent, QRect where, const QString& text = QString()) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(where);
    QFont f = label->font();
    f.setPointSizeF(8);
    label->setFont(f);
    return label;
}

// Copies one TextBoxState onto a box, with colours converted from blue-green-red values. The text
// is set only when it differs, since QLineEdit::setText moves the caret to the end and clears undo
// even for equal text.
void PaintBox(QLineEdit* box, const TextBoxState& state) {
    QPalette pal = box->palette();
    pal.setColor(QPalette::Text, FromBgr(state.ForeColor));
    pal.setColor(QPalette::Base, FromBgr(state.BackColor));
    box->setPalette(pal);
    if (box->text() != Text(state.Text)) box->setText(Text(state.Text));
    box->setEnabled(state.Enabled);
    box->setVisible(state.Visible);
}

}  // namespace

void RegisterConfigurationWindowWidgets() {
    // The host calls this factory the first time the configuration window is shown.
    RegisterChildWindow(ChildWindow::Configuration, [](ProjectSession& session, QWidget* parent) -> QWidget* {
        return new ConfigurationWindowWidget(session, parent);
    });
}

ConfigurationWindowWidget::ConfigurationWindowWidget(ProjectSession& session, QWidget* parent)
    : QWidget(parent), s_(session) {
    // Fixed size from the layout constants. Every child below is placed by absolute geometry
    // converted by PixelRect, so nothing here lays itself out.
    setFixedSize(places::kWidth, places::kHeight);
    setAutoFillBackground(true);
    setProperty("LayoutOrder", 1);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kWindowFace);
    setPalette(pal);

    caption_ = new QLabel(this);
    caption_->setTextFormat(Qt::PlainText);  // it names the driver
    caption_->setGeometry(PixelRect(places::kCaption));
    QFont cf = caption_->font();
    cf.setBold(true);
    caption_->setFont(cf);
    // White text over the dark caption bar that paintEvent fills.
    caption_->setStyleSheet("color: white;");

    listLabel_ = MakeLabel(this, PixelRect(places::kListLabel));
    list_ = new QComboBox(this);
    list_->setGeometry(PixelRect(places::kList));
    QFont lf = list_->font();
    lf.setBold(true);
    lf.setPointSizeF(8);
    list_->setFont(lf);
    load_ = new QToolButton(this);
    load_->setGeometry(PixelRect(places::kLoadButton));
    load_->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    load_->setAutoRaise(true);

    coilLabel_ = MakeLabel(this, PixelRect(places::kCoilLabel));
    parallel_ = new QRadioButton(this);
    parallel_->setGeometry(PixelRect(places::kParallelOption));
    series_ = new QRadioButton(this);
    series_->setGeometry(PixelRect(places::kSeriesOption));
    for (QRadioButton* r : {parallel_, series_}) {
        QFont f = r->font();
        f.setPointSizeF(8);
        r->setFont(f);
    }

    edit_ = new QToolButton(this);
    edit_->setGeometry(PixelRect(places::kEditButton));
    picture_ = new QLabel(this);
    picture_->setGeometry(PixelRect(places::kPicture));
    picture_->setCursor(Qt::PointingHandCursor);
    edit_->setCursor(Qt::PointingHandCursor);
    // Clicks on the picture and the edit button are handled in eventFilter, which starts the
    // driver program on release.
    picture_->installEventFilter(this);
    edit_->installEventFilter(this);

    systemHeading_ = MakeLabel(this, PixelRect(places::kSystemHeading));
    QFont hf = systemHeading_->font();
    hf.setBold(true);
    systemHeading_->setFont(hf);
    raLabel_ = MakeLabel(this, PixelRect(places::kRaLabel), kLabelRa);
    maLabel_ = MakeLabel(this, PixelRect(places::kMaLabel), kLabelMa);
    ra_ = MakeBox(this, PixelRect(places::kRaBox), true);
    ma_ = MakeBox(this, PixelRect(places::kMaBox), true);
    // Both added-value boxes get the same guard: a leading sign, pastes rewritten by PasteText,
    // and the listed extra characters.
    for (QLineEdit* box : {ra_, ma_}) {
        GuardNumberBox(
            box, SignRule::Leading, [](const std::string& n) { return PasteText(n); }, 2,
            places::kAddedValueCharacters);
    }
    // Their key presses then reach AddedValueKey through eventFilter before the box itself sees
    // them.
    for (QLineEdit* box : {ra_, ma_}) box->installEventFilter(this);

    ok_ = new QToolButton(this);
    ok_->setGeometry(PixelRect(places::kOkButton));
    ok_->setAutoRaise(true);
    ok_->setIconSize(QSize(places::kOkIconSize, places::kOkIconSize));
    okLabel_ = MakeLabel(this, PixelRect(places::kOkLabel));

    // The parameter columns in their grey panel.
    // Each heading centred over its column.
    driverHeading_ = MakeLabel(this, PixelRect(places::kDriverHeading));
    configuredHeading_ = MakeLabel(this, PixelRect(places::kConfiguredHeading));
    for (QLabel* h : {driverHeading_, configuredHeading_}) {
        h->setAlignment(Qt::AlignCenter);
        QFont f = h->font();
        f.setBold(true);
        h->setFont(f);
    }
    int row = 0;
    // Rows go on screen in kConfigurationRows order, but the three arrays are indexed by each
    // row's parameter, so every parameter must be below 23. The row counter only counts screen
    // places.
    for (const ConfigurationRow& line : kConfigurationRows) {
        const auto i = static_cast<std::size_t>(line.parameter);
        rowLabels_[i] = MakeLabel(this, PixelRect(places::RowLabel(row)), QString::fromUtf8(line.label));
        values_[i] = MakeBox(this, PixelRect(places::RowValue(row)), false);
        configured_[i] = MakeBox(this, PixelRect(places::RowConfigured(row)), false);
        for (QLineEdit* box : {values_[i], configured_[i]}) {
            // Read-only boxes still take focus and copy; eventFilter selects their text on focus
            // and drops typing.
            box->setReadOnly(true);
            box->installEventFilter(this);
        }
        ++row;
    }

    // activated fires only for a choice the user makes, not for setCurrentIndex in Refresh, so
    // mirroring never calls ChooseArrangement again.
    connect(list_, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        ChooseArrangement(s_, index);
        Refresh();
    });
    connect(parallel_, &QRadioButton::clicked, this, [this] {
        ChooseCoils(s_, false);
        Refresh();
    });
    connect(series_, &QRadioButton::clicked, this, [this] {
        ChooseCoils(s_, true);
        Refresh();
    });
    // textEdited, unlike textChanged, is not emitted by setText, so Refresh writing the state's
    // text into the box does not store it back.
    connect(ra_, &QLineEdit::textEdited, this,
            [this](const QString& t) { s_.frmConfigurazione.txtRa.Text = t.toStdString(); });
    connect(ma_, &QLineEdit::textEdited, this,
            [this](const QString& t) { s_.frmConfigurazione.txtMa.Text = t.toStdString(); });
    connect(ok_, &QToolButton::clicked, this, [this] {
        ConfigurationOk(s_);
        Refresh();
    });
    connect(load_, &QToolButton::clicked, this, [this] {
        CaricaAltoparlante(s_);
        Refresh();
    });
    connect(edit_, &QToolButton::clicked, this, [this] { Edit(); });

    // The state is loaded before the window is marked visible and before StateChanged is hooked,
    // so no StateChanged raised while loading reaches this widget. The final Refresh then shows
    // the loaded state.
    LoadConfigurationWindow(s_);
    s_.frmConfigurazione.Visible = true;
    // Procedures that change the state redraw the widget through this hook; a change made while
    // Refresh runs is skipped rather than nested.
    s_.frmConfigurazione.StateChanged = [this] {
        if (!refreshing_) Refresh();
    };
    Refresh();

    // The window's outline: its picture, drawn at its size, whose
    // bottom-left pixel names the colour cut away.
    KeepShapedToOutline(this, {12, 0, 16, 12}, {kWindowFace, kOutlineEdge, kOutlineCutAway}, kTransparentFromPicture);
}

void ConfigurationWindowWidget::Retire() {
    // retired_ makes the unload happen once, whether the host's unload or the destructor comes
    // first.
    if (retired_) return;
    retired_ = true;
    UnloadConfigurationWindow(s_);
}

ConfigurationWindowWidget::~ConfigurationWindowWidget() { Retire(); }

void ConfigurationWindowWidget::Refresh() {
    // Refresh is not reentrant: refreshing_ stops a nested call coming from StateChanged or from a
    // signal raised while mirroring.
    if (refreshing_) return;
    refreshing_ = true;
    const ConfigurationWindow& w = s_.frmConfigurazione;
    caption_->setText(Text(w.lblCaption.Caption));
    listLabel_->setText(Text(w.lblConfigurazione.Caption));
    {
        // Items are rebuilt only when the text list differs. The blocker keeps clear, addItems and
        // setCurrentIndex from emitting any signal.
        QSignalBlocker block(list_);
        QStringList items;
        for (const std::string& item : w.cmbConfigurazione.Items()) items << Text(item);
        QStringList shown;
        for (int i = 0; i < list_->count(); ++i) shown << list_->itemText(i);
        if (shown != items) {
            list_->clear();
            list_->addItems(items);
        }
        list_->setCurrentIndex(w.cmbConfigurazione.ListIndex());
        list_->setEnabled(w.cmbConfigurazione.Enabled);
    }
    coilLabel_->setText(Text(w.lblBobine.Caption));
    coilLabel_->setEnabled(w.lblBobine.Enabled);
    {
        QSignalBlocker b1(parallel_), b2(series_);
        parallel_->setText(Text(w.CaptionParallelo));
        series_->setText(Text(w.CaptionSerie));
        parallel_->setEnabled(w.optParallelo.Enabled);
        series_->setEnabled(w.optSerie.Enabled);
        // Exclusive buttons cannot both be cleared; neither shows when neither is chosen.
        parallel_->setAutoExclusive(false);
        series_->setAutoExclusive(false);
        parallel_->setChecked(w.optParallelo.Value());
        series_->setChecked(w.optSerie.Value());
        parallel_->setAutoExclusive(true);
        series_->setAutoExclusive(true);
    }
    picture_->setPixmap(ArrangementPicture(w.ConfigurationPicture, picture_->size()));
    picture_->setEnabled(w.imgSpeaker.Enabled);
    edit_->setEnabled(w.imgSpeakerButton.Enabled);
    // The button is blue only while the pointer is over it (eventFilter sets the picture on Enter
    // and Leave) and it is enabled; otherwise it is grey.
    const bool blue = w.imgSpeakerButton.Picture == kConfigPictureBlueButton && w.imgSpeakerButton.Enabled;
    edit_->setStyleSheet(blue ? "QToolButton { background: rgb(0,163,232); border: 1px solid rgb(0,120,180); }"
                              : "QToolButton { background: rgb(200,200,200); border: 1px solid rgb(160,160,160); }");
    systemHeading_->setText(Text(w.lblCaptionSistema.Caption));
    PaintBox(ra_, w.txtRa);
    PaintBox(ma_, w.txtMa);
    ra_->setToolTip(Text(w.ToolTipRa));
    ma_->setToolTip(Text(w.ToolTipMa));
    ok_->setIcon(OkIcon(w.OkPending()));
    okLabel_->setText(Text(w.lblAggiorna.Caption));
    driverHeading_->setText(Text(w.lblCaptionParametri.Caption));
    configuredHeading_->setText(Text(w.lblCaptionConfigurazione1.Caption));
    for (const ConfigurationRow& row : kConfigurationRows) {
        const auto i = static_cast<std::size_t>(row.parameter);
        PaintBox(values_[i], w.txtValue[i]);
        PaintBox(configured_[i], w.txtConfigValue[i]);
        values_[i]->setToolTip(Text(w.ParameterToolTip[i]));
        configured_[i]->setToolTip(Text(w.ParameterToolTip[i]));
    }
    refreshing_ = false;
}

void ConfigurationWindowWidget::paintEvent(QPaintEvent* event) {
    // The base paint fills the face. Then come the yellow strip down the left edge, the dark
    // caption bar to its right, and the grey panel inset by the panel margins, which the labels
    // and boxes sit on.
    QWidget::paintEvent(event);
    QPainter p(this);
    p.fillRect(QRect(0, 0, places::kStripWidth, height()), FromBgr(kDriverEditorYellow));
    p.fillRect(QRect(places::kStripWidth, 0, width() - places::kStripWidth, places::kCaptionBarHeight), kCaptionColour);
    p.fillRect(QRect(places::kPanelLeft, places::kPanelTop, width() - places::kPanelLeft - places::kPanelMargin,
                     height() - places::kPanelTop - places::kPanelMargin),
               kPanelColour);
    PaintOutlineEdge(p, this, kOutlineEdge);
}

void ConfigurationWindowWidget::Edit() {
    ConfigurationWindow& w = s_.frmConfigurazione;
    // Nothing happens when both the picture and its button are disabled; eventFilter calls here
    // for any armed release on the picture.
    if (!w.imgSpeaker.Enabled && !w.imgSpeakerButton.Enabled) return;
    // The main window takes no input while the driver program runs.
    QWidget* top = window();
    edit_->setCursor(Qt::ArrowCursor);
    picture_->setCursor(Qt::ArrowCursor);
    // EditSpeaker returns only when the driver program is done. Until then the top window is
    // disabled and the pointing hands are cleared; both are restored before the state is shown
    // again.
    top->setEnabled(false);
    EditSpeaker(s_);
    top->setEnabled(true);
    edit_->setCursor(Qt::PointingHandCursor);
    picture_->setCursor(Qt::PointingHandCursor);
    Refresh();
}

// Returns true when the key is handled here and the box must not see it, and false to let the
// QLineEdit take it.
bool ConfigurationWindowWidget::AddedValueKey(QLineEdit* box, QEvent* event) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (IsSelectAllKey(key)) {
        box->selectAll();
        return true;
    }
    // A key that types nothing (arrows, Delete, Home) moves the box's caret;
    // with Ctrl, one that is not copy, cut or paste is dropped.
    const char32_t typed = TypedKey(key);
    const bool control = key->modifiers() & Qt::ControlModifier;
    // A key with no character and no Ctrl (arrows, Home, Delete) goes to the box unchanged.
    if (typed == 0 && !control) return false;
    const int ascii = static_cast<int>(typed);
    ConfigurationWindow& w = s_.frmConfigurazione;
    const bool isRa = box == ra_;
    switch (ClassifyAddedValueKey(ascii)) {
        case zeph::AddedValueKey::Pass:
            // Digits and minus are typed by TypeIntoNumberBox under the leading-sign rule. The
            // event is consumed so the box does not type them a second time.
            if (IsNumberKey(static_cast<char32_t>(ascii)) || ascii == '-') {
                // The window is told once the box holds the key: the OK
                // image turns red with the first key typed.
                TypeIntoNumberBox(box, static_cast<char32_t>(ascii), SignRule::Leading);
                AddedValueEdited(s_);
                return true;
            }
            // Ctrl+C turns the OK image red too, as in the project window.
            AddedValueEdited(s_);
            // Other passed keys, such as copy, still reach the box after the value is marked
            // edited.
            return false;
        case zeph::AddedValueKey::Paste: {
            // The clipboard becomes the pasted number with two decimals.
            if (PasteRewrittenClipboard(box, SignRule::Leading, [](const std::string& n) { return PasteText(n); })) {
                // Only a paste that changed the box marks the value edited; the key is consumed
                // either way.
                AddedValueEdited(s_);
            }
            return true;
        }
        case zeph::AddedValueKey::Enter: {
            (isRa ? w.txtRa : w.txtMa).Text = box->text().toStdString();
            // The box's text is copied into the state first, so ConfirmAddedValue judges what is
            // on screen. Refresh then shows what the procedure made of it.
            const bool taken =
                ConfirmAddedValue(s_, isRa ? ConfigurationWindow::Field::Ra : ConfigurationWindow::Field::Ma);
            Refresh();
            // A value refused for its range says the range under its box at once.
            for (const auto field : {ConfigurationWindow::Field::Ra, ConfigurationWindow::Field::Ma}) {
                // Runs only when the value was refused: the first field, Ra then Ma, with a range
                // refusal shows it, and at most one refusal is shown.
                const std::string words = taken ? std::string() : AddedValueRangeRefusal(s_, field);
                if (words.empty()) continue;
                ShowRefusal(field == ConfigurationWindow::Field::Ra ? ra_ : ma_, QString::fromStdString(words));
                break;
            }
            // The request is cleared before focusing so it acts once. setFocus raises FocusIn,
            // which selects the target's text.
            if (w.FocusRequest != ConfigurationWindow::Field::None) {
                QLineEdit* target = w.FocusRequest == ConfigurationWindow::Field::Ra ? ra_ : ma_;
                w.FocusRequest = ConfigurationWindow::Field::None;
                target->setFocus();
            }
            return true;
        }
        case zeph::AddedValueKey::Swallow:
            // Refused printable keys are reported by RefuseKey; control characters are dropped
            // silently.
            if (ascii >= 32) RefuseKey(box, static_cast<char32_t>(ascii), SignRule::Leading);
            return true;
    }
    // Reached only for a classification outside the switch; the key is consumed.
    return true;
}

bool ConfigurationWindowWidget::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::FocusIn) {
        // Selection is deferred to the event loop, because a mouse click that gives focus places
        // the caret afterwards and would undo a selection made now.
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
        return false;
    }
    // Ra and Ma keys go to AddedValueKey; every other line edit watched here is a read-only
    // parameter column.
    if ((box == ra_ || box == ma_) && box && event->type() == QEvent::KeyPress) return AddedValueKey(box, event);
    if (box && event->type() == QEvent::KeyPress) {
        // The parameter columns only copy; Insert, Delete and typing do nothing.
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy)) return false;
        // Insert, Delete and any key producing text are consumed; keys such as arrows still move
        // within the box.
        if (key->key() == Qt::Key_Insert || key->key() == Qt::Key_Delete || !key->text().isEmpty()) return true;
        return false;
    }
    // A click on the picture starts the driver program once: the release of
    // a press on it. The second half of a double click (its double-click
    // press and release, held while the driver program ran) starts nothing.
    if (watched == picture_ && event->type() == QEvent::MouseButtonPress) {
        // The press only arms the click; Edit runs on the release.
        picturePressed_ = true;
        return true;
    }
    if (watched == picture_ && event->type() == QEvent::MouseButtonDblClick) return true;
    if (watched == picture_ && event->type() == QEvent::MouseButtonRelease) {
        // std::exchange disarms before Edit, so a release arriving while the driver program runs,
        // or after it, cannot start it again.
        if (std::exchange(picturePressed_, false)) Edit();
        return true;
    }
    // The button likewise: a double click is one click.
    if (watched == edit_ && event->type() == QEvent::MouseButtonDblClick) return true;
    // Hovering swaps the button's picture in the state and Refresh restyles it; the events still
    // go on to the base filter.
    if (watched == edit_ && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        s_.frmConfigurazione.imgSpeakerButton.Picture =
            event->type() == QEvent::Enter ? kConfigPictureBlueButton : kConfigPictureGrayButton;
        Refresh();
    }
    return QWidget::eventFilter(watched, event);
}

void ConfigurationWindowWidget::mousePressEvent(QMouseEvent* event) {
    // Hosted in a QMdiSubWindow, the subwindow is what moves and is raised; standing alone, the
    // widget itself is the frame.
    QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    const bool floating = s_.LayoutMode() == tundo_settings::kFloatingLayout;
    // Outside the floating layout, a press anywhere only brings the window to the front.
    if (!floating) frame->raise();
    // Any drag left over from a press whose release was missed is ended first.
    drag_.End();
    // A drag starts only for the left button alone, pressed within the caption bar's height.
    if (floating && event->button() == Qt::LeftButton && event->buttons() == Qt::LeftButton &&
        event->position().y() < places::kCaptionBarHeight) {
        drag_.Begin(frame, event->globalPosition().toPoint());
        setCursor(Qt::SizeAllCursor);
    }
    QWidget::mousePressEvent(event);
}

void ConfigurationWindowWidget::mouseMoveEvent(QMouseEvent* event) {
    // A move with no drag, or with any other button set, clears the size cursor and moves nothing.
    if (!drag_.Active() || event->buttons() != Qt::LeftButton) {
        unsetCursor();
        return;
    }
    drag_.Follow(event->globalPosition().toPoint());
}

void ConfigurationWindowWidget::mouseReleaseEvent(QMouseEvent* event) {
    drag_.End();
    unsetCursor();
    QWidget::mouseReleaseEvent(event);
}

}  // namespace zeph
