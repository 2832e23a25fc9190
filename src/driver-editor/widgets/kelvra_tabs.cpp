/*
 * Draws and wires the tabs of the input panel. Each tab image paints a slanted tab, white when up
 * and grey otherwise, and a click passes its index to the callback it was built with; the label on
 * a tab does the same. A tab panel frames its page and asks its tab_ callback for the image of its
 * own index, so that it can paint out the frame's top edge under that tab and join page and tab.
 * Which tab is up is set from outside through SetUp.
 */
#include "driver-editor/widgets/kelvra_tabs.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "driver-editor/state/kelvra_layout.h"
#include "driver-editor/widgets/kelvra_main_form_look.h"

namespace zeph {
using namespace kelvra_look;

// ---- Tab image ------------------------------------------------------------------

KelvraTabImage::KelvraTabImage(int index, std::function<void(int)> onClick, QWidget* parent)
    : QWidget(parent), index_(index), onClick_(std::move(onClick)) {
    setObjectName(QString("imgTab%1").arg(index));
    setCursor(Qt::PointingHandCursor);
}

void KelvraTabImage::SetUp(bool up) {
    up_ = up;
    // update() only schedules a repaint, so the new fill colour shows on the next paint.
    update();
}

void KelvraTabImage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The left, top and right edges are inset half a pixel so the 1-pixel frame lands on pixel
    // centres; the bottom is pushed one pixel out instead, so the fill runs to the widget's foot.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, 1);
    path.moveTo(r.bottomLeft());
    path.lineTo(r.left() + kTabSlant, r.top() + 2);
    // Each side leans in by kTabSlant and curves into the top: on a 100-pixel-wide tab the
    // straight top runs from x = 14.5 to 85.5.
    path.quadTo(r.left() + kTabSlant + 2, r.top(), r.left() + kTabSlant + 6, r.top());
    path.lineTo(r.right() - kTabSlant - 6, r.top());
    path.quadTo(r.right() - kTabSlant - 2, r.top(), r.right() - kTabSlant, r.top() + 2);
    // The path is never closed, so the pen draws no line along the foot, which stays open onto the
    // page, while the brush still fills the whole shape.
    path.lineTo(r.bottomRight());
    p.setPen(kFrame);
    p.setBrush(up_ ? QColor(255, 255, 255) : QColor(205, 210, 212));
    p.drawPath(path);
}

void KelvraTabImage::mousePressEvent(QMouseEvent*) {
    // A tab built without a callback ignores clicks.
    if (onClick_) onClick_(index_);
}

// ---- Tab page -------------------------------------------------------------------

KelvraTabPanel::KelvraTabPanel(int index, std::function<const KelvraTabImage*(int)> tab, QWidget* parent)
    : QWidget(parent), index_(index), tab_(std::move(tab)) {
    setObjectName(QString("picTabPanel%1").arg(index));
    SetBack(this, Qt::white);
    auto* l = new QVBoxLayout(this);
    // The 2-pixel margins keep the page clear of the 1-pixel frame drawn in paintEvent.
    l->setContentsMargins(2, 2, 2, 2);
}

void KelvraTabPanel::SetPage(QWidget* page) {
    // The cast holds only because the constructor installed a QVBoxLayout.
    auto* l = static_cast<QVBoxLayout*>(layout());
    while (QLayoutItem* item = l->takeAt(0)) {
        // The old page is hidden, not deleted: deleting the item frees only the layout entry, and
        // the page stays a child of this panel.
        if (item->widget()) item->widget()->hide();
        delete item;
    }
    if (page) {
        page->setParent(this);
        l->addWidget(page);
        page->show();
    }
}

void KelvraTabPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(kFrame);
    p.drawRect(0, 0, width() - 1, height() - 1);
    // With no image for this index, only the frame is drawn.
    const KelvraTabImage* tab = tab_(index_);
    if (!tab) return;
    // TabFrameGap works in twips, so positions go in as twips and the gap comes back out through
    // Px; the white line then covers the frame's top edge between X1 and X2.
    const FrameGap gap = TabFrameGap(Twips(tab->x()), Twips(tab->width()), Twips(x()), kTwipsPerPixel);
    p.setPen(Qt::white);
    p.drawLine(Px(gap.X1), 0, Px(gap.X2), 0);
}

// ---- Tab label ------------------------------------------------------------------

KelvraTabLabelWidget::KelvraTabLabelWidget(int index, std::function<void(int)> onClick, QWidget* parent)
    : QLabel(parent), index_(index), onClick_(std::move(onClick)) {
    setObjectName(QString("lblTab%1").arg(index));
    setAlignment(Qt::AlignCenter);
    // A translucent background lets the painted tab show through behind the bold text.
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::PointingHandCursor);
    QFont f = font();
    f.setBold(true);
    setFont(f);
}

void KelvraTabLabelWidget::mousePressEvent(QMouseEvent*) {
    if (onClick_) onClick_(index_);
}

}  // namespace zeph
