/*
 * Builds a modal question from a wrapped plain-text label, a one-column table with a row per
 * answer, a check box only when some rows start hidden, and take and cancel buttons. ShowRows
 * hides the rows past shownFirst_ and calls Arrange, which fixes the dialog's size to the rows
 * shown within the screen; once shown, the dialog is also kept on the screen. Take is enabled only
 * while Chosen finds a visible selected row.
 */
#include "platform/choice_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace zeph {

namespace {

// Both "\r\n" and a lone "\r" become "\n", so "a\r\nb\rc" gives three lines; the pairs are
// replaced first, else each would become two breaks.
QString FromText(const std::string& text) {
    QString t = QString::fromStdString(text);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

// The width the question is read in: a line of about 84 characters, within
// the screen.
constexpr int kLineCharacters = 84;

// The available area of the widget's screen, else of the primary screen, else a fixed 1024 by 600
// when Qt reports no screen.
QRect ScreenOf(const QWidget* widget) {
    const QScreen* screen = widget && widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 600);
}

}  // namespace

ChoiceDialog::ChoiceDialog(const ChoiceQuestion& question, const QString& title, QWidget* owner) : QDialog(owner) {
    setObjectName(kObjectName);
    setWindowTitle(title);
    setModal(true);
    const int count = static_cast<int>(question.choices.size());
    // A shownFirst not above zero shows every answer, and one above the count is cut to the count:
    // 3 of 10 answers shows rows 0 to 2 at first.
    shownFirst_ = question.shownFirst > 0 ? std::min(count, static_cast<int>(question.shownFirst)) : count;

    auto* layout = new QVBoxLayout(this);
    text_ = new QLabel(FromText(question.text), this);
    text_->setObjectName("choiceText");
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(true);
    layout->addWidget(text_);

    answers_ = new QTableWidget(count, 1, this);
    answers_->setObjectName("choiceAnswers");
    answers_->horizontalHeader()->hide();
    answers_->verticalHeader()->hide();
    answers_->horizontalHeader()->setStretchLastSection(true);
    answers_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    answers_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    answers_->setWordWrap(true);
    answers_->setTextElideMode(Qt::ElideNone);
    answers_->setSelectionMode(QAbstractItemView::SingleSelection);
    answers_->setSelectionBehavior(QAbstractItemView::SelectRows);
    answers_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    answers_->setAlternatingRowColors(true);
    for (int i = 0; i < count; ++i) {
        auto* item = new QTableWidgetItem(FromText(question.choices[static_cast<std::size_t>(i)]));
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        answers_->setItem(i, 0, item);
    }
    layout->addWidget(answers_, 1);
    // No answer is current until the user picks one: the list taking the
    // focus would otherwise make the first answer current and draw it as
    // chosen while "keep" stays greyed.
    answers_->setCurrentIndex(QModelIndex());

    // Only when some rows start hidden; otherwise showAll_ stays null.
    if (shownFirst_ < count) {
        showAll_ = new QCheckBox(FromText(question.showAll), this);
        showAll_->setObjectName("choiceShowAll");
        layout->addWidget(showAll_);
        connect(showAll_, &QCheckBox::toggled, this, [this](bool all) { ShowRows(all); });
    }

    auto* buttons = new QDialogButtonBox(this);
    take_ = buttons->addButton(FromText(question.take), QDialogButtonBox::AcceptRole);
    take_->setObjectName("choiceTake");
    take_->setEnabled(false);
    cancel_ = buttons->addButton(question.cancel.empty() ? QStringLiteral("Cancel") : FromText(question.cancel),
                                 QDialogButtonBox::RejectRole);
    cancel_->setObjectName("choiceCancel");
    layout->addWidget(buttons);
    // Closes only with a visible row chosen, so an accepted dialog never answers -1.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (Chosen() >= 0) accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(answers_, &QTableWidget::itemSelectionChanged, this, [this] { take_->setEnabled(Chosen() >= 0); });
    connect(answers_, &QTableWidget::cellDoubleClicked, this, [this](int, int) {
        if (Chosen() >= 0) accept();
    });
    // Rows wrap anew when the list's width changes (a scroll bar comes or goes).
    connect(answers_->horizontalHeader(), &QHeaderView::sectionResized, answers_,
            [this] { answers_->resizeRowsToContents(); });

    ShowRows(false);
}

// Rows are selected whole and one at a time, so the first selected item names the row; a selected
// row that is hidden counts as none.
int ChoiceDialog::Chosen() const {
    const QList<QTableWidgetItem*> selected = answers_->selectedItems();
    if (selected.isEmpty()) return -1;
    const int row = selected.first()->row();
    return answers_->isRowHidden(row) ? -1 : row;
}

void ChoiceDialog::ShowRows(bool all) {
    for (int i = 0; i < answers_->rowCount(); ++i) answers_->setRowHidden(i, !all && i >= shownFirst_);
    // Hiding the rows again drops a selection left in one of them, and the selection signal then
    // greys the take button.
    if (!all && Chosen() < 0) answers_->clearSelection();
    Arrange();
}

void ChoiceDialog::Arrange() {
    const QRect screen = ScreenOf(parentWidget() ? parentWidget() : this);
    // About 84 average characters plus twice the left margin, at most nine tenths of the screen's
    // width: 7-pixel characters and 11-pixel margins give 7 * 84 + 22 = 610 pixels.
    const int width =
        std::min(fontMetrics().averageCharWidth() * kLineCharacters + 2 * layout()->contentsMargins().left(),
                 screen.width() * 9 / 10);
    setFixedWidth(width);
    // The list's width follows from the dialog's: its rows wrap in its
    // column, narrower by the scroll bar when the list needs one.
    answers_->setFixedHeight(answers_->frameWidth() * 2 + 1);
    layout()->activate();
    const auto rowsHeight = [this](bool scrollBar) {
        answers_->setVerticalScrollBarPolicy(scrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        const int bar = scrollBar ? answers_->verticalScrollBar()->sizeHint().width() : 0;
        answers_->setColumnWidth(0, answers_->width() - answers_->frameWidth() * 2 - bar);
        answers_->resizeRowsToContents();
        int rows = answers_->frameWidth() * 2;
        for (int i = 0; i < answers_->rowCount(); ++i)
            if (!answers_->isRowHidden(i)) rows += answers_->rowHeight(i);
        return rows;
    };
    const int rest = layout()->totalHeightForWidth(width) - answers_->height();
    // The list may take nine tenths of the screen's height less the rest, but never under three
    // text lines: 972 - 200 = 772 on a 1080-pixel screen.
    const int room = std::max(screen.height() * 9 / 10 - rest, fontMetrics().height() * 3);
    int wanted = rowsHeight(false);
    // When too tall, the rows are measured again with a scroll bar, whose width narrows the column
    // and makes the rows wrap taller.
    if (wanted > room) wanted = rowsHeight(true);
    answers_->setFixedHeight(std::min(wanted, room));
    layout()->activate();
    setFixedHeight(layout()->totalHeightForWidth(width));
    // Only a shown dialog is moved; showEvent arranges it again once it is shown.
    if (isVisible()) KeepOnScreen();
}

void ChoiceDialog::KeepOnScreen() {
    const QRect screen = ScreenOf(this);
    QRect frame = frameGeometry();
    // The top-left is clamped so the whole frame fits; a frame wider or taller than the screen
    // keeps its left or top edge at the screen's, the max keeping clamp's bounds in order.
    frame.moveLeft(std::clamp(frame.left(), screen.left(), std::max(screen.left(), screen.right() - frame.width())));
    frame.moveTop(std::clamp(frame.top(), screen.top(), std::max(screen.top(), screen.bottom() - frame.height())));
    if (frame.topLeft() != frameGeometry().topLeft()) move(frame.topLeft());
}

void ChoiceDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Arrange();
}

}  // namespace zeph
