#pragma once
// Picture-shaped windows: a window cut to the outline of its background
// picture, every pixel of the transparent colour cut away.
#include <QImage>
#include <QRegion>
#include <cstdint>

#include "common/picture_region.h"

class QWidget;

namespace zeph {

// The outline of a picture as a window's region: built from the picture's
// pixels, then given to a window as its mask.
class ShapedWindowRegion {
public:
    // The region built by ScanPicture, in the picture's pixels with its
    // top-left pixel at (0, 0).
    QRegion hndRegion;

    // Builds hndRegion from the picture's pixels that are not of `TransColor`
    // (red + 256*green + 65536*blue; kTransparentFromPicture takes the colour
    // of the bottom-left pixel, and the variable receives the colour used).
    // A null picture gives an empty region.
    void ScanPicture(const QImage& picture, std::int32_t& TransColor);
    void ScanPicture(const QImage& picture);

    // Cuts the window to the region. The mask lies in the window's own
    // coordinates, so the picture's top-left pixel is the top-left of the
    // window's inside whatever its frame. An empty region leaves the window
    // whole rather than making it vanish.
    void ApplyRgn(QWidget* window) const;
};

// Gives the window the picture as its background and cuts it to the picture's
// outline. `transColor` as for ShapedWindowRegion::ScanPicture.
void ShapeFormFromPicture(QWidget* window, const QImage& picture,
                          std::int32_t transColor = kTransparentFromPicture);

// ShapeFormFromPicture in two steps, so that a shape made once can be given
// to any number of windows: the picture's outline, kept with the picture,
// then both given to a window.
struct PictureShape {
    QRegion region;
    QImage picture;
};
PictureShape ShapeOfPicture(const QImage& picture, std::int32_t transColor = kTransparentFromPicture);
void ApplyPictureShape(QWidget* window, const PictureShape& shape);

}  // namespace zeph
