#include "box-designer/widgets/window_outline.h"

#include <QEvent>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QWidget>
#include <algorithm>
#include <array>
#include <vector>

#include "platform/shaped_window.h"

namespace zeph {

namespace {

QPainterPath OutlinePath(const QSize& size, const OutlineCorners& c) {
    const double w = size.width(), h = size.height();
    // No corner takes more than half of a side.
    const double most = std::min(w, h) / 2;
    auto radius = [most](int r) { return std::clamp(static_cast<double>(r), 0.0, most); };
    const double tl = radius(c.topLeft), tr = radius(c.topRight), br = radius(c.bottomRight), bl = radius(c.bottomLeft);
    QPainterPath path;
    path.moveTo(tl, 0);
    path.lineTo(w - tr, 0);
    if (tr > 0) path.arcTo(QRectF(w - 2 * tr, 0, 2 * tr, 2 * tr), 90, -90);
    path.lineTo(w, h - br);
    if (br > 0) path.arcTo(QRectF(w - 2 * br, h - 2 * br, 2 * br, 2 * br), 0, -90);
    path.lineTo(bl, h);
    if (bl > 0) path.arcTo(QRectF(0, h - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    path.lineTo(0, tl);
    if (tl > 0) path.arcTo(QRectF(0, 0, 2 * tl, 2 * tl), 180, -90);
    path.closeSubpath();
    return path;
}

// The pixels of `region` that have a neighbour outside it.
QRegion EdgeOf(const QRegion& region) {
    QRegion inner = region;
    for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
        inner &= region.translated(step);
    return region - inner;
}

// Cuts the window, and the document-area frame that holds it, to the
// picture drawn at the window's size.
class PictureShapeKeeper : public QObject {
public:
    PictureShapeKeeper(QWidget* window, std::function<PictureShape(const QSize&)> shape)
        : QObject(window), window_(window), shape_(std::move(shape)) {
        window->installEventFilter(this);
        Shape();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_) {
            switch (event->type()) {
                case QEvent::Resize:
                    if (window_->size() != shapedSize_) Shape();
                    else CutFrame();
                    break;
                case QEvent::Move:
                case QEvent::ParentChange:
                case QEvent::Show:
                    CutFrame();
                    break;
                default:
                    break;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Shape() {
        shapedSize_ = window_->size();
        ApplyPictureShape(window_, shape_(shapedSize_));
        CutFrame();
    }

    // A frameless frame of the document area shows the window's outline;
    // its own pixels outside it would show as a rectangle around it.
    void CutFrame() {
        auto* frame = qobject_cast<QMdiSubWindow*>(window_->parentWidget());
        if (!frame) return;
        if (window_->mask().isEmpty()) frame->clearMask();
        else frame->setMask(window_->mask().translated(window_->pos()));
    }

    QWidget* window_;
    std::function<PictureShape(const QSize&)> shape_;
    QSize shapedSize_;
};

// The shapes of the outline pictures made so far, the latest last. A window
// opened again, or another window of the same size and look, takes its shape
// from here instead of drawing and scanning its picture again.
class OutlineShapes {
public:
    const PictureShape& Get(const QSize& size, const OutlineCorners& corners, const OutlineColours& colours,
                            std::int32_t transColor) {
        const Key key{size, {corners.topLeft, corners.topRight, corners.bottomRight, corners.bottomLeft},
                      {colours.face.rgba(), colours.edge.rgba(), colours.cutAway.rgba()}, transColor};
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->key == key) {
                std::rotate(it, it + 1, entries_.end());
                return entries_.back().shape;
            }
        }
        if (entries_.size() == kKept) entries_.erase(entries_.begin());
        entries_.push_back({key, ShapeOfPicture(DrawOutlinePicture(size, corners, colours), transColor)});
        return entries_.back().shape;
    }

private:
    // Enough for the five windows at two sizes each (two languages).
    static constexpr std::size_t kKept = 10;
    struct Key {
        QSize size;
        std::array<int, 4> corners;
        std::array<QRgb, 3> colours;
        std::int32_t transColor;
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        Key key;
        PictureShape shape;
    };
    std::vector<Entry> entries_;
};

}  // namespace

QImage DrawOutlinePicture(const QSize& size, const OutlineCorners& corners, const OutlineColours& colours) {
    QImage picture(size, QImage::Format_RGB32);
    if (picture.isNull()) return picture;
    picture.fill(colours.cutAway);
    QPainter p(&picture);
    // Whole pixels only: a blended pixel along the outline would be neither
    // the face nor the transparent colour, and would stand out as a fringe.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(colours.face);
    p.drawPath(OutlinePath(size, corners));
    p.end();
    // The edge: the face's pixels next to a cut-away one or to the border.
    ShapedWindowRegion face;
    std::int32_t cutAway = colours.cutAway.red() + 256 * colours.cutAway.green() + 65536 * colours.cutAway.blue();
    face.ScanPicture(picture, cutAway);
    QPainter edge(&picture);
    for (const QRect& r : EdgeOf(face.hndRegion)) edge.fillRect(r, colours.edge);
    return picture;
}

void KeepShapedToPicture(QWidget* window, std::function<QImage(const QSize&)> draw, std::int32_t transColor) {
    if (!window || !draw) return;
    new PictureShapeKeeper(window, [draw = std::move(draw), transColor](const QSize& size) {
        return ShapeOfPicture(draw(size), transColor);
    });
}

void KeepShapedToOutline(QWidget* window, const OutlineCorners& corners, const OutlineColours& colours,
                         std::int32_t transColor) {
    if (!window) return;
    static OutlineShapes shapes;
    new PictureShapeKeeper(window, [corners, colours, transColor](const QSize& size) {
        return shapes.Get(size, corners, colours, transColor);
    });
}

void PaintOutlineEdge(QPainter& p, const QWidget* window, const QColor& edge) {
    const QRegion outline = window->mask();
    if (outline.isEmpty()) return;
    for (const QRect& r : EdgeOf(outline)) p.fillRect(r, edge);
}

}  // namespace zeph
