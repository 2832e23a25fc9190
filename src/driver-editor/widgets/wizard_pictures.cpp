/*
 * Paints the wizard's arrow and lock pictures into transparent square pixmaps with antialiasing.
 * Every position is a fraction of `size`, so the pictures scale with it. Each call draws a new
 * pixmap. The enabled and greyed states change only colours, while the arrow's direction and the
 * lock's picture change the shape.
 */
#include "driver-editor/widgets/wizard_pictures.h"
#include "platform/bgr_colour.h"
#include "shared-windows/state/program_colours.h"

#include <QPainter>
#include <QPainterPath>

namespace zeph {

QPixmap ArrowPicture(bool forward, bool enabled, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Yellow from the program's BGR colour when usable, flat grey otherwise.
    const QColor fill = enabled ? FromBgr(kDriverEditorYellow) : QColor(190, 190, 190);
    const QColor edge = enabled ? QColor(150, 110, 0) : QColor(130, 130, 130);
    p.setPen(QPen(edge, 1.5));
    p.setBrush(fill);
    // The 1.5-pixel inset keeps the 1.5-pixel pen inside the pixmap.
    p.drawEllipse(QRectF(1.5, 1.5, size - 3, size - 3));
    QPainterPath head;
    // m is the centre and a the half-height of the head: size 28 gives m = 14 and a ≈ 6.16, so a
    // forward head spans x ≈ 9.7 to 20.2.
    const double m = size / 2.0, a = size * 0.22;
    if (forward) {
        head.moveTo(m - a * 0.7, m - a);
        head.lineTo(m + a, m);
        head.lineTo(m - a * 0.7, m + a);
    } else {
        // The back arrow mirrors the forward one around m.
        head.moveTo(m + a * 0.7, m - a);
        head.lineTo(m - a, m);
        head.lineTo(m + a * 0.7, m + a);
    }
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(enabled ? QColor(60, 60, 60) : QColor(240, 240, 240));
    p.drawPath(head);
    return pixmap;
}

QPixmap LockPicturePixmap(LockPicture picture, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const bool greyed = picture == LockPicture::Greyed;
    const QColor body = greyed ? QColor(200, 200, 200) : QColor(200, 150, 30);
    const QColor line = greyed ? QColor(150, 150, 150) : QColor(90, 60, 10);
    const double w = size, bodyTop = w * 0.45;
    // Shackle: closed over the body when locked, swung open otherwise.
    p.setPen(QPen(line, w * 0.1, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Locked puts the 0.44 w arc's centre over the body's middle (0.28 + 0.22 = 0.5); any other
    // picture, Greyed included, starts it at the middle so it hangs off to the right.
    const double sx = picture == LockPicture::Locked ? w * 0.28 : w * 0.5;
    QRectF arc(sx, w * 0.1, w * 0.44, w * 0.6);
    // The upper half of the ellipse; Qt angles are in sixteenths of a degree.
    p.drawArc(arc, 0, 180 * 16);
    p.drawLine(QPointF(arc.right(), arc.center().y()), QPointF(arc.right(), bodyTop));
    if (picture == LockPicture::Locked)
        p.drawLine(QPointF(arc.left(), arc.center().y()), QPointF(arc.left(), bodyTop));
    p.setPen(QPen(line, 1.2));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(w * 0.15, bodyTop, w * 0.7, w * 0.5), 2, 2);
    p.setBrush(line);
    // The keyhole, a dot in the line colour, sits 0.22 w below the body's top.
    p.drawEllipse(QPointF(w * 0.5, bodyTop + w * 0.22), w * 0.06, w * 0.06);
    return pixmap;
}

}  // namespace zeph
