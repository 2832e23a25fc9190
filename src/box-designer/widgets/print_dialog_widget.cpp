#include "box-designer/widgets/print_dialog_widget.h"


#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QRadioButton>

#include "box-designer/models/session.h"
#include "box-designer/procedures/report_printing.h"
#include "box-designer/widgets/report_printer_qt.h"

namespace zeph {

namespace {

// Layout positions are in twips; the screen shows 15 twips a pixel.
int Px(int twips) { return twips / 15; }
QRect Twips(int left, int top, int width, int height) { return QRect(Px(left), Px(top), Px(width), Px(height)); }

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The room a check or option box needs inside its panel: its whole text
// and the design's margin on the right.
int NeededRight(const QAbstractButton* button) { return button->x() + button->sizeHint().width() + Px(120); }

const char* kPanelStyle = "background-color: rgb(240, 240, 240); color: black;";
const char* kCaptionStyle =
    "background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #4b5563, stop:1 #1f2937);"
    "color: white; font: bold 9pt 'MS Sans Serif'; padding-left: 8px;";

// A panel with its caption bar across the top.
QFrame* Panel(QWidget* parent, QRect place, int barWidth, int barTop, QLabel*& caption) {
    auto* panel = new QFrame(parent);
    panel->setGeometry(place);
    panel->setStyleSheet(kPanelStyle);
    caption = new QLabel(panel);
    caption->setGeometry(Twips(0, barTop, barWidth, 345));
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
    if (!host_) {
        ownHost_ = std::make_unique<QtReportPrinterHost>();
        host_ = ownHost_.get();
    }
    setObjectName("frmStampa");
    setModal(true);
    setFixedSize(Px(6030), Px(4230));

    auto* line = new QFrame(this);
    line->setGeometry(0, 1, Px(7995), 3);
    line->setStyleSheet("background-color: rgb(0, 163, 232);");

    std::array<QLabel*, 3> captions{};
    QFrame* textPanel = Panel(this, Twips(120, 120, 4485, 1215), 4455, 0, captions[0]);
    QFrame* graphPanel = Panel(this, Twips(120, 1455, 2600, 2655), 2565, 0, captions[1]);
    QFrame* optionPanel = Panel(this, Twips(2840, 1455, 1765, 2655), 1740, 4, captions[2]);
    for (std::size_t i = 0; i < 3; ++i) captions[i]->setObjectName(QString("lblFrameCaption%1").arg(i));

    auto box = [](QWidget* panel, QRect place, const char* name) {
        auto* b = new QCheckBox(panel);
        b->setGeometry(place);
        b->setObjectName(name);
        return b;
    };
    boxes_ = {{{&state_.chkAltoparlante, box(textPanel, Twips(120, 480, 3600, 240), "chkAltoparlante")},
               {&state_.chkProgetto, box(textPanel, Twips(120, 840, 3600, 240), "chkProgetto")},
               {&state_.chkRisposteAcustiche, box(graphPanel, Twips(120, 480, 2360, 240), "chkRisposteAcustiche")},
               {&state_.chkImpedenza, box(graphPanel, Twips(120, 840, 2360, 240), "chkImpedenza")},
               {&state_.ChkTitolo, box(optionPanel, Twips(120, 1560, 1525, 240), "ChkTitolo")},
               {&state_.chkScala, box(optionPanel, Twips(120, 1920, 1525, 240), "chkScala")},
               {&state_.chkBordo, box(optionPanel, Twips(120, 2280, 1525, 240), "chkBordo")}}};
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(optionPanel);
        option->setGeometry(Twips(120, 480 + 360 * i, 1525, 240));
        option->setObjectName(QString("OptGriglia%1").arg(i));
        grid_[static_cast<std::size_t>(i)] = option;
        connect(option, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) state_.SelectGrid(i);
        });
    }
    for (auto& [state, widget] : boxes_) {
        CheckBoxState* s = state;
        connect(widget, &QCheckBox::toggled, this, [s](bool on) { s->SetTicked(on); });
    }

    auto button = [this](int top, const char* name) {
        auto* b = new QPushButton(this);
        b->setGeometry(Twips(4725, top, 1215, 375));
        b->setObjectName(name);
        b->setFont(QFont("MS Sans Serif", 10));
        b->setAutoDefault(false);
        return b;
    };
    ok_ = button(120, "cmdOk");
    cancel_ = button(600, "cmdCancel");
    setup_ = button(1080, "cmdOpzioni");
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &PrintDialogWidget::cmdOk_Click);
    connect(cancel_, &QPushButton::clicked, this, &PrintDialogWidget::cmdCancel_Click);
    connect(setup_, &QPushButton::clicked, this, &PrintDialogWidget::cmdOpzioni_Click);

    state_.InizializzaCaptions(session_.ctx);
    setWindowTitle(Q(state_.Caption));
    for (std::size_t i = 0; i < 3; ++i) captions[i]->setText(Q(state_.lblFrameCaption[i]));
    ok_->setText(Q(state_.OkCaption));
    cancel_->setText(Q(state_.CancelCaption));
    setup_->setText(Q(state_.OpzioniCaption));
    const std::string* texts[] = {&state_.AltoparlanteCaption, &state_.ProgettoCaption, &state_.RisposteCaption,
                                  &state_.ImpedenzaCaption,    &state_.TitoloCaption,   &state_.ScalaCaption,
                                  &state_.BordoCaption};
    for (std::size_t i = 0; i < boxes_.size(); ++i) boxes_[i].second->setText(Q(*texts[i]));
    for (std::size_t i = 0; i < 3; ++i) grid_[i]->setText(Q(state_.GrigliaCaption[i]));
    FitLayout(textPanel, graphPanel, optionPanel, captions);
    Mirror();
}

PrintDialogWidget::~PrintDialogWidget() = default;

// The design's places hold the English captions in the design's font. A
// longer caption (Italian, or a wider screen font) widens its panel, the
// panels right of it and the buttons move over, a button takes the width
// of its caption, and the dialog grows to hold them: no caption is cut and
// no font made smaller.
void PrintDialogWidget::FitLayout(QFrame* textPanel, QFrame* graphPanel, QFrame* optionPanel,
                                  const std::array<QLabel*, 3>& captions) {
    const auto widen = [](QFrame* panel, int needed) {
        if (needed > panel->width()) panel->resize(needed, panel->height());
    };
    const auto fitBoxes = [](QFrame* panel) {
        for (QAbstractButton* b : panel->findChildren<QAbstractButton*>())
            b->resize(std::max(b->width(), std::min(b->sizeHint().width(), panel->width() - b->x() - 2)),
                      b->height());
    };
    const auto needOf = [](QFrame* panel) {
        int needed = 0;
        for (QAbstractButton* b : panel->findChildren<QAbstractButton*>()) needed = std::max(needed, NeededRight(b));
        return needed;
    };
    widen(graphPanel, needOf(graphPanel));
    optionPanel->move(std::max(optionPanel->x(), graphPanel->geometry().right() + 1 + Px(120)), optionPanel->y());
    widen(optionPanel, needOf(optionPanel));
    widen(textPanel, std::max(needOf(textPanel), optionPanel->geometry().right() + 1 - textPanel->x()));
    for (QFrame* panel : {textPanel, graphPanel, optionPanel}) fitBoxes(panel);
    for (QLabel* caption : captions)
        caption->resize(std::max(caption->width(), caption->parentWidget()->width() - caption->x()), caption->height());

    int buttonWidth = Px(1215);
    for (QPushButton* b : {ok_, cancel_, setup_}) buttonWidth = std::max(buttonWidth, b->sizeHint().width());
    const int buttonLeft = std::max(Px(4725), textPanel->geometry().right() + 1 + Px(120));
    for (QPushButton* b : {ok_, cancel_, setup_}) b->setGeometry(buttonLeft, b->y(), buttonWidth, b->height());
    setFixedSize(std::max(Px(6030), buttonLeft + buttonWidth + Px(90)), Px(4230));
}

QCheckBox* PrintDialogWidget::Box(CheckBoxState& box) const {
    for (const auto& [state, widget] : boxes_)
        if (state == &box) return widget;
    return nullptr;
}

void PrintDialogWidget::Mirror() {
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
    Mirror();
    QDialog::showEvent(event);
    // The dialog opens in the middle of the screen, not over its owner.
    if (QScreen* shown = screen()) {
        const QRect frame = frameGeometry();
        move(pos() + shown->availableGeometry().center() - frame.center());
    }
}

void PrintDialogWidget::cmdOk_Click() {
    hide();
    host_->ShowBusy(true);
    StampaProgetto(session_, state_, *host_, info_, QCoreApplication::applicationName().toStdString());
    host_->ShowBusy(false);
    done(QDialog::Accepted);
}

void PrintDialogWidget::cmdCancel_Click() { done(QDialog::Rejected); }

void PrintDialogWidget::cmdOpzioni_Click() { ShowPrinterSetup(this); }

void PrintDialogWidget::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        cmdOpzioni_Click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Esc is taken by keyPressEvent; what still arrives here (the window
// closed by the desktop) closes without printing, as Cancel does.
void PrintDialogWidget::reject() { cmdCancel_Click(); }

}  // namespace zeph
