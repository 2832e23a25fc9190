/*
 * Draws the tool box's icons in code, puts each one on a pressable image button, and paints the
 * grip bar whose click closes the read-out panel. DrawToolIcon sizes every shape as a fraction of
 * the target rectangle's width and height, so one drawing fits any button size. ToolImageButton
 * passes that drawing to ImageButton as a paint callback, along with a press-flag pair shared by
 * all the tool box's images. PanelBar forwards a left click to the callback it was built with.
 */
#include "graph/widget/graph_tool_box.h"

#include <QMouseEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <utility>

namespace zeph {

namespace {

// The small pictures of the tool box, drawn to fit `r`.
void DrawToolIcon(QPainter& p, ToolImage image, const QRectF& r) {
    p.setRenderHint(QPainter::Antialiasing, true);
    const QColor ink(70, 70, 70);
    const double w = r.width(), h = r.height();
    switch (image) {
        case ToolImage::Refresh: {
            // A circular arrow: the history starts afresh.
            QPen pen(QColor(30, 120, 60), std::max(1.5, w / 8));
            pen.setCapStyle(Qt::RoundCap);
            p.setPen(pen);
            const QRectF ring = r.adjusted(w * 0.2, h * 0.2, -w * 0.2, -h * 0.2);
            // Qt angles are in sixteenths of a degree and run counter-clockwise from three
            // o'clock, so the arc starts at 60 degrees and sweeps 280, leaving a 20-degree gap at
            // the upper right.
            p.drawArc(ring, 60 * 16, 280 * 16);
            // This is the arc's start point at 60 degrees. The sine term is subtracted because
            // screen y grows downward, so the arrow head lands on the arc's upper end.
            const QPointF tip(ring.center().x() + ring.width() / 2 * std::cos(60 * M_PI / 180),
                              ring.center().y() - ring.height() / 2 * std::sin(60 * M_PI / 180));
            QPainterPath head;
            head.moveTo(tip + QPointF(-w * 0.28, -h * 0.06));
            head.lineTo(tip + QPointF(w * 0.06, h * 0.04));
            head.lineTo(tip + QPointF(-w * 0.12, h * 0.26));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(30, 120, 60));
            p.drawPath(head);
            break;
        }
        case ToolImage::Properties: {
            // Three sliders: the graph's settings.
            p.setPen(QPen(ink, std::max(1.0, w / 14)));
            // Each slider's knob sits at its own fraction of the width, so the three sliders look
            // set to different values.
            const double knobs[3] = {0.3, 0.65, 0.45};
            for (int i = 0; i < 3; ++i) {
                // The sliders sit at 25, 50 and 75 percent of the height.
                const double y = r.top() + h * (0.25 + 0.25 * i);
                p.drawLine(QPointF(r.left() + w * 0.12, y), QPointF(r.right() - w * 0.12, y));
                p.setBrush(QColor(60, 110, 200));
                p.drawEllipse(QPointF(r.left() + w * knobs[i], y), w * 0.1, w * 0.1);
            }
            break;
        }
        case ToolImage::Cursor: {
            // A dotted vertical line with a marker: the cursor.
            QPen pen(QColor(220, 0, 0), std::max(1.0, w / 9));
            pen.setStyle(Qt::DotLine);
            p.setPen(pen);
            p.drawLine(QPointF(r.center().x(), r.top() + h * 0.3), QPointF(r.center().x(), r.bottom() - h * 0.05));
            QPainterPath marker;
            marker.moveTo(r.center().x() - w * 0.35, r.top() + h * 0.05);
            marker.lineTo(r.center().x() + w * 0.35, r.top() + h * 0.05);
            marker.lineTo(r.center().x(), r.top() + h * 0.32);
            marker.closeSubpath();
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(220, 0, 0));
            p.drawPath(marker);
            break;
        }
        case ToolImage::Menu: {
            // Three bars: the menu.
            p.setPen(Qt::NoPen);
            p.setBrush(ink);
            for (int i = 0; i < 3; ++i)
                p.drawRoundedRect(QRectF(r.left() + w * 0.15, r.top() + h * (0.2 + 0.25 * i), w * 0.7, h * 0.12), 1, 1);
            break;
        }
    }
}

}  // namespace

ToolImageButton::ToolImageButton(ToolImage image, std::function<void()> click, PressFlags& flags, QWidget* parent)
    : ImageButton(
          parent, [image](QPainter& p, const QRect& r) { DrawToolIcon(p, image, QRectF(r)); }, std::move(click),
          {PressLook::MovesButton, &flags, false, true}),
      image_(image) {}

PanelBar::PanelBar(std::function<void()> onClick, QWidget* parent) : QWidget(parent), onClick_(std::move(onClick)) {
    setCursor(Qt::PointingHandCursor);
}

void PanelBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient fill(0, 0, 0, height());
    fill.setColorAt(0, QColor(236, 236, 236));
    fill.setColorAt(1, QColor(200, 200, 200));
    p.fillRect(rect(), fill);
    p.setPen(QColor(160, 160, 160));
    p.drawLine(0, 0, width(), 0);
    // The grip: an upward chevron in the middle of the bar.
    const double gw = kPanelGripWidth / 15.0, gh = kPanelGripHeight / 15.0;
    const QPointF c(width() / 2.0, height() / 2.0);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(90, 90, 90), 1.5));
    p.drawLine(QPointF(c.x() - gw / 2, c.y() + gh / 2), QPointF(c.x(), c.y() - gh / 2));
    p.drawLine(QPointF(c.x(), c.y() - gh / 2), QPointF(c.x() + gw / 2, c.y() + gh / 2));
}

void PanelBar::mousePressEvent(QMouseEvent* event) {
    // Every press is accepted, so none passes to the widget under the bar. Only a left press runs
    // the callback, and an empty callback is skipped.
    event->accept();
    if (event->button() == Qt::LeftButton && onClick_) onClick_();
}

}  // namespace zeph
