/*
 * Builds the report's print dialog at fixed places given in twips and pairs seven check boxes and
 * three grid options with members of a PrintDialog state. Every caption is filled from that state
 * before FitLayout widens the panels and buttons to fit the texts. A check box toggle writes into
 * the state, and a grid option that turns on selects itself there; Mirror copies the state back
 * with signals blocked. Each showing resets the state to its defaults and centres the dialog on
 * its screen. OK hides the dialog, prints through the report printer host under a busy indicator
 * and closes as accepted; Cancel, Esc and closing the window all end as rejected.
 */
#include "box-designer/widgets/print_dialog_widget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QRadioButton>

#include "box-designer/procedures/project_session.h"
#include "box-designer/state/print_dialog_layout.h"
#include "box-designer/procedures/report_printing.h"
#include "box-designer/widgets/qt_report_printer_host.h"
#include "platform/control_place_rect.h"
#include "platform/bgr_colour.h"
#include "shared-windows/state/program_colours.h"

namespace zeph {

namespace {

namespace places = print_dialog_places;

// The layout's places are in twips.
int Px(int twips) { return PixelsOfTwips(twips); }
// Converts a place given in twips to a pixel rectangle.
QRect Twips(const ControlPlace& place) { return PixelRectOfTwips(place); }

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The room a check or option box needs inside its panel: its whole text
// and the layout's gap as a margin on the right.
int NeededRight(const QAbstractButton* button) { return button->x() + button->sizeHint().width() + Px(places::kGap); }

const char* kPanelStyle = "background-color: rgb(240, 240, 240); color: black;";
const char* kCaptionStyle =
    "background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #4b5563, stop:1 #1f2937);"
    "color: white; font-weight: bold; font-size: 9pt; padding-left: 8px;";

// A panel with its caption bar across the top.
QFrame* Panel(QWidget* parent, const places::PanelPlace& place, QLabel*& caption) {
    // The caption label is handed back through the reference so the constructor can set its name
    // and text later. Plain text format keeps the caption from being read as rich text, and the
    // bar is placed at the place's barTop and barWidth inside the panel.
    auto* panel = new QFrame(parent);
    panel->setGeometry(Twips(place.frame));
    panel->setStyleSheet(kPanelStyle);
    caption = new QLabel(panel);
    caption->setTextFormat(Qt::PlainText);
    caption->setGeometry(Twips({0, place.barTop, place.barWidth, places::kCaptionBarHeight}));
    caption->setStyleSheet(kCaptionStyle);
    return panel;
}

}  // namespace

PrintDialogWidget::PrintDialogWidget(ProjectSession& session, ReportPrinterHost* host, ReportHeaderInfo info,
                                     QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      session_(session),
      host_(host),
      info_(std::move(info)) {
    // With no host given, the dialog makes and owns one; host_ then points into ownHost_, which
    // lives as long as the dialog.
    if (!host_) {
        ownHost_ = std::make_unique<QtReportPrinterHost>();
        host_ = ownHost_.get();
    }
    setObjectName("frmStampa");
    setModal(true);
    // This is the layout's size; FitLayout may later widen it, but never changes its height.
    setFixedSize(Px(places::kWidth), Px(places::kHeight));

    auto* line = new QFrame(this);
    // The line's top and thickness are already in pixels; only its length is converted from twips.
    line->setGeometry(0, places::kTopLineTopPixels, Px(places::kTopLineLength), places::kTopLineThicknessPixels);
    line->setStyleSheet(QString("background-color: %1;").arg(FromBgr(kBoxDesignerBlue).name()));

    std::array<QLabel*, 3> captions{};
    QFrame* textPanel = Panel(this, places::kTextPanel, captions[0]);
    QFrame* graphPanel = Panel(this, places::kGraphPanel, captions[1]);
    QFrame* optionPanel = Panel(this, places::kOptionPanel, captions[2]);
    for (std::size_t i = 0; i < 3; ++i) captions[i]->setObjectName(QString("lblFrameCaption%1").arg(i));

    auto box = [](QWidget* panel, const ControlPlace& place, const char* name) {
        auto* b = new QCheckBox(panel);
        b->setGeometry(Twips(place));
        b->setObjectName(name);
        return b;
    };
    // The order of these seven pairs matters: the caption list below is matched to them by index.
    boxes_ = {{{&state_.chkAltoparlante, box(textPanel, places::kDriverBox, "chkAltoparlante")},
               {&state_.chkProgetto, box(textPanel, places::kProjectBox, "chkProgetto")},
               {&state_.chkRisposteAcustiche, box(graphPanel, places::kResponsesBox, "chkRisposteAcustiche")},
               {&state_.chkImpedenza, box(graphPanel, places::kImpedanceBox, "chkImpedenza")},
               {&state_.ChkTitolo, box(optionPanel, places::kTitleBox, "ChkTitolo")},
               {&state_.chkScala, box(optionPanel, places::kScaleBox, "chkScala")},
               {&state_.chkBordo, box(optionPanel, places::kFrameBox, "chkBordo")}}};
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(optionPanel);
        option->setGeometry(Twips(places::kGridOptions[static_cast<std::size_t>(i)]));
        option->setObjectName(QString("OptGriglia%1").arg(i));
        grid_[static_cast<std::size_t>(i)] = option;
        // Only the turn-on is passed to the state; the option being turned off reports false and
        // is ignored.
        connect(option, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) state_.SelectGrid(i);
        });
    }
    for (auto& [state, widget] : boxes_) {
        // The structured binding is copied into a plain pointer because a C++17 lambda cannot
        // capture a structured binding.
        CheckBoxState* s = state;
        connect(widget, &QCheckBox::toggled, this, [s](bool on) { s->SetTicked(on); });
    }

    auto button = [this](int top, const char* name) {
        auto* b = new QPushButton(this);
        b->setGeometry(Twips({places::kButtonLeft, top, places::kButtonWidth, places::kButtonHeight}));
        b->setObjectName(name);
        QFont f = font();  // the programs' own face, a size larger
        f.setPointSize(10);
        b->setFont(f);
        // No button becomes the default by taking focus; only OK is the default, so Enter always
        // prints.
        b->setAutoDefault(false);
        return b;
    };
    ok_ = button(places::kOkTop, "cmdOk");
    cancel_ = button(places::kCancelTop, "cmdCancel");
    setup_ = button(places::kSetupTop, "cmdOpzioni");
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &PrintDialogWidget::cmdOk_Click);
    connect(cancel_, &QPushButton::clicked, this, &PrintDialogWidget::cmdCancel_Click);
    connect(setup_, &QPushButton::clicked, this, &PrintDialogWidget::cmdOpzioni_Click);

    // Captions come from the state once it has set them up from the context. They are all set
    // before FitLayout, because FitLayout measures each control's size hint from its text.
    state_.InizializzaCaptions(session_.ctx);
    setWindowTitle(Q(state_.Caption));
    for (std::size_t i = 0; i < 3; ++i) captions[i]->setText(Q(state_.lblFrameCaption[i]));
    ok_->setText(Q(state_.OkCaption));
    cancel_->setText(Q(state_.CancelCaption));
    setup_->setText(Q(state_.OpzioniCaption));
    // Listed in the same order as boxes_, so index i gives box i its caption.
    const std::string* texts[] = {&state_.AltoparlanteCaption, &state_.ProgettoCaption, &state_.RisposteCaption,
                                  &state_.ImpedenzaCaption,    &state_.TitoloCaption,   &state_.ScalaCaption,
                                  &state_.BordoCaption};
    for (std::size_t i = 0; i < boxes_.size(); ++i) boxes_[i].second->setText(Q(*texts[i]));
    for (std::size_t i = 0; i < 3; ++i) grid_[i]->setText(Q(state_.GrigliaCaption[i]));
    FitLayout(textPanel, graphPanel, optionPanel, captions);
    Mirror();
}

PrintDialogWidget::~PrintDialogWidget() = default;

// The layout's places hold the English captions in an 8-point face. A
// longer caption (Italian, or a wider screen font) widens its panel, the
// panels right of it and the buttons move over, a button takes the width
// of its caption with a few pixels to spare, and the dialog grows to hold them: no caption is cut and
// no font made smaller.
void PrintDialogWidget::FitLayout(QFrame* textPanel, QFrame* graphPanel, QFrame* optionPanel,
                                  const std::array<QLabel*, 3>& captions) {
    // widen only ever grows a panel; a smaller need leaves the panel as laid out.
    const auto widen = [](QFrame* panel, int needed) {
        if (needed > panel->width()) panel->resize(needed, panel->height());
    };
    // Each check or option box grows to its size hint, but stops two pixels short of its panel's
    // right edge and never shrinks.
    const auto fitBoxes = [](QFrame* panel) {
        for (QAbstractButton* b : panel->findChildren<QAbstractButton*>())
            b->resize(std::max(b->width(), std::min(b->sizeHint().width(), panel->width() - b->x() - 2)),
                      b->height());
    };
    // A panel's need is the largest right edge plus gap among its buttons, measured from the
    // panel's left.
    const auto needOf = [](QFrame* panel) {
        int needed = 0;
        for (QAbstractButton* b : panel->findChildren<QAbstractButton*>()) needed = std::max(needed, NeededRight(b));
        return needed;
    };
    // The order counts: the graph panel widens first, then the option panel moves to start one gap
    // past the graph panel's right edge, then the text panel widens to reach the option panel's
    // right edge. right() is the last pixel, so +1 is the first pixel after it; a graph panel
    // ending at pixel 299 with an 8-pixel gap puts the option panel at 308 or further right.
    widen(graphPanel, needOf(graphPanel));
    optionPanel->move(std::max(optionPanel->x(), graphPanel->geometry().right() + 1 + Px(places::kGap)), optionPanel->y());
    widen(optionPanel, needOf(optionPanel));
    widen(textPanel, std::max(needOf(textPanel), optionPanel->geometry().right() + 1 - textPanel->x()));
    for (QFrame* panel : {textPanel, graphPanel, optionPanel}) fitBoxes(panel);
    // Each caption stretches from its own left edge across its panel's full width, so a widened
    // panel keeps a full caption bar.
    for (QLabel* caption : captions)
        caption->resize(std::max(caption->width(), caption->parentWidget()->width() - caption->x()), caption->height());

    // Every button takes the largest of the layout's width and each caption's size hint plus the
    // spare pixels, so all three buttons stay equally wide.
    int buttonWidth = Px(places::kButtonWidth);
    for (QPushButton* b : {ok_, cancel_, setup_})
        buttonWidth = std::max(buttonWidth, b->sizeHint().width() + places::kButtonTextSparePixels);
    // The buttons stand at least one gap past the text panel's right edge, which by now reaches
    // the option panel's right edge.
    const int buttonLeft = std::max(Px(places::kButtonLeft), textPanel->geometry().right() + 1 + Px(places::kGap));
    for (QPushButton* b : {ok_, cancel_, setup_}) b->setGeometry(buttonLeft, b->y(), buttonWidth, b->height());
    // Only the width can grow: with the buttons at 400 pixels, 90 wide, and a 10-pixel margin, the
    // dialog needs 500 pixels unless the layout's width is larger; the height stays fixed.
    setFixedSize(std::max(Px(places::kWidth), buttonLeft + buttonWidth + Px(places::kRightMargin)), Px(places::kHeight));
}

// A linear search over the seven pairs by state address; a state that belongs to no box gives
// null.
QCheckBox* PrintDialogWidget::Box(CheckBoxState& box) const {
    for (const auto& [state, widget] : boxes_)
        if (state == &box) return widget;
    return nullptr;
}

void PrintDialogWidget::Mirror() {
    // Signals are blocked so setting a control does not write back into the state.
    for (auto& [state, widget] : boxes_) {
        const QSignalBlocker block(widget);
        widget->setChecked(state->Ticked());
    }
    for (int i = 0; i < 3; ++i) {
        const QSignalBlocker block(grid_[static_cast<std::size_t>(i)]);
        grid_[static_cast<std::size_t>(i)]->setChecked(state_.OptGriglia[static_cast<std::size_t>(i)].Value());
    }
}

void PrintDialogWidget::showEvent(QShowEvent* event) {
    // Every opening starts from the defaults.
    state_.SetDefaults();
    // Mirror runs before the base showEvent, so the controls hold the defaults before the dialog
    // appears.
    Mirror();
    QDialog::showEvent(event);
    // The dialog opens in the middle of the screen, not over its owner.
    if (QScreen* shown = screen()) {
        // The frame geometry includes the window frame, so the whole window, not only its client
        // area, is centred on the screen's available area; with no screen, nothing moves.
        const QRect frame = frameGeometry();
        move(pos() + shown->availableGeometry().center() - frame.center());
    }
}

void PrintDialogWidget::cmdOk_Click() {
    // Hiding first keeps the dialog off screen while the report prints; the busy indicator is
    // switched off again before done closes the dialog.
    hide();
    host_->ShowBusy(true);
    // The application's name is passed along with the header info.
    StampaProgetto(session_, state_, *host_, info_, QCoreApplication::applicationName().toStdString());
    host_->ShowBusy(false);
    done(QDialog::Accepted);
}

// Calls done rather than reject, because this class's reject calls back here.
void PrintDialogWidget::cmdCancel_Click() { done(QDialog::Rejected); }

// Opens the printer set-up with this dialog as its owner; the print dialog stays open.
void PrintDialogWidget::cmdOpzioni_Click() { ShowPrinterSetup(this); }

// Esc, like the window closed by the desktop, closes without printing, as
// Cancel does.
void PrintDialogWidget::reject() { cmdCancel_Click(); }

}  // namespace zeph
