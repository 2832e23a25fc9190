#include "graph/widget/bode_graph_widget.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVariantAnimation>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "common/rounding.h"
#include "platform/number_box.h"
#include "platform/typed_key.h"

namespace zeph {

namespace {

int g_slideMilliseconds = 160;

QString Q(const std::string& text) { return QString::fromStdString(text); }

QString ColorStyle(std::int32_t text, std::optional<std::int32_t> back) {
    QString style = QStringLiteral("color: %1;").arg(ToQColor(text).name());
    style += back ? QStringLiteral(" background: %1;").arg(ToQColor(*back).name())
                  : QStringLiteral(" background: transparent;");
    return style;
}

}  // namespace

// ---------------------------------------------------------------------------
// Creation

void BodeGraphWidget::SetSlideDuration(int milliseconds) { g_slideMilliseconds = std::max(milliseconds, 0); }

BodeGraphWidget::BodeGraphWidget(BodeGraph& graph, QWidget* parent)
    : QWidget(parent), graph_(graph), measurer_(font(), 15, 15) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    exactTraces_ = new QTimer(this);
    exactTraces_->setSingleShot(true);
    exactTraces_->setInterval(kExactTracesDelay);
    connect(exactTraces_, &QTimer::timeout, this, &BodeGraphWidget::DrawTracesExactly);
    setFocusPolicy(Qt::ClickFocus);
    UpdateScale();

    toolBox_ = new QWidget(this);
    toolBox_->setAutoFillBackground(true);
    toolBox_->installEventFilter(this);
    for (const ToolImagePlace& place : ToolImagePlaces())
        toolImages_.push_back(new ToolImageButton(
            place.image, [this, image = place.image] { ToolImageClicked(image); }, toolImageFlags_, toolBox_));

    panel_ = new QWidget(this);
    panel_->setAutoFillBackground(true);
    panel_->hide();
    panel_->installEventFilter(this);
    frequencyCaption_ = new QLabel(panel_);
    frequencyBox_ = new QLineEdit(panel_);
    frequencyBox_->setStyleSheet(QStringLiteral("QLineEdit { background: white; color: black; }"));
    frequencyBox_->installEventFilter(this);
    GuardNumberBox(frequencyBox_, SignRule::None);
    panelBar_ = new PanelBar([this] { graph_.CursorVisible(false); }, panel_);

    slide_ = new QVariantAnimation(this);
    connect(slide_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        panel_->resize(panel_->width(), value.toInt());
    });

    graph_.SetTextMeasurer(&measurer_);
    graph_.SetView(this);
    SyncControlSize();
    PlaceToolBox();
}

BodeGraphWidget::~BodeGraphWidget() {
    slide_->stop();
    // A newer widget may show the same graph already (a window is deleted
    // after its successor was made): its view and measurer stay.
    if (graph_.View() == this) {
        graph_.SetView(nullptr);
        graph_.SetTextMeasurer(nullptr);
    }
}

void BodeGraphWidget::UpdateScale() {
    const double dpiX = logicalDpiX() > 0 ? logicalDpiX() : 96;
    const double dpiY = logicalDpiY() > 0 ? logicalDpiY() : 96;
    twipsPerPixelX_ = 1440.0 / dpiX;
    twipsPerPixelY_ = 1440.0 / dpiY;
    measurer_.SetTwipsPerPixel(twipsPerPixelX_, twipsPerPixelY_);
}

void BodeGraphWidget::SyncControlSize() {
    graph_.SetControlSize(static_cast<std::int32_t>(std::lround(TwipsX(width()))),
                          static_cast<std::int32_t>(std::lround(TwipsY(height()))));
}

int BodeGraphWidget::PixelsX(double twips) const { return static_cast<int>(std::lround(twips / twipsPerPixelX_)); }
int BodeGraphWidget::PixelsY(double twips) const { return static_cast<int>(std::lround(twips / twipsPerPixelY_)); }

std::vector<PaintedText> BodeGraphWidget::PaintedTexts() const {
    std::vector<PaintedText> texts;
    if (!imageDrawn_) return texts;
    const auto& list = graph_.GraphTexts();
    for (int i = 0; i < graph_.GraphTextCount(); ++i) {
        const GraphText& item = list[static_cast<unsigned>(i)];
        const QString text = Q(DrawnText(item));
        if (text.isEmpty()) continue;
        QFont font = measurer_.Font();
        font.setBold(item.Bold != 0);
        const QFontMetricsF metrics(font);
        // The text's own extent, as laid out in whole pixels.
        const int width = std::max(static_cast<int>(std::ceil(metrics.horizontalAdvance(text))),
                                   QFontMetrics(font).boundingRect(QRect(), Qt::AlignLeft | Qt::AlignTop, text).width());
        const int height = static_cast<int>(std::ceil(metrics.height()));
        texts.push_back({text, QRect(PixelsX(item.X), PixelsY(item.Y), width, height), font,
                         Qt::AlignLeft | Qt::AlignTop});
    }
    return texts;
}

ToolImageButton* BodeGraphWidget::ToolImageWidget(ToolImage image) const {
    for (ToolImageButton* button : toolImages_)
        if (button->Image() == image) return button;
    return nullptr;
}

std::vector<QLabel*> BodeGraphWidget::ValueLabels() const {
    std::vector<QLabel*> out;
    for (const Row& row : rows_) out.push_back(row.value);
    return out;
}

std::vector<QLabel*> BodeGraphWidget::CaptionLabels() const {
    std::vector<QLabel*> out;
    for (const Row& row : rows_) out.push_back(row.caption);
    return out;
}

// ---------------------------------------------------------------------------
// The redraw's drawing half and the cursors

namespace {

// The same lower layers but for what a size change moves: the grid lines,
// the grid points' places, the plot's top and bottom, and the traces' scales
// that follow them (the caller compares the history's content).
bool SameApartFromSize(BackgroundKey key, const BackgroundKey& before) {
    key.lines = before.lines;
    key.xs = before.xs;
    key.graphY1 = before.graphY1;
    key.graphY2 = before.graphY2;
    key.historyEpoch = before.historyEpoch;
    return key == before;
}

}  // namespace

BodeGraphWidget::LowerLook BodeGraphWidget::LookOf(BodeGraph& graph) const {
    return {BackgroundKeyOf(graph), QSize(std::max(width(), 1), std::max(height(), 1)), twipsPerPixelX_,
            twipsPerPixelY_, QApplication::palette().cacheKey()};
}

void BodeGraphWidget::UpdateLowerLayers(BodeGraph& graph) {
    LowerLook look = LookOf(graph);
    const QSize size = look.size;
    const BackgroundKey& key = look.key;
    const bool sameLook = lowerDrawn_ && lowerLook_.twipsX == look.twipsX && lowerLook_.twipsY == look.twipsY &&
                          lowerLook_.palette == look.palette;
    const bool same = sameLook && !tracesStretched_ && lower_.size() == size && key == lowerLook_.key &&
                      graph.HistoryPos() >= lowerHistoryPos_;
    if (same && graph.HistoryPos() == lowerHistoryPos_) return;
    // Only the size changed, with a long history: the traces of the last
    // exact drawing are stretched, and drawn again once the size rests.
    const bool stretch = !same && sameLook && (lower_.size() != size || tracesStretched_) && !traces_.isNull() &&
                         graph.HistoryPos() == lowerHistoryPos_ && lowerHistoryPos_ + 1 >= kStretchedTracesFrom &&
                         graph.HistoryContentEpoch() == lowerContentEpoch_ && SameApartFromSize(key, lowerLook_.key);
    // Marked stale first: a layer that fails leaves no half-drawn image behind as a good one.
    lowerDrawn_ = false;
    if (lower_.size() != size) lower_ = QImage(size, QImage::Format_RGB32);
    const bool anyTraces = graph.HistoryPos() >= 0;
    if (!anyTraces) {
        traces_ = QImage();
    } else if (!stretch && traces_.size() != size) {
        traces_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
        traces_.fill(Qt::transparent);
    }
    auto drawTraces = [&](QImage& target, int first) {
        QPainter painter(&target);
        QPainterSurface surface(painter, measurer_.Font(), twipsPerPixelX_, twipsPerPixelY_);
        DrawHistoryFrom(graph, surface, first);
    };
    if (same) {
        // Only traces were added since: drawn over the ones kept, as the full drawing puts them.
        drawTraces(lower_, lowerHistoryPos_ + 1);
        drawTraces(traces_, lowerHistoryPos_ + 1);
    } else {
        {
            QPainter painter(&lower_);
            QPainterSurface surface(painter, measurer_.Font(), twipsPerPixelX_, twipsPerPixelY_);
            DrawBackground(graph, surface);
        }
        if (anyTraces && !stretch) {
            // The traces are drawn opaque, without smoothing, on a clear
            // image: laid over the background they give the same pixels as
            // when drawn on it.
            traces_.fill(Qt::transparent);
            drawTraces(traces_, 0);
        }
        if (anyTraces) {
            QPainter painter(&lower_);
            if (stretch) painter.drawImage(0, 0, traces_.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
            else painter.drawImage(0, 0, traces_);
        }
    }
    lowerLook_ = std::move(look);
    lowerHistoryPos_ = graph.HistoryPos();
    lowerContentEpoch_ = graph.HistoryContentEpoch();
    lowerDrawn_ = true;
    tracesStretched_ = stretch;
    if (stretch) exactTraces_->start();
    else exactTraces_->stop();
}

void BodeGraphWidget::DrawTracesExactly() {
    exactTraces_->stop();
    if (!tracesStretched_) return;
    tracesStretched_ = false;
    lowerDrawn_ = false;
    RedrawFromEvent();
}

void BodeGraphWidget::Paint(BodeGraph& graph) {
    // What the redraw does to the graph happens now; its pixels are drawn
    // when they are next shown or read (DrawPendingPixels), so a graph
    // redrawn while hidden, or several times before the window paints
    // (window creation, a layout pass, a resize), draws them once.
    ListScaleLabels(graph);
    PassUpperLayers(graph);
    imageDrawn_ = true;
    redrawnSize_ = size();
    pixelsPending_ = true;
    PlaceToolBox();
    for (ToolImageButton* button : toolImages_) button->setToolTip(Q(ToolImageTip(graph, button->Image())));
    RefreshPanelTexts();
    update();
}

void BodeGraphWidget::DrawPendingPixels() {
    if (!pixelsPending_) return;
    pixelsPending_ = false;
    // A plain background (a colour and the grid) drawn for the first time
    // with its look (a new window, each step of a resize) is drawn straight
    // into the image, with no second image kept; drawn again unchanged it is
    // kept, as the other backgrounds are, and copied from then on.
    const bool plain = graph_.HistoryPos() < 0 && !graph_.GradientBackground() && graph_.picture().empty();
    bool direct = false;
    if (plain) {
        LowerLook look = LookOf(graph_);
        const bool kept = lowerDrawn_ && lowerHistoryPos_ < 0 && !tracesStretched_ && look == lowerLook_;
        // Whichever the history's epoch, an empty history draws nothing.
        look.key.historyEpoch = 0;
        direct = !kept && !(plainDrawn_ && look == plainLook_);
        plainLook_ = std::move(look);
        plainDrawn_ = true;
    }
    if (direct) {
        lower_ = QImage();
        traces_ = QImage();
        lowerDrawn_ = false;
        tracesStretched_ = false;
        exactTraces_->stop();
        const QSize size(std::max(width(), 1), std::max(height(), 1));
        if (image_.size() != size || image_.format() != QImage::Format_RGB32)
            image_ = QImage(size, QImage::Format_RGB32);
        QPainter painter(&image_);
        {
            QPainterSurface surface(painter, measurer_.Font(), twipsPerPixelX_, twipsPerPixelY_);
            DrawBackground(graph_, surface);
        }
        QPainterSurface surface(painter, measurer_.Font(), twipsPerPixelX_, twipsPerPixelY_);
        DrawUpperPixels(graph_, surface);
        return;
    }
    // The background and the history change seldom: they are kept as one
    // image, and a redraw copies it and draws the live curves and texts over.
    UpdateLowerLayers(graph_);
    if (image_.size() != lower_.size() || image_.format() != lower_.format())
        image_ = QImage(lower_.size(), lower_.format());
    // Copied into the image's own pixels: assigning the kept image would
    // share it, and the first stroke would then allocate a new one.
    std::memcpy(image_.bits(), lower_.constBits(), static_cast<std::size_t>(lower_.sizeInBytes()));
    QPainter painter(&image_);
    QPainterSurface surface(painter, measurer_.Font(), twipsPerPixelX_, twipsPerPixelY_);
    DrawUpperPixels(graph_, surface);
}

const QImage& BodeGraphWidget::Image() const {
    // The pixels of the last redraw, drawn now if they have not been yet.
    const_cast<BodeGraphWidget*>(this)->DrawPendingPixels();
    return image_;
}

bool BodeGraphWidget::TracesStretched() const {
    const_cast<BodeGraphWidget*>(this)->DrawPendingPixels();
    return tracesStretched_;
}

void BodeGraphWidget::PlaceCursors(BodeGraph& graph) {
    if (graph.CursorVisible() && !panel_->isHidden()) PlaceCursor(graph.CursorX(), true);
    update();
}

void BodeGraphWidget::PartChanged(BodeGraph& graph, GraphPart part, int) {
    switch (part) {
        case GraphPart::CursorPanel:
            if (graph.CursorVisible()) BuildAndShowPanel();
            else HidePanel();
            break;
        case GraphPart::ToolBox:
            PlaceToolBox();
            break;
        case GraphPart::Picture:
            if (graph.DrawnOnce() && !graph.Drawing()) graph.DisegnaGrafico();
            break;
        case GraphPart::CursorLine:
        case GraphPart::FixedXCursor:
        case GraphPart::FixedYCursor:
            update();
            break;
    }
}

void BodeGraphWidget::PlaceToolBox() {
    const GraphSettings& s = graph_.Settings();
    const double left = s.GraphX2 - kToolBoxWidth + 15;
    const double top = s.GraphY1 - kToolBoxHeight;
    toolBox_->setGeometry(PixelsX(left), PixelsY(top), PixelsX(kToolBoxWidth), PixelsY(kToolBoxHeight));
    QPalette palette = toolBox_->palette();
    palette.setColor(QPalette::Window, ToQColor(s.BackColor));
    toolBox_->setPalette(palette);
    std::size_t i = 0;
    for (const ToolImagePlace& place : ToolImagePlaces()) {
        toolImages_[i++]->setGeometry(PixelsX(place.x), PixelsY(place.y), PixelsX(place.width),
                                      PixelsY(place.height));
    }
    toolBox_->setVisible(s.ToolBox);
}

void BodeGraphWidget::PlaceCursor(int index, bool keepTypedFrequency) {
    if (index < 0 || index > kGridLast) throw std::out_of_range("cursor index out of range");
    graph_.SetCursorIndex(index);
    cursorLineVisible_ = true;
    // A redraw or a rebuild of the panel (new curves, a new language) leaves
    // a frequency the user typed in its box until Enter takes it or the
    // cursor is moved.
    if (!keepTypedFrequency || !frequencyBox_->isModified())
        frequencyBox_->setText(Q(CursorFrequencyText(graph_, index)));
    for (int c = 0; c < kGraphCurves; ++c) {
        GraphCurve& curve = graph_.Curve(c);
        if (curve.ScaleMode == 2 && curve.DbDivisor == 0) curve.DbDivisor = 20;
    }
    for (const Row& row : rows_) {
        if (const auto text = CursorValueText(graph_, row.curve, index)) row.value->setText(Q(*text));
    }
    update();
}

void BodeGraphWidget::BuildAndShowPanel() { BuildPanel(true); }

void BodeGraphWidget::RefreshPanelTexts() {
    if (panel_->isHidden() || !graph_.CursorVisible()) return;
    const CursorPanelLayout layout = LayoutCursorPanel(graph_, measurer_, twipsPerPixelX_, FrequencyBoxMargins());
    bool same = frequencyCaption_->text() == Q(layout.frequencyCaption) && rows_.size() == layout.rows.size();
    for (std::size_t r = 0; same && r < rows_.size(); ++r)
        same = rows_[r].curve == layout.rows[r].curve && rows_[r].caption->text() == Q(layout.rows[r].caption);
    if (!same) BuildPanel(false);
}

// What the frequency box keeps beside its text, in twips: its frame, its
// text margins, the two pixels a line edit leaves clear on each side, and a
// pixel for the rounding of its place.
double BodeGraphWidget::FrequencyBoxMargins() const {
    const QMargins text = frequencyBox_->textMargins();
    const int frame = frequencyBox_->width() - frequencyBox_->contentsRect().width();
    return (frame + text.left() + text.right() + 4 + 1) * twipsPerPixelX_;
}

void BodeGraphWidget::BuildPanel(bool slide) {
    const CursorPanelLayout layout = LayoutCursorPanel(graph_, measurer_, twipsPerPixelX_, FrequencyBoxMargins());
    const GraphSettings& s = graph_.Settings();

    frequencyCaption_->setText(Q(layout.frequencyCaption));
    frequencyCaption_->setStyleSheet(ColorStyle(s.GridColor, std::nullopt));
    frequencyCaption_->adjustSize();
    frequencyCaption_->move(PixelsX(layout.frequencyCaptionX), PixelsY(layout.frequencyCaptionY));
    frequencyBox_->setGeometry(PixelsX(layout.boxX), PixelsY(layout.boxY), PixelsX(layout.boxWidth),
                               PixelsY(layout.boxHeight));
    panelBar_->setToolTip(Q(graph_.LanguageString(BodeGraph::kCloseCursorPanelString)));

    for (Row& row : rows_) {
        delete row.caption;
        delete row.value;
    }
    rows_.clear();
    for (const CursorPanelRow& r : layout.rows) {
        Row row{r.curve, new QLabel(panel_), new QLabel(panel_)};
        row.caption->setTextFormat(Qt::PlainText);
        row.caption->setText(Q(r.caption));
        row.caption->setStyleSheet(ColorStyle(r.color, std::nullopt));
        row.caption->adjustSize();
        row.caption->move(PixelsX(r.captionX), PixelsY(r.top));
        row.value->setStyleSheet(ColorStyle(0, std::nullopt));
        row.value->setGeometry(PixelsX(r.valueX), PixelsY(r.top), PixelsX(layout.valueWidth),
                               PixelsY(kValueLabelHeight));
        row.caption->show();
        row.value->show();
        rows_.push_back(row);
    }

    QPalette palette = panel_->palette();
    palette.setColor(QPalette::Window, ToQColor(s.GraphBackColor));
    panel_->setPalette(palette);
    panelHeight_ = PixelsY(layout.height);
    // Built again while open, it stands at its whole height at once.
    if (!slide) slide_->stop();
    panel_->setGeometry(PixelsX(layout.left), PixelsY(layout.top), PixelsX(layout.width), slide ? 0 : panelHeight_);
    panel_->show();
    panel_->raise();
    if (slide) SlidePanel(0, panelHeight_, false);
    PlaceCursor(graph_.CursorX(), true);
    // The arrow keys move the cursor from now on, also after the tool box opened the panel.
    if (slide) setFocus(Qt::OtherFocusReason);
}

void BodeGraphWidget::HidePanel() {
    cursorLineVisible_ = false;
    // The panel's own flag: while the graph itself is hidden (a window being
    // maximised, restored or moved to another window) the panel counts as
    // not visible, yet it would show again with the graph.
    if (!panel_->isHidden()) {
        if (rightButtonDown_ || g_slideMilliseconds == 0 || !isVisible()) {
            slide_->stop();
            panel_->hide();
        } else {
            SlidePanel(panel_->height(), 0, true);
        }
    }
    toolBox_->setVisible(graph_.ToolBox());
    update();
}

void BodeGraphWidget::SlidePanel(int from, int to, bool hideAtEnd) {
    slide_->stop();
    disconnect(slide_, &QVariantAnimation::finished, this, nullptr);
    if (g_slideMilliseconds == 0) {
        panel_->resize(panel_->width(), to);
        if (hideAtEnd) panel_->hide();
        return;
    }
    slide_->setStartValue(from);
    slide_->setEndValue(to);
    slide_->setDuration(g_slideMilliseconds);
    if (hideAtEnd) connect(slide_, &QVariantAnimation::finished, this, [this] { panel_->hide(); });
    slide_->start();
}

void BodeGraphWidget::OnPanelResized() {
    const int barHeight = PixelsY(kPanelBarHeight);
    panelBar_->setGeometry(0, panel_->height() - barHeight, panel_->width(), barHeight);
    panelBar_->raise();
}

void BodeGraphWidget::OnFrequencyEntered() {
    const TypedCursor typed = TypedCursorIndex(graph_, frequencyBox_->text().toStdString());
    if (typed.clamped) {
        // Beyond the drawn range: refused with the range, the cursor stays.
        ShowRefusal(frequencyBox_, QString::fromStdString(DrawnRangeMessage(graph_)));
        frequencyBox_->setText(Q(CursorFrequencyText(graph_, graph_.CursorX())));
        frequencyBox_->selectAll();
        return;
    }
    ClearRefusal(frequencyBox_);
    PlaceCursor(typed.index);
}

bool BodeGraphWidget::HandleCursorKey(int key) {
    if (!graph_.CursorVisible()) return false;
    CursorKey cursorKey;
    switch (key) {
        case Qt::Key_Left: cursorKey = CursorKey::Left; break;
        case Qt::Key_Right: cursorKey = CursorKey::Right; break;
        case Qt::Key_Up: cursorKey = CursorKey::Up; break;
        case Qt::Key_Down: cursorKey = CursorKey::Down; break;
        default: return false;
    }
    PlaceCursor(StepCursor(graph_, cursorKey));
    return true;
}

void BodeGraphWidget::DrawBox(double tX1, double tY1, double tX2, double tY2, std::int32_t tBackColor,
                              int tOpacity) {
    DrawPendingPixels();
    if (image_.isNull()) return;
    {
        QPainter painter(&image_);
        QPainterSurface surface(painter, measurer_.Font(), twipsPerPixelX_, twipsPerPixelY_);
        ::zeph::DrawBox(surface, tX1, tY1, tX2, tY2, tBackColor, tOpacity);
    }
    update();
}

// ---------------------------------------------------------------------------
// Menu and tool box

QMenu* BodeGraphWidget::BuildMenu() {
    if (!menu_) menu_ = new QMenu(this);
    menu_->clear();
    for (const GraphMenuItem& item : GraphMenuItems(graph_)) {
        QAction* action = menu_->addAction(Q(item.caption));
        action->setData(static_cast<int>(item.command));
        const GraphMenuCommand command = item.command;
        connect(action, &QAction::triggered, this, [this, command] {
            menuOpen_ = false;
            RunMenuCommand(command);
        });
    }
    return menu_;
}

void BodeGraphWidget::ShowMenu(const QPoint& globalPos) {
    if (graph_.CursorVisible() || !panel_->isHidden()) graph_.CursorVisible(false);
    BuildMenu();
    menuOpen_ = true;
    menu_->popup(globalPos);
}

void BodeGraphWidget::RunMenuCommand(GraphMenuCommand command) {
    if (command == GraphMenuCommand::ClearHistory) {
        graph_.ClearHistory();
        return;
    }
    if (commandHandler_) commandHandler_(command);
}

void BodeGraphWidget::ToolImageClicked(ToolImage image) {
    switch (image) {
        case ToolImage::Refresh: graph_.ClearHistory(); break;
        case ToolImage::Properties: RunMenuCommand(GraphMenuCommand::Properties); break;
        case ToolImage::Cursor: graph_.CursorVisible(!graph_.CursorVisible()); break;
        case ToolImage::Menu: ShowMenu(QCursor::pos()); break;
    }
}

// ---------------------------------------------------------------------------
// Window events

int BodeGraphWidget::IndexAtPixel(double pixelX) const {
    // The grid point drawn at or left of this pixel: a pixel stands for the
    // twips up to its middle.
    return IndiceDaCoordinataX(graph_, TwipsX(std::floor(pixelX) + 0.5) - 0.5);
}

void BodeGraphWidget::RaiseMouseClick(std::int32_t x, std::int32_t y) {
    if (GraphListener* listener = graph_.Listener()) listener->MouseClick(x, y, graph_.CursorX(), 0);
}

void BodeGraphWidget::RedrawFromEvent() {
    // A window event has no caller to take a failure: the picture stays as
    // it was, and the next redraw tries again.
    try {
        graph_.DisegnaGrafico();
    } catch (const std::exception&) {
    }
}

void BodeGraphWidget::paintEvent(QPaintEvent*) {
    if (!imageDrawn_ || redrawnSize_ != size()) {
        SyncControlSize();
        RedrawFromEvent();
    }
    DrawPendingPixels();
    QPainter p(this);
    if (image_.isNull()) {
        p.fillRect(rect(), ToQColor(graph_.BackColor()));
        return;
    }
    p.drawImage(0, 0, image_);

    const GraphSettings& s = graph_.Settings();
    const int y1 = PixelsY(s.GraphY1), y2 = PixelsY(s.GraphY2);
    auto label = [&](const FixedCursorPlace& place, std::int32_t color) {
        const QString text = Q(place.label);
        const QFontMetrics metrics(measurer_.Font());
        const QRect box(PixelsX(place.labelX), PixelsY(place.labelY), metrics.horizontalAdvance(text), metrics.height());
        p.fillRect(box, ToQColor(s.GraphBackColor));
        p.setPen(ToQColor(color));
        p.setFont(measurer_.Font());
        p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text);
    };
    for (int c = 0; c < kGraphCurves; ++c) {
        if (!graph_.FixedYCursorVisible(c)) continue;
        const auto place = PlaceFixedYCursor(graph_, c, measurer_);
        if (!place) continue;
        const std::int32_t color = graph_.Curve(c).Color;
        p.setPen(QPen(ToQColor(color), 1, Qt::DashLine));
        p.drawLine(PixelsX(place->x1), PixelsY(place->y1), PixelsX(place->x2), PixelsY(place->y2));
        label(*place, color);
    }
    if (graph_.FixedXCursorVisible()) {
        if (const auto place = PlaceFixedXCursor(graph_, measurer_)) {
            p.setPen(QPen(ToQColor(s.FixedXCursorColor), 1, Qt::DashLine));
            p.drawLine(PixelsX(place->x1), y1, PixelsX(place->x2), y2);
            label(*place, s.FixedXCursorColor);
        }
    }
    const std::int32_t cursorX = graph_.XCoordTable()[static_cast<unsigned>(graph_.CursorX())];
    if (cursorLineVisible_ && cursorX >= s.GraphX1 && cursorX <= s.GraphX2) {
        const int x = PixelsX(cursorX);
        p.setPen(QPen(ToQColor(s.CursorColor), 1, Qt::DotLine));
        p.drawLine(x, y1, x, y2);
    }
}

void BodeGraphWidget::resizeEvent(QResizeEvent*) {
    SyncControlSize();
    if (!graph_.DrawnOnce()) return;
    if (cursorLineVisible_) graph_.CursorVisible(false);
    RedrawFromEvent();
    if (GraphListener* listener = graph_.Listener()) listener->Resize();
}

void BodeGraphWidget::showEvent(QShowEvent*) {
    UpdateScale();
    SyncControlSize();
    RedrawFromEvent();
}

void BodeGraphWidget::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        measurer_.SetFont(font());
        if (graph_.DrawnOnce()) RedrawFromEvent();
    }
    QWidget::changeEvent(event);
}

void BodeGraphWidget::mousePressEvent(QMouseEvent* event) {
    const double x = TwipsX(event->position().x());
    const double y = TwipsY(event->position().y());
    graph_.SetMousePosition(static_cast<std::int32_t>(RoundHalfEven(x)), static_cast<std::int32_t>(RoundHalfEven(y)));
    if (event->button() == Qt::RightButton) {
        rightButtonDown_ = true;
        menuOpen_ = true;
        ShowMenu(event->globalPosition().toPoint());
        return;
    }
    rightButtonDown_ = false;
    if (event->button() != Qt::LeftButton || menuOpen_) return;
    if (!graph_.CursorVisible()) graph_.CursorVisible(true);
    else PlaceCursor(IndexAtPixel(event->position().x()));
    if (graph_.RangeEnabled()) {
        graph_.RangeStartHz() = static_cast<std::int32_t>(RoundHalfEven(graph_.CursorFrequency()));
        graph_.RangeEndHz() = 0;
        graph_.SetRange(0, 0, 0, -1);
    }
    RaiseMouseClick(graph_.MouseX(), graph_.MouseY());
}

void BodeGraphWidget::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() != Qt::LeftButton || menuOpen_) {
        menuOpen_ = false;
        return;
    }
    const double x = TwipsX(event->position().x());
    const double y = TwipsY(event->position().y());
    PlaceCursor(IndexAtPixel(event->position().x()));
    if (graph_.RangeEnabled()) {
        std::int32_t& start = graph_.RangeStartHz();
        std::int32_t& end = graph_.RangeEndHz();
        end = static_cast<std::int32_t>(RoundHalfEven(graph_.CursorFrequency()));
        if (start > 0 && end > 0)
            graph_.SetRange(2, static_cast<float>(start), static_cast<float>(end), graph_.RangeColor());
    }
    RaiseMouseClick(static_cast<std::int32_t>(RoundHalfEven(x)), static_cast<std::int32_t>(RoundHalfEven(y)));
}

void BodeGraphWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    if (afterDoubleClick_) {
        // The release that ends a double click brings no further click.
        afterDoubleClick_ = false;
        return;
    }
    RaiseMouseClick(graph_.MouseX(), graph_.MouseY());
}

void BodeGraphWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    afterDoubleClick_ = true;
    if (GraphListener* listener = graph_.Listener())
        listener->MouseDblClick(graph_.MouseX(), graph_.MouseY(), graph_.CursorX(), 0);
}

void BodeGraphWidget::keyPressEvent(QKeyEvent* event) {
    HandleCursorKey(event->key());
    QWidget::keyPressEvent(event);
}

bool BodeGraphWidget::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == frequencyBox_ && type == QEvent::KeyPress) {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        const int key = keyEvent->key();
        if (IsEnterKey(keyEvent)) OnFrequencyEntered();
        else if (HandleCursorKey(key)) return false;
        // Typing replaces the shown frequency with a number: its unit goes.
        const QString text = frequencyBox_->text();
        const qsizetype blank = text.indexOf(' ');
        if (blank >= 0 && !keyEvent->text().isEmpty() && keyEvent->text().at(0).isPrint()) {
            const bool all = frequencyBox_->selectedText() == text;
            frequencyBox_->setText(text.left(blank));
            if (all) frequencyBox_->selectAll();
        }
        return NumberBoxKey(frequencyBox_, keyEvent, SignRule::None);
    }
    if (watched == panel_ && type == QEvent::Resize) {
        OnPanelResized();
        return false;
    }
    if ((watched == panel_ || watched == toolBox_) &&
        (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
         type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove)) {
        return true;  // the panel and the tool box keep their clicks from the plot
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace zeph
