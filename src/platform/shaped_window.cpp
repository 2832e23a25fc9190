#include "platform/shaped_window.h"

#include <QPalette>
#include <QPixmap>
#include <QWidget>
#include <vector>

namespace zeph {

void clsRegion::ScanPicture(const QImage& picture, std::int32_t& TransColor) {
    hndRegion = QRegion();
    if (picture.isNull()) return;
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    const int width = rgb.width();
    const int height = rgb.height();
    std::vector<std::int32_t> colours;
    colours.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < width; ++x)
            colours.push_back(qRed(line[x]) + 256 * qGreen(line[x]) + 65536 * qBlue(line[x]));
    }
    const std::vector<RegionRect> runs = ScanPictureRuns(colours, width, height, TransColor);
    if (runs.empty()) return;
    // The runs come row by row from the top and from the left within a row,
    // one pixel high and never overlapping. Rows with the same runs one
    // below the other make one band of taller rectangles, as the region
    // would hold them had it been built by uniting the rows: the region is
    // then equal to any other region of the same pixels.
    std::vector<QRect> rects;
    rects.reserve(runs.size());
    std::size_t bandStart = 0;  // first rectangle of the last band
    std::size_t i = 0;
    while (i < runs.size()) {
        std::size_t rowEnd = i;
        while (rowEnd < runs.size() && runs[rowEnd].top == runs[i].top) ++rowEnd;
        const std::size_t bandSize = rects.size() - bandStart;
        bool extends = bandSize == rowEnd - i && bandSize > 0 && rects[bandStart].bottom() + 1 == runs[i].top;
        for (std::size_t k = 0; extends && k < bandSize; ++k)
            extends = rects[bandStart + k].left() == runs[i + k].left && rects[bandStart + k].right() + 1 == runs[i + k].right;
        if (extends) {
            for (std::size_t k = 0; k < bandSize; ++k) rects[bandStart + k].setBottom(runs[i].bottom - 1);
        } else {
            bandStart = rects.size();
            for (std::size_t k = i; k < rowEnd; ++k)
                rects.emplace_back(QPoint(runs[k].left, runs[k].top), QPoint(runs[k].right - 1, runs[k].bottom - 1));
        }
        i = rowEnd;
    }
    hndRegion.setRects(rects.data(), static_cast<int>(rects.size()));
}

void clsRegion::ScanPicture(const QImage& picture) {
    std::int32_t transColor = kTransparentFromPicture;
    ScanPicture(picture, transColor);
}

void clsRegion::ApplyRgn(QWidget* window) const {
    if (!window) return;
    if (hndRegion.isEmpty()) {
        window->clearMask();
        return;
    }
    window->setMask(hndRegion);
}

void ShapeFormFromPicture(QWidget* window, const QImage& picture, std::int32_t transColor) {
    if (!window) return;
    clsRegion region;
    region.ScanPicture(picture, transColor);
    if (!picture.isNull()) {
        QPalette palette = window->palette();
        palette.setBrush(QPalette::Window, QBrush(QPixmap::fromImage(picture)));
        window->setPalette(palette);
        window->setAutoFillBackground(true);
    }
    region.ApplyRgn(window);
}

}  // namespace zeph
