// The shaped windows' outline pictures, and the keeping of a window and its
// document-area frame cut to the picture drawn at the window's size.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QTest>
#include <vector>

#include "box-designer/widgets/window_outline.h"
#include "platform/shaped_window.h"

using namespace zeph;

namespace {

const QColor kFace(240, 240, 240);
const QColor kEdge(90, 90, 100);

struct PictureCase {
    const char* name;
    QSize size;
    OutlineCorners corners;
    QColor cutAway;
};

const PictureCase kPictureCases[] = {
    {"window corners", {60, 40}, {12, 0, 16, 12}, kOutlineCutAway},
    {"only the bottom-left corner", {30, 20}, {0, 0, 0, 5}, kOutlineCutAway},
    {"corners larger than the sides allow", {20, 10}, {100, 100, 100, 100}, kOutlineCutAway},
    {"white cut away", {50, 30}, {8, 0, 12, 10}, QColor(Qt::white)},
};

std::int32_t ColourValue(const QColor& c) { return c.red() + 256 * c.green() + 65536 * c.blue(); }

TEST(OutlinePicture, FaceEdgeAndCornersInWholePixels) {
    for (const PictureCase& c : kPictureCases) {
        SCOPED_TRACE(c.name);
        const QImage picture = DrawOutlinePicture(c.size, c.corners, {kFace, kEdge, c.cutAway});
        ASSERT_EQ(picture.size(), c.size);
        const int w = c.size.width(), h = c.size.height();
        // No blended pixel: each is the face, the edge or cut away.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const QRgb px = picture.pixel(x, y);
                ASSERT_TRUE(px == kFace.rgb() || px == kEdge.rgb() || px == c.cutAway.rgb()) << x << "," << y;
            }
        // A rounded corner is cut away; a square one is edge.
        const struct {
            int radius;
            QPoint at;
        } corners[] = {{c.corners.topLeft, {0, 0}},
                       {c.corners.topRight, {w - 1, 0}},
                       {c.corners.bottomRight, {w - 1, h - 1}},
                       {c.corners.bottomLeft, {0, h - 1}}};
        for (const auto& corner : corners)
            EXPECT_EQ(picture.pixel(corner.at), (corner.radius > 0 ? c.cutAway : kEdge).rgb())
                << corner.at.x() << "," << corner.at.y();
        // The middle of each side is edge, the pixel inside it face.
        EXPECT_EQ(picture.pixel(w / 2, 0), kEdge.rgb());
        EXPECT_EQ(picture.pixel(w / 2, 1), kFace.rgb());
        EXPECT_EQ(picture.pixel(0, h / 2), kEdge.rgb());
        EXPECT_EQ(picture.pixel(w - 2, h / 2), kFace.rgb());
        EXPECT_EQ(picture.pixel(w / 2, h - 1), kEdge.rgb());

        // The region service cuts exactly the cut-away pixels, named by the
        // bottom-left pixel as well as by value.
        std::int32_t fromPicture = kTransparentFromPicture;
        ShapedWindowRegion region;
        region.ScanPicture(picture, fromPicture);
        EXPECT_EQ(fromPicture, ColourValue(c.cutAway));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(region.hndRegion.contains(QPoint(x, y)), picture.pixel(x, y) != c.cutAway.rgb())
                    << x << "," << y;
    }
}

// A document area with one frameless window kept to its picture; the
// picture sizes asked for are recorded.
struct KeptWindow {
    QMdiArea area;
    QWidget* window = new QWidget;
    QMdiSubWindow* frame = nullptr;
    std::vector<QSize> drawn;

    explicit KeptWindow(std::int32_t transColor, QColor cutAway = kOutlineCutAway) {
        area.resize(400, 300);
        window->setFixedSize(60, 40);
        KeepShapedToPicture(
            window,
            [this, cutAway](const QSize& size) {
                drawn.push_back(size);
                return DrawOutlinePicture(size, {10, 0, 10, 10}, {kFace, kEdge, cutAway});
            },
            transColor);
        frame = area.addSubWindow(window, Qt::FramelessWindowHint);
        area.show();
        frame->show();
    }
    QRegion Expected(QSize size, QColor cutAway = kOutlineCutAway) const {
        ShapedWindowRegion region;
        std::int32_t trans = ColourValue(cutAway);
        region.ScanPicture(DrawOutlinePicture(size, {10, 0, 10, 10}, {kFace, kEdge, cutAway}), trans);
        return region.hndRegion;
    }
};

TEST(KeptToPicture, WindowAndFrameTakeTheOutlineAndFollowTheSize) {
    KeptWindow kept(kTransparentFromPicture);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&kept.area));
    ASSERT_FALSE(kept.drawn.empty());
    EXPECT_EQ(kept.drawn.back(), QSize(60, 40));
    EXPECT_EQ(kept.window->mask(), kept.Expected({60, 40}));
    // The frame shows the outline only; around it the area shows through.
    EXPECT_EQ(kept.frame->mask(), kept.window->mask().translated(kept.window->pos()));
    EXPECT_FALSE(kept.frame->mask().contains(QPoint(0, 39)));
    // The window's background is its picture.
    EXPECT_TRUE(kept.window->autoFillBackground());

    // A wider window (a longer caption in another language) gets a picture
    // of its new size, and both are cut again.
    kept.window->setFixedSize(90, 50);
    QCoreApplication::processEvents();
    EXPECT_EQ(kept.drawn.back(), QSize(90, 50));
    EXPECT_EQ(kept.window->mask(), kept.Expected({90, 50}));
    EXPECT_EQ(kept.frame->mask(), kept.window->mask().translated(kept.window->pos()));
    EXPECT_EQ(kept.frame->mask().boundingRect().width(), 90);
}

TEST(KeptToPicture, WhiteNamedAsTransparentCutsTheWhiteCorners) {
    KeptWindow kept(0xFFFFFF, Qt::white);
    EXPECT_EQ(kept.window->mask(), kept.Expected({60, 40}, Qt::white));
    EXPECT_FALSE(kept.window->mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(kept.window->mask().contains(QPoint(59, 0)));
}

// The region of a picture, rows that repeat the one above and rows that do
// not, equals the union of its one-pixel runs as the plain scan finds them.
TEST(OutlinePicture, RegionEqualsTheUnionOfTheRowRuns) {
    QImage picture(23, 17, QImage::Format_RGB32);
    picture.fill(kOutlineCutAway);
    QPainter p(&picture);
    p.fillRect(2, 0, 15, 5, kFace);         // five equal rows
    p.fillRect(0, 5, 23, 3, kEdge);         // full rows
    p.fillRect(4, 8, 3, 6, kFace);          // two runs a row, the second varying
    for (int y = 8; y < 14; ++y) p.fillRect(10 + (y % 3), y, 4, 1, y % 2 ? kEdge : kFace);
    p.fillRect(5, 15, 1, 1, QColor(1, 2, 3));  // a lone pixel; row 14 and 16 empty
    p.end();
    for (const std::int32_t named : {kTransparentFromPicture, ColourValue(kFace)}) {
        SCOPED_TRACE(named);
        std::vector<std::int32_t> colours;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) colours.push_back(ColourValue(picture.pixelColor(x, y)));
        std::int32_t plainTrans = named;
        QRegion expected;
        for (const RegionRect& r : ScanPictureRuns(colours, picture.width(), picture.height(), plainTrans))
            expected += QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
        std::int32_t trans = named;
        ShapedWindowRegion region;
        region.ScanPicture(picture, trans);
        EXPECT_EQ(trans, plainTrans);
        EXPECT_TRUE(region.hndRegion.xored(expected).isEmpty());
        EXPECT_EQ(region.hndRegion.boundingRect(), expected.boundingRect());
    }
}

// The outline kept for a size is the one drawn afresh: the same mask and the
// same background for a window and a second one of its size, through size
// changes there and back.
TEST(KeptToOutline, TheKeptOutlineIsTheDrawnOne) {
    const OutlineCorners corners{12, 0, 16, 12};
    const OutlineColours colours{kFace, kEdge, kOutlineCutAway};
    auto painted = [](QWidget& w) {
        QImage image(w.size(), QImage::Format_RGB32);
        image.fill(Qt::black);
        w.render(&image, QPoint(), w.mask());
        return image;
    };
    for (const QSize size : {QSize(70, 45), QSize(90, 50), QSize(70, 45)}) {
        SCOPED_TRACE(size.width());
        QWidget drawn;
        drawn.setFixedSize(size);
        KeepShapedToPicture(
            &drawn, [&](const QSize& s) { return DrawOutlinePicture(s, corners, colours); }, kTransparentFromPicture);
        for (int k = 0; k < 2; ++k) {
            QWidget kept;
            kept.setFixedSize(size);
            KeepShapedToOutline(&kept, corners, colours, kTransparentFromPicture);
            EXPECT_EQ(kept.mask(), drawn.mask());
            EXPECT_TRUE(kept.autoFillBackground());
            EXPECT_EQ(painted(kept), painted(drawn));
        }
    }
    // A window cut to its outline follows its size, its document-area frame with it.
    QMdiArea area;
    area.resize(400, 300);
    auto* window = new QWidget;
    window->setFixedSize(60, 40);
    KeepShapedToOutline(window, {10, 0, 10, 10}, colours, kTransparentFromPicture);
    QMdiSubWindow* frame = area.addSubWindow(window, Qt::FramelessWindowHint);
    area.show();
    frame->show();
    KeptWindow reference(kTransparentFromPicture);
    EXPECT_EQ(window->mask(), reference.Expected({60, 40}));
    window->setFixedSize(90, 50);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->mask(), reference.Expected({90, 50}));
    EXPECT_EQ(frame->mask(), window->mask().translated(window->pos()));
}

TEST(OutlineEdge, DrawnOnTheOutlinesBorderPixelsOnly) {
    QWidget window;
    window.setFixedSize(40, 30);
    KeepShapedToPicture(
        &window, [](const QSize& size) { return DrawOutlinePicture(size, {8, 0, 8, 8}, {kFace, kEdge, kOutlineCutAway}); },
        kTransparentFromPicture);
    QImage canvas(40, 30, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    QPainter p(&canvas);
    PaintOutlineEdge(p, &window, Qt::red);
    p.end();
    const QRegion outline = window.mask();
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool inside = outline.contains(QPoint(x, y));
            bool border = false;
            for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
                border = border || !outline.contains(QPoint(x, y) + step);
            EXPECT_EQ(canvas.pixel(x, y) == QColor(Qt::red).rgb(), inside && border) << x << "," << y;
        }

    // A window that is not cut gets no edge.
    QWidget plain;
    plain.resize(10, 10);
    canvas.fill(Qt::black);
    QPainter q(&canvas);
    PaintOutlineEdge(q, &plain, Qt::red);
    q.end();
    EXPECT_EQ(canvas.pixel(0, 0), QColor(Qt::black).rgb());
}

}  // namespace
