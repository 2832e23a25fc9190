#include "platform/shaped_window.h"

#include <QPalette>
#include <QPixmap>
#include <QWidget>
#include <cstring>
#include <vector>

namespace zeph {

void ShapedWindowRegion::ScanPicture(const QImage& picture, std::int32_t& TransColor) {
    hndRegion = QRegion();
    if (picture.isNull()) return;
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    const int width = rgb.width();
    const int height = rgb.height();
    const auto colourOf = [](QRgb p) { return qRed(p) + 256 * qGreen(p) + 65536 * qBlue(p); };
    if (TransColor == kTransparentFromPicture) TransColor = colourOf(rgb.pixel(0, height - 1));
    // The picture is read a row at a time; a row of the same pixels as the
    // one above has the same runs.
    std::vector<std::int32_t> colours(static_cast<std::size_t>(width));
    std::vector<RegionRect> runs;
    const uchar* previous = nullptr;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * sizeof(QRgb);
    // The runs come row by row from the top and from the left within a row,
    // one pixel high and never overlapping. Rows with the same runs one
    // below the other make one band of taller rectangles, as the region
    // would hold them had it been built by uniting the rows: the region is
    // then equal to any other region of the same pixels.
    std::vector<QRect> rects;
    std::size_t bandStart = 0;  // first rectangle of the last band
    for (int y = 0; y < height; ++y) {
        const uchar* line = rgb.constScanLine(y);
        if (previous && std::memcmp(line, previous, rowBytes) == 0) {
            for (RegionRect& run : runs) {
                run.top = y;
                run.bottom = y + 1;
            }
        } else {
            const auto* pixels = reinterpret_cast<const QRgb*>(line);
            for (int x = 0; x < width; ++x) colours[static_cast<std::size_t>(x)] = colourOf(pixels[x]);
            runs.clear();
            AppendRowRuns(colours.data(), width, y, TransColor, runs);
        }
        previous = line;
        if (runs.empty()) continue;
        const std::size_t bandSize = rects.size() - bandStart;
        bool extends = bandSize == runs.size() && bandSize > 0 && rects[bandStart].bottom() + 1 == y;
        for (std::size_t k = 0; extends && k < bandSize; ++k)
            extends = rects[bandStart + k].left() == runs[k].left && rects[bandStart + k].right() + 1 == runs[k].right;
        if (extends) {
            for (std::size_t k = 0; k < bandSize; ++k) rects[bandStart + k].setBottom(y);
        } else {
            bandStart = rects.size();
            for (const RegionRect& run : runs)
                rects.emplace_back(QPoint(run.left, run.top), QPoint(run.right - 1, run.bottom - 1));
        }
    }
    if (!rects.empty()) hndRegion.setRects(rects.data(), static_cast<int>(rects.size()));
}

void ShapedWindowRegion::ScanPicture(const QImage& picture) {
    std::int32_t transColor = kTransparentFromPicture;
    ScanPicture(picture, transColor);
}

void ShapedWindowRegion::ApplyRgn(QWidget* window) const {
    if (!window) return;
    if (hndRegion.isEmpty()) {
        window->clearMask();
        return;
    }
    window->setMask(hndRegion);
}

PictureShape ShapeOfPicture(const QImage& picture, std::int32_t transColor) {
    PictureShape shape;
    ShapedWindowRegion region;
    region.ScanPicture(picture, transColor);
    shape.region = region.hndRegion;
    shape.picture = picture;
    return shape;
}

void ApplyPictureShape(QWidget* window, const PictureShape& shape) {
    if (!window) return;
    if (!shape.picture.isNull()) {
        QPalette palette = window->palette();
        palette.setBrush(QPalette::Window, QBrush(QPixmap::fromImage(shape.picture)));
        window->setPalette(palette);
        window->setAutoFillBackground(true);
    }
    ShapedWindowRegion region;
    region.hndRegion = shape.region;
    region.ApplyRgn(window);
}

void ShapeFormFromPicture(QWidget* window, const QImage& picture, std::int32_t transColor) {
    if (!window) return;
    ApplyPictureShape(window, ShapeOfPicture(picture, transColor));
}

}  // namespace zeph
