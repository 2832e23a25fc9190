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
    // one pixel high and never overlapping: the banded order a region is
    // built from directly.
    std::vector<QRect> rects;
    rects.reserve(runs.size());
    for (const RegionRect& r : runs) rects.emplace_back(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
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
