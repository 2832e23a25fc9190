#pragma once
// The outlines of the box designer's picture-shaped windows (project,
// configuration, passive filter, active filter, room). Each window's picture
// is drawn for the size the window really takes, its languages' texts
// included, and the window is cut to it by the picture-region service; the
// window is cut again whenever its size changes, the outline of a size it
// had before taken from those kept.
#include <QColor>
#include <QImage>
#include <QSize>
#include <cstdint>
#include <functional>

#include "common/picture_region.h"

class QPainter;
class QWidget;

namespace zeph {

// Radii of the outline's rounded corners, in pixels.
struct OutlineCorners {
    int topLeft = 0;
    int topRight = 0;
    int bottomRight = 0;
    int bottomLeft = 0;
};

// Colours of an outline picture.
struct OutlineColours {
    QColor face;     // inside the outline
    QColor edge;     // the one-pixel line along the outline
    QColor cutAway;  // outside the outline: the picture's transparent colour
};

// The edge of every outline, and the colour the pictures cut away unless a
// window names another.
inline const QColor kOutlineEdge(92, 98, 110);
inline const QColor kOutlineCutAway(255, 0, 255);

// A window's background picture: `face` inside a rectangle of `size` with
// rounded corners, `edge` along its outline, `cutAway` in the corners.
QImage DrawOutlinePicture(const QSize& size, const OutlineCorners& corners, const OutlineColours& colours);

// Cuts `window` to the outline of the picture `draw` makes at the window's
// size, with the transparent colour `transColor` (kTransparentFromPicture:
// the picture's bottom-left pixel), and keeps it so: again whenever the
// window's size changes, and when the window goes into a frame of the main
// window's document area, whose frame is then cut alike so that nothing of
// it shows or takes clicks outside the outline.
void KeepShapedToPicture(QWidget* window, std::function<QImage(const QSize&)> draw, std::int32_t transColor);

// KeepShapedToPicture with DrawOutlinePicture's picture. The outline of each
// size and look is drawn and scanned once: a window of the same size (the
// same window opened again, in the same language) takes the kept one.
void KeepShapedToOutline(QWidget* window, const OutlineCorners& corners, const OutlineColours& colours,
                         std::int32_t transColor);

// Redraws the edge along the window's outline, over what the window painted
// near its border (caption bar, coloured strips). Nothing for a window that
// is not cut.
void PaintOutlineEdge(QPainter& p, const QWidget* window, const QColor& edge);

}  // namespace zeph
