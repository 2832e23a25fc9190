/*
 * Builds and runs the frmInput pop-up: a frameless modal window with two caption and box pairs and
 * an Ok button, placed from twip places. Ok is its only way out, since reject does nothing.
 * ShowInputForm calls Prepare, then exec, then Collect. Prepare hides the second pair for a single
 * value, fills captions and boxes, widens the window to fit, and places and colours it after the
 * given widgets. The event filter on both boxes selects their text on focus and sends the keys of
 * numeric boxes through NumberBoxKey.
 */
#include "driver-editor/widgets/value_popup_dialog.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>

#include "common/numbers.h"
#include "driver-editor/state/driver_dialog_layout.h"
#include "platform/control_place_rect.h"
#include "platform/number_box.h"

namespace zeph {

namespace {

namespace places = driver_dialog_places::value_popup;

// Twips of the window's design to pixels of this screen.
int Px(const QWidget* w, int twips) { return ScreenPixelsOfTwips(w, twips); }

}  // namespace

ValuePopupDialog::ValuePopupDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName("frmInput");
    setModal(true);
    // Both pairs are always built; Prepare hides the second when there is only one value.
    for (int i = 0; i < 2; ++i) {
        captions_[i] = new QLabel(this);
        captions_[i]->setObjectName(QString("LblSigla%1").arg(i));
        captions_[i]->setGeometry(ScreenRectOfTwips(this, places::kCaptions[static_cast<std::size_t>(i)]));
        boxes_[i] = new QLineEdit(this);
        boxes_[i]->setObjectName(QString("txtValue%1").arg(i));
        boxes_[i]->setGeometry(ScreenRectOfTwips(this, places::kBoxes[static_cast<std::size_t>(i)]));
        boxes_[i]->installEventFilter(this);
    }
    ok_ = new QPushButton("Ok", this);
    ok_->setObjectName("cmdOk");
    ok_->setDefault(true);
    // Enter in either box presses Ok, which ends the dialog as Accepted.
    ok_->setAutoDefault(true);
    ok_->setGeometry(ScreenRectOfTwips(this, places::kOkButton));
    connect(ok_, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    // This is the size for two values; Prepare shrinks or widens it.
    setFixedSize(Px(this, places::kWidth), Px(this, places::kHeight));
}

bool ValuePopupDialog::eventFilter(QObject* watched, QEvent* event) {
    for (int i = 0; i < 2; ++i) {
        QLineEdit* box = boxes_[i];
        // Only the two boxes' events are handled here; everything else goes to the base filter.
        if (watched != box) continue;
        // The selection is deferred by a zero-delay timer, so it runs after the box has handled
        // the focus event itself; the event still passes on.
        if (event->type() == QEvent::FocusIn) QTimer::singleShot(0, box, [box] { box->selectAll(); });
        if (event->type() == QEvent::KeyPress && numeric_[i]) {
            // No sign is allowed. NumberBoxKey's result decides whether the key is stopped, while
            // text boxes take every key.
            return NumberBoxKey(box, static_cast<QKeyEvent*>(event), SignRule::None);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ValuePopupDialog::Prepare(QWidget* beside, const std::string& caption1, const std::string& caption2,
                               const PopupValue& value1, const PopupValue* value2, QWidget* source) {
    const bool two = value2 != nullptr;
    captions_[1]->setVisible(two);
    boxes_[1]->setVisible(two);
    if (!two) {
        // One value: Ok moves up to kSingleValueOkTop and the window ends kBottomMargin below Ok.
        ok_->move(ok_->x(), Px(this, places::kSingleValueOkTop));
        setFixedSize(width(), ok_->y() + ok_->height() + Px(this, places::kBottomMargin));
    }
    captions_[0]->setText(QString::fromStdString(caption1));
    // caption2 is set even when its label is hidden.
    captions_[1]->setText(QString::fromStdString(caption2));
    auto show = [](QLineEdit* box, const PopupValue& v) {
        QString text = QString::fromStdString(v.text);
        // A leading star marks the value read-only: "*12.5" shows as "12.5" in a disabled box.
        const bool readOnly = text.startsWith('*');
        if (readOnly) text.remove(0, 1);
        box->setEnabled(!readOnly);
        box->setText(text);
        // The caret goes to 0 so a long value shows its start.
        box->setCursorPosition(0);
    };
    // A caption longer than its place's room (the Italian ones) widens it,
    // leaving a few pixels to spare for faces wider than this one; the boxes
    // move right and the window grows with it.
    constexpr int kCaptionSpare = 4;
    int longer = 0;
    for (int i = 0; i < (two ? 2 : 1); ++i) {
        QLabel* caption = captions_[i];
        // This is the largest shortfall over the visible captions: text 90 pixels wide in an
        // 80-pixel label needs 90 + 4 − 80 = 14 more.
        longer = std::max(longer, caption->fontMetrics().horizontalAdvance(caption->text()) + kCaptionSpare -
                                      caption->width());
    }
    if (longer > 0) {
        // Both pairs move, hidden or not, so they stay aligned. Ok moves half the growth to keep
        // its place relative to the window's centre.
        for (QLabel* caption : captions_) caption->resize(caption->width() + longer, caption->height());
        for (QLineEdit* box : boxes_) box->move(box->x() + longer, box->y());
        ok_->move(ok_->x() + longer / 2, ok_->y());
        setFixedSize(width() + longer, height());
    }
    numeric_[0] = !value1.isText;
    // With a single value the second box is not numeric.
    numeric_[1] = value2 && !value2->isText;
    show(boxes_[0], value1);
    if (two) show(boxes_[1], *value2);
    // A value longer than the box's place widens the boxes and the window,
    // so that the whole value shows; so does the longest number a box takes,
    // which must show whole with a few pixels to spare in any face.
    constexpr int kNumberSpare = 3;
    int wider = 0;
    for (int i = 0; i < (two ? 2 : 1); ++i) {
        QLineEdit* box = boxes_[i];
        // The frame and the box's inner margins take about a character more.
        const int needed = box->fontMetrics().horizontalAdvance(box->text()) + box->fontMetrics().averageCharWidth() + 8;
        wider = std::max(wider, needed - box->width());
        if (numeric_[i]) {
            const QMargins margins = box->textMargins();
            // The room for text inside the frame, less the text margins and 4 pixels more.
            const int textRoom = box->contentsRect().width() - margins.left() - margins.right() - 4;
            const int longest =
                box->fontMetrics().horizontalAdvance(QString(NumberBoxCharacters(box), QLatin1Char('8')));
            wider = std::max(wider, longest + kNumberSpare - textRoom);
        }
    }
    if (wider > 0) {
        // Both boxes grow by the same amount so they stay equal in width.
        for (QLineEdit* box : boxes_) box->resize(box->width() + wider, box->height());
        ok_->move(ok_->x() + wider / 2, ok_->y());
        setFixedSize(width() + wider, height());
    }
    if (beside) {
        const QPoint topLeft = beside->mapToGlobal(QPoint(0, 0));
        // Global coordinates, because the pop-up is a top-level window.
        move(topLeft.x() + beside->width(), topLeft.y());
    }
    if (source) {
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, source->palette().color(QPalette::Window));
        palette.setColor(QPalette::WindowText, source->palette().color(QPalette::WindowText));
        setPalette(palette);
        QPalette button = ok_->palette();
        // Ok's button colour follows the window colour taken from source.
        button.setColor(QPalette::Button, palette.color(QPalette::Window));
        ok_->setPalette(button);
        for (QLabel* caption : captions_) {
            QPalette p = caption->palette();
            // Each caption gets the source's text colour on its own palette as well.
            p.setColor(QPalette::WindowText, palette.color(QPalette::WindowText));
            caption->setPalette(p);
        }
    }
}

void ValuePopupDialog::Collect(PopupValue& value1, PopupValue* value2) const {
    auto read = [](const QLineEdit* box, PopupValue& v) {
        // A number shown rounded and left as shown comes back whole.
        const TextBoxState shown{
            .Text = box->text().toStdString(), .Written = true, .WrittenNumber = v.number, .WrittenText = v.text};
        // A read-only value comes back without its star, as the box shows it.
        v.text = shown.Text;
        // Text values get 0 as their number.
        v.number = v.isText ? 0.0f : BoxNumber(shown);
    };
    read(boxes_[0], value1);
    if (value2) read(boxes_[1], *value2);
}

void ValuePopupDialog::ShowInputForm(QWidget* beside, const std::string& caption1, const std::string& caption2,
                                     PopupValue& value1, PopupValue* value2, QWidget* source) {
    // The pop-up is parented to beside's window, so it is modal over it; without beside it has no
    // parent and no placement.
    ValuePopupDialog popup(beside ? beside->window() : nullptr);
    popup.Prepare(beside, caption1, caption2, value1, value2, source);
    popup.exec();
    // Collect runs whatever exec returns, since Ok is the only exit.
    popup.Collect(value1, value2);
}

}  // namespace zeph
