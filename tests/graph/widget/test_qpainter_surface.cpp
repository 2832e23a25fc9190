// The drawing surface over QPainter: a line along a row or a column is
// filled as a rectangle, and must cover the same pixels as the stroke of the
// same line.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPen>
#include <vector>

#include "graph/widget/qpainter_surface.h"

using namespace zeph;

namespace {

constexpr double kTwips = 15;

// The picture of `lines` (pixel ends) on white, drawn by the surface or by
// QPainter's own stroke with the surface's pen.
struct PixelLine {
    int x1, y1, x2, y2, width;
};

QImage Draw(const std::vector<PixelLine>& lines, bool bySurface) {
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    if (bySurface) {
        QPainterSurface surface(painter, QFont(), kTwips, kTwips);
        for (const PixelLine& l : lines) {
            surface.SetLineWidth(l.width);
            surface.Line(l.x1 * kTwips, l.y1 * kTwips, l.x2 * kTwips, l.y2 * kTwips, 0x0000C0);
        }
    } else {
        painter.setRenderHint(QPainter::Antialiasing, false);
        for (const PixelLine& l : lines) {
            QPen pen(QColor(0xC0, 0, 0));
            pen.setWidth(l.width);
            pen.setCapStyle(Qt::SquareCap);
            pen.setJoinStyle(Qt::MiterJoin);
            painter.setPen(pen);
            const QPoint ends[2] = {QPoint(l.x1, l.y1), QPoint(l.x2, l.y2)};
            painter.drawPolyline(ends, 2);
        }
    }
    return image;
}

}  // namespace

TEST(QPainterSurface, LinesAlongRowsAndColumnsCoverTheStrokesPixels) {
    const std::vector<std::vector<PixelLine>> cases = {
        {{3, 5, 40, 5, 1}},                      // a row, left to right
        {{40, 7, 3, 7, 1}},                      // a row, right to left
        {{10, 2, 10, 30, 1}},                    // a column, downwards
        {{12, 30, 12, 2, 1}},                    // a column, upwards
        {{20, 20, 20, 20, 1}},                   // one point
        {{0, 0, 63, 0, 1}, {0, 47, 63, 47, 1}},  // the edges
        {{-10, 9, 100, 9, 1}, {30, -5, 30, 90, 1}},  // beyond the picture
        {{-20, -3, -2, -3, 1}},                  // wholly outside
        {{5, 12, 50, 12, 2}, {8, 3, 8, 40, 3}},  // wider pens keep their stroke
        {{2, 2, 30, 25, 1}},                     // a slope keeps its stroke
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Draw(cases[i], true), Draw(cases[i], false));
    }
}
