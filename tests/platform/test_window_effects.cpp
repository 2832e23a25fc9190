// Translucency, the constant-opacity blend and picture-shaped windows.
#include <QImage>
#include <QRegion>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/colour_effects.h"
#include "platform/shaped_window.h"
#include "platform/window_effects.h"

using namespace zeph;

TEST(Translucency, AlphaBecomesTheWindowOpacity) {
    QWidget window;
    SetTranslucency(&window, 240);
    EXPECT_NEAR(window.windowOpacity(), 240 / 255.0, 0.005);
    SetTranslucency(&window, 0);
    EXPECT_NEAR(window.windowOpacity(), 0.0, 0.005);
    SetTranslucency(&window, 255);
    EXPECT_NEAR(window.windowOpacity(), 1.0, 0.005);
    SetTranslucency(&window, 300);  // clamped
    EXPECT_NEAR(window.windowOpacity(), 1.0, 0.005);
    SetTranslucency(nullptr, 10);   // nothing to do
}

namespace {

// 15 twips per pixel: positions below are pixels times 15.
constexpr double kTpp = 15.0;

QImage Filled(int w, int h, QColor colour) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

}  // namespace

TEST(AlphaBlend, OpacityTable) {
    const QImage source = Filled(10, 10, QColor(255, 0, 200));
    struct Case {
        int opacity;
        QRgb expected;
    };
    const Case cases[] = {
        {0, qRgb(0, 255, 40)},
        {100, qRgb(255, 0, 200)},
        {30, qRgb(BlendComponent(255, 0, 76), BlendComponent(0, 255, 76), BlendComponent(200, 40, 76))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opacity);
        QImage destination = Filled(20, 20, QColor(0, 255, 40));
        // Source (2,2)-(6,6) onto destination (10,10), width and height 0 = the source's.
        ASSERT_TRUE(AlphaBlendPicture(source, 30, 30, 60, 60, destination, 150, 150, 0, 0, c.opacity, kTpp, kTpp));
        EXPECT_EQ(destination.pixel(10, 10), c.expected);
        EXPECT_EQ(destination.pixel(13, 13), c.expected);
        EXPECT_EQ(destination.pixel(14, 14), qRgb(0, 255, 40));  // outside the 4 x 4 rectangle
        EXPECT_EQ(destination.pixel(9, 10), qRgb(0, 255, 40));
    }
    EXPECT_EQ(qRed(cases[2].expected), 76);
}

TEST(AlphaBlend, StretchClipAndRefusals) {
    QImage source = Filled(4, 4, Qt::black);
    source.setPixel(0, 0, qRgb(255, 255, 255));
    QImage destination = Filled(10, 10, Qt::blue);
    // 2 x 2 source pixels stretched over 8 x 8 destination pixels; the part
    // beyond the destination's right edge is skipped.
    ASSERT_TRUE(AlphaBlendPicture(source, 0, 0, 30, 30, destination, 60, 0, 120, 120, 100, kTpp, kTpp));
    // The white source pixel covers destination pixels 4..7 x 0..3.
    EXPECT_EQ(destination.pixel(4, 0), qRgb(255, 255, 255));
    EXPECT_EQ(destination.pixel(7, 3), qRgb(255, 255, 255));
    EXPECT_EQ(destination.pixel(8, 0), qRgb(0, 0, 0));
    EXPECT_EQ(destination.pixel(9, 7), qRgb(0, 0, 0));
    EXPECT_EQ(destination.pixel(6, 4), qRgb(0, 0, 0));
    EXPECT_EQ(destination.pixel(3, 0), qRgb(0, 0, 255));
    EXPECT_EQ(destination.pixel(6, 8), qRgb(0, 0, 255));

    const QImage before = destination;
    EXPECT_FALSE(AlphaBlendPicture(source, 0, 0, 30, 30, destination, 0, 0, 0, 0, 101, kTpp, kTpp));
    EXPECT_FALSE(AlphaBlendPicture(source, 0, 0, 30, 30, destination, 0, 0, 0, 0, -1, kTpp, kTpp));
    EXPECT_FALSE(AlphaBlendPicture(source, 45, 45, 30, 30, destination, 0, 0, 0, 0, 50, kTpp, kTpp));  // beyond the source
    EXPECT_FALSE(AlphaBlendPicture(source, 0, 0, 0, 30, destination, 0, 0, 0, 0, 50, kTpp, kTpp));
    EXPECT_EQ(destination, before);
}

namespace {

// A 6 x 4 picture on white with a blue shape: rows
//   ..BB..
//   .BBBBB   (reaches the right edge)
//   ......
//   .BB.B.
QImage ShapePicture() {
    const char* rows[] = {"..BB..", ".BBBBB", "......", ".BB.B."};
    QImage picture(6, 4, QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) picture.setPixel(x, y, rows[y][x] == 'B' ? qRgb(0, 0, 255) : qRgb(255, 255, 255));
    return picture;
}

QRegion ExpectedShape() {
    QRegion r;
    r += QRect(2, 0, 2, 1);
    r += QRect(1, 1, 5, 1);
    r += QRect(1, 3, 2, 1);
    r += QRect(4, 3, 1, 1);
    return r;
}

}  // namespace

TEST(ShapedWindow, RegionFromThePictureWithTheTransparentColour) {
    const QImage picture = ShapePicture();
    ShapedWindowRegion region;
    std::int32_t trans = 0xffffff;  // white, as the active-filter window names it
    region.ScanPicture(picture, trans);
    EXPECT_EQ(region.hndRegion, ExpectedShape());

    // Picture's own bottom-left pixel: white here too; the caller learns it.
    trans = kTransparentFromPicture;
    region.ScanPicture(picture, trans);
    EXPECT_EQ(trans, 0xffffff);
    EXPECT_EQ(region.hndRegion, ExpectedShape());

    // Blue named transparent: the white pixels make the window.
    trans = 0xff0000;
    region.ScanPicture(picture, trans);
    EXPECT_EQ(region.hndRegion, QRegion(0, 0, 6, 4) - ExpectedShape());
}

// Rows with the same runs make one band, as a region built by uniting the
// same rectangles holds them: the two compare equal, and a picture with no
// transparent pixel gives its plain rectangle.
TEST(ShapedWindow, RegionEqualsAnyRegionOfTheSamePixels) {
    const struct {
        const char* name;
        std::vector<const char*> rows;
        QRegion expected;
    } cases[] = {
        {"solid", {"BBBB", "BBBB", "BBBB"}, QRegion(0, 0, 4, 3)},
        {"a block on a wider block", {"BBBB", "BBBB", ".BB.", ".BB.", "...."}, QRegion(0, 0, 4, 2) + QRegion(1, 2, 2, 2)},
        {"two columns, a gap, two columns again",
         {"B..B", "B..B", "....", "B..B"},
         QRegion(0, 0, 1, 2) + QRegion(3, 0, 1, 2) + QRegion(0, 3, 1, 1) + QRegion(3, 3, 1, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int width = static_cast<int>(std::strlen(c.rows[0])), height = static_cast<int>(c.rows.size());
        QImage picture(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                picture.setPixel(x, y, c.rows[static_cast<std::size_t>(y)][x] == 'B' ? qRgb(0, 0, 255) : qRgb(255, 255, 255));
        ShapedWindowRegion region;
        std::int32_t white = 0xffffff;
        region.ScanPicture(picture, white);
        EXPECT_EQ(region.hndRegion, c.expected);
        EXPECT_EQ(region.hndRegion.rectCount(), c.expected.rectCount());
    }
}

TEST(ShapedWindow, WindowIsCutToThePicture) {
    QWidget window;
    window.resize(6, 4);
    ShapeFormFromPicture(&window, ShapePicture());
    EXPECT_EQ(window.mask(), ExpectedShape());
    EXPECT_TRUE(window.autoFillBackground());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.mask(), ExpectedShape());

    // No picture, or nothing left of it: the window stays whole.
    ShapeFormFromPicture(&window, QImage());
    EXPECT_TRUE(window.mask().isEmpty());
    QImage blank(5, 5, QImage::Format_RGB32);
    blank.fill(Qt::white);
    ShapeFormFromPicture(&window, blank);
    EXPECT_TRUE(window.mask().isEmpty());
}
