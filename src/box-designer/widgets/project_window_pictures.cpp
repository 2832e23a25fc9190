/*
 * Draws the project window's pictures. A focus frame overlay spans the window and repaints only
 * the old and new frame areas. A box picture draws one of four box types as a cut through wood
 * walls, with drivers and ports. Three painting functions draw the image buttons' pictures into a
 * rectangle they are given. The two widgets repaint only when their value changes.
 */
#include "box-designer/widgets/project_window_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegion>

namespace zeph {

FocusFrameOverlay::FocusFrameOverlay(QWidget* parent) : QWidget(parent) {
    // Mouse events pass through to the controls under the overlay, and with no system background
    // its empty areas show those controls.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void FocusFrameOverlay::SetFrame(const QRect& r, const QColor& c) {
    // An unchanged frame and colour cause no repaint.
    if (r == rect_ && c == colour_) return;
    // Only where the frame was and where it goes: the overlay spans the
    // window, and a repaint of all of it would repaint every control.
    QRegion dirty;
    // A null rectangle adds nothing, so hiding the frame or showing it for the first time repaints
    // only one area.
    if (!rect_.isNull()) dirty += rect_;
    if (!r.isNull()) dirty += r;
    rect_ = r;
    colour_ = c;
    update(dirty);
}

void FocusFrameOverlay::paintEvent(QPaintEvent*) {
    if (rect_.isNull()) return;
    QPainter p(this);
    p.setPen(QPen(colour_, 2));
    // The two-pixel pen is centred on the path, so the one-pixel inset keeps the stroke inside
    // rect_, the area SetFrame marked for repainting.
    p.drawRect(rect_.adjusted(1, 1, -1, -1));
}

void SystemPicture::SetType(int type) {
    // Repaints only when the type changes.
    if (type == type_) return;
    type_ = type;
    update();
}

void SystemPicture::paintEvent(QPaintEvent*) {
    // The starting value, -1, draws nothing, and so does any type other than 0 to 3, through the
    // switch's default.
    if (type_ < 0) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Leaves a 6-pixel margin on every side.
    const QRectF area = QRectF(rect()).adjusted(6, 6, -6, -6);
    const QColor wood(196, 150, 98), inside(250, 246, 236), fill(214, 226, 238);
    const double wall = 6;
    // Each box is a wood rectangle with its inside inset by the wall thickness, painted in the
    // fill colour when filled is true and in the inside colour otherwise.
    auto box = [&](const QRectF& r, bool filled) {
        p.setPen(Qt::NoPen);
        p.setBrush(wood);
        p.drawRect(r);
        p.setBrush(filled ? fill : inside);
        p.drawRect(r.adjusted(wall, wall, -wall, -wall));
    };
    // Facing right at x 20 and yMid 50, the cone runs from (20,33) and (20,67) at the wall to
    // (32,44) and (32,56), and the dark block covers x 32 to 38, y 43 to 57. Facing left, the
    // block starts 6 pixels left of the narrow end, so on either side it lies beyond the cone.
    auto driver = [&](double x, double yMid, bool facingLeft) {
        // A cone in a wall at x, facing left or right.
        const double h = 34, d = 12;
        QPainterPath cone;
        const double dir = facingLeft ? -1 : 1;
        cone.moveTo(x, yMid - h / 2);
        cone.lineTo(x + dir * d, yMid - 6);
        cone.lineTo(x + dir * d, yMid + 6);
        cone.lineTo(x, yMid + h / 2);
        cone.closeSubpath();
        p.setPen(QPen(Qt::black, 1.2));
        p.setBrush(QColor(70, 70, 70));
        p.drawPath(cone);
        p.setBrush(QColor(40, 40, 40));
        p.drawRect(QRectF(x + dir * d + (facingLeft ? -6 : 0), yMid - 7, 6, 14));
    };
    auto port = [&](double x, double y, double length, bool vertical) {
        p.setPen(QPen(QColor(40, 40, 40), 1.5));
        if (vertical) {
            p.drawLine(QPointF(x - 5, y), QPointF(x - 5, y + length));
            p.drawLine(QPointF(x + 5, y), QPointF(x + 5, y + length));
            p.setPen(Qt::NoPen);
            p.setBrush(inside);
            p.drawRect(QRectF(x - 4, y - 1, 8, wall + 2));
        } else {
            p.drawLine(QPointF(x, y - 5), QPointF(x + length, y - 5));
            p.drawLine(QPointF(x, y + 5), QPointF(x + length, y + 5));
            p.setPen(Qt::NoPen);
            p.setBrush(inside);
            p.drawRect(QRectF(x - 1, y - 4, wall + 2, 8));
        }
    };
    const double w = area.width(), h = area.height();
    const double cx = area.center().x();
    switch (type_) {
        case 0: {
            // Type 0 is a closed box 80% of the width and half the height, with its driver in the
            // left wall.
            const QRectF r(area.left() + w * 0.1, area.top() + h * 0.25, w * 0.8, h * 0.5);
            box(r, false);
            driver(r.left() + wall, r.center().y(), false);
            break;
        }
        case 1: {
            // Type 1 is a taller box whose driver is raised by a tenth of the height. Its port
            // leaves the left wall 12% of the height above the bottom and reaches 30% of the width
            // inwards.
            const QRectF r(area.left() + w * 0.1, area.top() + h * 0.2, w * 0.8, h * 0.6);
            box(r, false);
            driver(r.left() + wall, r.center().y() - h * 0.1, false);
            port(r.left(), r.bottom() - h * 0.12, w * 0.3, false);
            break;
        }
        case 2:
        case 3: {
            // Two chambers one above the other; the driver in the
            // dividing wall.
            const QRectF top(area.left() + w * 0.15, area.top() + h * 0.05, w * 0.7, h * 0.45);
            // The bottom chamber starts one wall thickness above the top chamber's bottom edge, so
            // the two share a single wall; only type 2 paints the bottom chamber's inside in the
            // fill colour.
            const QRectF bottom(top.left(), top.bottom() - wall, top.width(), h * 0.45);
            box(top, false);
            box(bottom, type_ == 2);
            p.setPen(Qt::NoPen);
            p.setBrush(wood);
            // Paints the strip both chambers share in wood, as the dividing wall.
            p.drawRect(QRectF(top.left(), top.bottom() - wall, top.width(), wall));
            // This is halfway through the dividing wall; the cone rises 12 pixels from there and
            // is 34 pixels wide at its base.
            const double y = top.bottom() - wall / 2;
            // A driver lying in the dividing wall, radiating upwards.
            QPainterPath cone;
            cone.moveTo(cx - 17, y);
            cone.lineTo(cx - 6, y - 12);
            cone.lineTo(cx + 6, y - 12);
            cone.lineTo(cx + 17, y);
            cone.closeSubpath();
            p.setPen(QPen(Qt::black, 1.2));
            p.setBrush(QColor(70, 70, 70));
            p.drawPath(cone);
            // Each port runs 18% of the height. The top port runs down from the top edge, three
            // quarters of the way across; type 3's second port ends at the bottom edge, a quarter
            // of the way across.
            port(top.left() + top.width() * 0.75, top.top(), h * 0.18, true);
            if (type_ == 3) port(bottom.left() + bottom.width() * 0.25, bottom.bottom() - h * 0.18, h * 0.18, true);
            break;
        }
        default:
            break;
    }
}

void PaintPlus(QPainter& p, const QRect& r, bool plus) {
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(QColor(250, 250, 250));
    p.drawRect(r);
    p.setPen(QPen(Qt::black, 1.4));
    const QPointF c = QRectF(r).center();
    // The bar's half-length is 30% of the width, so a 20-pixel square gives bars 12 pixels long;
    // without plus, only the horizontal bar is drawn.
    const double a = r.width() * 0.3;
    p.drawLine(QPointF(c.x() - a, c.y()), QPointF(c.x() + a, c.y()));
    if (plus) p.drawLine(QPointF(c.x(), c.y() - a), QPointF(c.x(), c.y() + a));
}

void PaintOk(QPainter& p, const QRect& r, bool red) {
    // The fill is red or blue with an outline 30% darker. The white tick runs from the left middle
    // down to 40% across the bottom, then up to the top right of the inset area.
    const QColor colour = red ? QColor(210, 40, 40) : QColor(30, 110, 200);
    p.setPen(QPen(colour.darker(130), 1));
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(r).adjusted(1, 1, -1, -1), 4, 4);
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QRectF a = QRectF(r).adjusted(5, 4, -5, -4);
    QPainterPath tick;
    tick.moveTo(a.left(), a.center().y());
    tick.lineTo(a.left() + a.width() * 0.4, a.bottom());
    tick.lineTo(a.right(), a.top());
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
}

void PaintVent(QPainter& p, const QRect& r) {
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(232, 240, 250));
    p.drawRect(r);
    const QRectF a = QRectF(r).adjusted(3, 4, -3, -4);
    p.setPen(QPen(QColor(20, 90, 170), 1.5));
    p.drawLine(a.topLeft(), a.bottomLeft());
    p.drawLine(a.topRight(), a.bottomRight());
    // drawArc takes angles in sixteenths of a degree, so 0 to 180*16 is the upper half of a
    // 4-pixel-high ellipse centred on the inset area's top edge, joining the tops of the two side
    // lines.
    p.drawArc(QRectF(a.left(), a.top() - 2, a.width(), 4), 0, 180 * 16);
}

}  // namespace zeph
