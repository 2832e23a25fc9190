/*
 * Builds the graph window over the session's frmGrafici state, the floating window that can hold
 * its impedance graph, and the memory label dialog, and registers their three factories.
 * GraphWindowFrame, the base of both windows, makes its MDI subwindow frameless and builds the
 * caption bar with its zoom image. In the floating layout it also drags the frame by the caption
 * and resizes it by its borders. Places are computed in twips by the state's placing functions and
 * converted to pixels at the logical DPI. The impedance graph belongs to the graph window but is
 * reparented into the floating window's box; the file-level pointers g_graphWindow and g_floating
 * let each window find the other, hand the graph back, and retire a predecessor the host has not
 * yet deleted.
 */
#include "box-designer/widgets/graph_window_widget.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/settings_file.h"
#include "graph/widget/bode_graph_widget.h"
#include "graph/widget/graph_output.h"
#include "box-designer/state/layout_manager.h"
#include "box-designer/procedures/graph_window_procedures.h"
#include "box-designer/procedures/project_memories.h"
#include "box-designer/procedures/edit_transaction.h"
#include "box-designer/widgets/child_windows.h"
#include "box-designer/procedures/project_session.h"
#include "box-designer/models/simulation_driver.h"
#include "platform/state_follower.h"
#include "platform/bgr_colour.h"

namespace zeph {

namespace {

// The extensions a graph's picture may be saved with ("%1" the list).
constexpr int kImageExtensionsString = 492;

// A QPointer clears itself when its widget is deleted, so a deleted window reads as null. Each
// pointer is also cleared by Retire of the window it names.
QPointer<GraphWindowWidget> g_graphWindow;
QPointer<FloatingImpedanceWidget> g_floating;


QString Q(const std::string& text) { return QString::fromStdString(text); }

// The face of both frames, behind the caption bar and the white graph panel.
const QColor kBackColor(240, 240, 240);

void PaintZoom(QPainter& p, const QRect& r) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(FromBgr(kBoxDesignerBlue));
    p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    // A window frame with an arrow to its corner: maximise and restore.
    const QRectF inner = QRectF(r).adjusted(r.width() * 0.25, r.height() * 0.25, -r.width() * 0.25,
                                            -r.height() * 0.25);
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(inner);
    p.drawLine(inner.topLeft() + QPointF(0, 2), inner.topRight() + QPointF(0, 2));
}

void PaintClearCurves(QPainter& p, const QRect& r) {
    p.setRenderHint(QPainter::Antialiasing);
    // Inset 1.5 pixels so the strokes stay inside. The grey copy of the curve is the same path
    // moved down a quarter of the height.
    const QRectF b = QRectF(r).adjusted(1.5, 1.5, -1.5, -1.5);
    // Two traces, the lighter one the history, crossed out by a stroke.
    QPainterPath trace;
    trace.moveTo(b.left(), b.bottom() - b.height() * 0.2);
    trace.cubicTo(b.left() + b.width() * 0.3, b.top(), b.left() + b.width() * 0.6, b.top() + b.height() * 0.3,
                  b.right(), b.top() + b.height() * 0.35);
    p.setPen(QPen(QColor(150, 150, 150), 1.2));
    p.drawPath(trace.translated(0, b.height() * 0.25));
    p.setPen(QPen(Qt::white, 1.6));
    p.drawPath(trace);
    p.setPen(QPen(QColor(232, 80, 60), 2.0));
    p.drawLine(QPointF(b.left() + b.width() * 0.55, b.bottom()), QPointF(b.right(), b.top() + b.height() * 0.55));
}

void PaintUndo(QPainter& p, const QRect& r) {
    p.setRenderHint(QPainter::Antialiasing);
    // The arc runs from a fifth of the way in, over the top to the right side and back along the
    // bottom; the two short lines at its start form the arrowhead.
    const QRectF b = QRectF(r).adjusted(2.5, 2.5, -2.5, -2.5);
    p.setPen(QPen(Qt::white, 1.8));
    QPainterPath arc;
    arc.moveTo(b.left() + b.width() * 0.2, b.center().y());
    arc.cubicTo(b.left() + b.width() * 0.3, b.top(), b.right(), b.top(), b.right(), b.center().y() + 1);
    arc.cubicTo(b.right(), b.bottom(), b.center().x(), b.bottom(), b.left() + b.width() * 0.35, b.bottom());
    p.drawPath(arc);
    const QPointF tip(b.left() + b.width() * 0.2, b.center().y());
    p.drawLine(tip, tip + QPointF(0, -b.height() * 0.35));
    p.drawLine(tip, tip + QPointF(b.width() * 0.3, 0));
}

// The text of a disabled label on the dark bar: grey, as the disabled
// check box beside it.
constexpr QRgb kDisabledLabelText = 0x8c8c8c;

// Labels painted on the caption bar. The text is white and the background translucent so the bar's
// gradient shows behind; the disabled colour sits in the palette's Disabled group, so Qt applies
// it by itself.
QLabel* WhiteLabel(QWidget* parent, bool bold = false) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);  // titles name the project
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    pal.setColor(QPalette::Disabled, QPalette::WindowText, QColor(kDisabledLabelText));
    label->setPalette(pal);
    if (bold) {
        QFont f = label->font();
        f.setBold(true);
        f.setPointSizeF(9.75);
        label->setFont(f);
    }
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

}  // namespace

// ---- Toolbar image --------------------------------------------------------------

ToolbarImage::ToolbarImage(PressedLook& look, Painter paint, QWidget* parent)
    : QWidget(parent), look_(look), paint_(std::move(paint)) {
    setCursor(Qt::PointingHandCursor);
}

void ToolbarImage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // One pixel is taken off so the drawing still fits when shifted one pixel right and down while
    // pressed. A disabled image is drawn at 40% opacity.
    QRect r = rect().adjusted(0, 0, -1, -1);
    if (shifted_) r.translate(1, 1);
    if (!isEnabled()) p.setOpacity(0.4);
    paint_(p, r);
}

void ToolbarImage::mousePressEvent(QMouseEvent* event) {
    // The PressedLook is shared by the images of one window and decides whether this press shows
    // as pressed; only then is the image shifted and repainted.
    if (look_.Press()) {
        shifted_ = true;
        update();
    }
    event->accept();
}

void ToolbarImage::mouseReleaseEvent(QMouseEvent* event) {
    if (look_.Release()) {
        shifted_ = false;
        update();
    }
    event->accept();
    // clicked runs only for a left-button release inside the image, and only when a handler is
    // set. The event is accepted in every case, so the frame's border drag does not see it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && clicked) clicked();
}

// ---- Caption bar ----------------------------------------------------------------

CaptionBar::CaptionBar(QWidget* parent) : QWidget(parent) {}

void CaptionBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(70, 70, 70));
    g.setColorAt(0.5, QColor(40, 40, 40));
    g.setColorAt(1, QColor(28, 28, 28));
    p.fillRect(rect(), g);
}

// ---- Drags of the floating layout -------------------------------------------------

GraphWindowFrame::GraphWindowFrame(ProjectSession& session, QWidget* parent) : QWidget(parent), session_(session) {
    // Mouse tracking delivers moves with no button down, which mouseMoveEvent needs to show the
    // border sizing cursors.
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kBackColor);
    setPalette(pal);
}

QWidget* GraphWindowFrame::Frame() {
    // The widget that moves and resizes: the QMdiSubWindow when hosted in one, otherwise this
    // widget.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) return sub;
    return this;
}

// 1440 twips to the inch, divided by the logical DPI, gives 15 twips per pixel at 96 DPI. max
// keeps a zero DPI from dividing by zero.
double GraphWindowFrame::TwipsPerPixelX() const { return 1440.0 / std::max(1, logicalDpiX()); }
double GraphWindowFrame::TwipsPerPixelY() const { return 1440.0 / std::max(1, logicalDpiY()); }

bool GraphWindowFrame::FloatingLayout() const { return session_.modLayout.ModoLayout() == tundo_settings::kFloatingLayout; }

bool GraphWindowFrame::event(QEvent* event) {
    // When the widget is placed in a QMdiSubWindow that still has a frame, the frame is removed.
    // setWindowFlags hides a shown window, so a visible one is shown again.
    if (event->type() == QEvent::ParentChange) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
            if (!(sub->windowFlags() & Qt::FramelessWindowHint)) {
                const bool visible = sub->isVisible();
                sub->setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);
                if (visible) sub->show();
            }
        }
    }
    return QWidget::event(event);
}

void GraphWindowFrame::ForwardCaptionEvents(QWidget* widget) {
    // Mouse events on the caption bar and on the labels over it reach eventFilter, which drags the
    // frame; tracking lets moves arrive too.
    widget->installEventFilter(this);
    widget->setMouseTracking(true);
}

void GraphWindowFrame::BuildCaptionBar(PressedLook& look, WindowZoom& zoom) {
    const double tx = TwipsPerPixelX(), ty = TwipsPerPixelY();
    // Twips are rounded to whole pixels: at 15 twips per pixel, 255 twips give 17 pixels.
    const auto px = [tx](double t) { return static_cast<int>(std::lround(t / tx)); };
    const auto py = [ty](double t) { return static_cast<int>(std::lround(t / ty)); };
    captionBar_ = new CaptionBar(this);
    ForwardCaptionEvents(captionBar_);
    caption_ = WhiteLabel(this, true);
    ForwardCaptionEvents(caption_);
    zoomImage_ = new ToolbarImage(look, PaintZoom, this);
    zoomImage_->setGeometry(px(graph_geometry::ZoomLeft), py(graph_geometry::ZoomTop), px(graph_geometry::ZoomSize),
                            py(graph_geometry::ZoomSize));
    // zoom is captured by reference, so the WindowZoom passed in must outlive the image.
    // AlternaZoom chooses the new state and calls back to maximise or restore the frame.
    zoomImage_->clicked = [this, &zoom] {
        QWidget* frame = Frame();
        session_.modLayout.AlternaZoom(zoom, [frame](bool maximised) {
            if (maximised) frame->showMaximized();
            else frame->showNormal();
        });
    };
}

bool GraphWindowFrame::eventFilter(QObject* watched, QEvent* event) {
    // Only the three mouse events are handled here; anything else goes to the base filter.
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseMove &&
        event->type() != QEvent::MouseButtonRelease) {
        return QWidget::eventFilter(watched, event);
    }
    auto* mouse = static_cast<QMouseEvent*>(event);
    QWidget* frame = Frame();
    const QPoint global = mouse->globalPosition().toPoint();
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            // A drag starts only in the floating layout and only with the left button alone. The
            // size cursor overrides every widget until the release.
            if (FloatingLayout() && mouse->buttons() == Qt::LeftButton) {
                captionDrag_.Begin(frame, global);
                QApplication::setOverrideCursor(Qt::SizeAllCursor);
                return true;
            }
            break;
        case QEvent::MouseMove:
            // Moves are followed only while that drag is on and the left button is still held.
            if (captionDrag_.Active() && mouse->buttons() == Qt::LeftButton) {
                captionDrag_.Follow(global);
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            // The override cursor is restored only for a drag that set it, so each set is paired
            // with one restore.
            if (captionDrag_.Active()) {
                captionDrag_.End();
                QApplication::restoreOverrideCursor();
                return true;
            }
            break;
        default: break;
    }
    return QWidget::eventFilter(watched, event);
}

void GraphWindowFrame::mousePressEvent(QMouseEvent* event) {
    // Border grabs exist only in the floating layout and only with the left button down.
    // GrabBorder records which border, within 5 pixels of the edge, was pressed.
    if (!FloatingLayout() || !(event->buttons() & Qt::LeftButton)) return QWidget::mousePressEvent(event);
    const QPoint at = event->position().toPoint();
    grab_ = GrabBorder(at.x(), at.y(), width(), height(), 5, 5);
    borderDrag_ = true;
}

void GraphWindowFrame::mouseMoveEvent(QMouseEvent* event) {
    if (!FloatingLayout()) return QWidget::mouseMoveEvent(event);
    const QPoint at = event->position().toPoint();
    const bool leftDown = event->buttons() & Qt::LeftButton;
    if (borderDrag_ && leftDown) {
        double w = width(), h = height();
        // DragBorder updates the widget's width and height from the pointer, and the frame is
        // resized by the same change, which keeps a subwindow's own margin. For example, a
        // 600-pixel widget in a 610-pixel frame dragged to 650 makes the frame 660.
        DragBorder(grab_, at.x(), at.y(), 5, 5, w, h);
        QWidget* frame = Frame();
        frame->resize(frame->width() + static_cast<int>(w) - width(), frame->height() + static_cast<int>(h) - height());
        return;
    }
    // With no border drag, the cursor follows the border under the pointer; Unchanged leaves it as
    // it is.
    switch (BorderPointerAt(at.x(), at.y(), width(), height(), 5, 5, leftDown)) {
        case BorderPointer::Default: unsetCursor(); break;
        case BorderPointer::SizeWE: setCursor(Qt::SizeHorCursor); break;
        case BorderPointer::SizeNS: setCursor(Qt::SizeVerCursor); break;
        case BorderPointer::SizeNESW: setCursor(Qt::SizeBDiagCursor); break;
        case BorderPointer::Unchanged: break;
    }
}

void GraphWindowFrame::mouseReleaseEvent(QMouseEvent* event) {
    // Every release ends the border drag and forgets the grabbed border.
    borderDrag_ = false;
    grab_ = {};
    QWidget::mouseReleaseEvent(event);
}

// ---- Graph window ---------------------------------------------------------------

GraphWindowWidget::GraphWindowWidget(ProjectSession& session, QWidget* parent)
    : GraphWindowFrame(session, parent), state_(session.frmGrafici) {
    const double tx = TwipsPerPixelX(), ty = TwipsPerPixelY();
    const auto px = [tx](double t) { return static_cast<int>(std::lround(t / tx)); };
    const auto py = [ty](double t) { return static_cast<int>(std::lround(t / ty)); };
    // Starts at the design size; the layout applied after the first show places it.
    resize(px(graph_geometry::DesignWidth), py(graph_geometry::DesignHeight));

    // The zoom, undo and clear images all share the state's one PressedLook.
    BuildCaptionBar(state_.imageButtons, state_.zoom);
    undoImage_ = new ToolbarImage(state_.imageButtons, PaintUndo, this);
    undoImage_->setGeometry(px(graph_geometry::UndoLeft), py(graph_geometry::ClearImageTop),
                            px(graph_geometry::ClearImageSize), py(graph_geometry::ClearImageSize));
    undoImage_->clicked = [this] {
        UndoImageClick(session_);
        // Undo changes the window's state, so the state is shown again at once.
        SyncFromState();
    };
    clearImage_ = new ToolbarImage(state_.imageButtons, PaintClearCurves, this);
    clearImage_->resize(px(graph_geometry::ClearImageSize), py(graph_geometry::ClearImageSize));
    clearImage_->clicked = [this] { CancellaCurve(session_); };

    autoRefresh_ = new QCheckBox(this);
    autoRefresh_->setGeometry(px(1920), py(75), px(graph_geometry::CheckSize), py(graph_geometry::CheckSize));
    // The auto-refresh box only stores its tick here, with no sync.
    connect(autoRefresh_, &QCheckBox::clicked, this, [this](bool on) { state_.chkAggiornaGrafici.SetTicked(on); });
    autoRefreshLabel_ = WhiteLabel(this);
    autoRefreshLabel_->move(px(2280), py(75));
    ForwardCaptionEvents(autoRefreshLabel_);

    memoryLabel_ = WhiteLabel(this);
    memoryLabel_->move(px(graph_geometry::MemoryLabelLeft), py(75));
    // Ten memory buttons. A left click, and a right click through the context-menu request, each
    // go to their procedure with the button's index; the window is then synced.
    for (int i = 0; i < 10; ++i) {
        auto* button = new QPushButton(this);
        button->setGeometry(px(graph_geometry::MemoryButtonLefts[i]), py(graph_geometry::MemoryButtonTop),
                            px(graph_geometry::MemoryButtonWidth), py(graph_geometry::MemoryButtonHeight));
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(button, &QPushButton::clicked, this, [this, i] {
            MemoryButtonClick(session_, i);
            SyncFromState();
        });
        connect(button, &QPushButton::customContextMenuRequested, this, [this, i] {
            MemoryButtonRightClick(session_, i);
            SyncFromState();
        });
        memory_[static_cast<std::size_t>(i)] = button;
    }

    // Each flag is a check box plus a separate label. state is captured by reference, so its
    // CheckBoxState must outlive the box; a click stores the tick and syncs.
    const auto flag = [&](QCheckBox*& box, QLabel*& label, CheckBoxState& state, double boxLeft, double labelLeft) {
        box = new QCheckBox(this);
        box->setGeometry(px(boxLeft), py(graph_geometry::FlagTop), px(graph_geometry::CheckSize),
                         py(graph_geometry::CheckSize));
        connect(box, &QCheckBox::clicked, this, [this, &state](bool on) {
            state.SetTicked(on);
            SyncFromState();
        });
        label = WhiteLabel(this);
        label->move(px(labelLeft), py(graph_geometry::FlagTop));
        ForwardCaptionEvents(label);
    };
    flag(roomFlag_, roomLabel_, state_.chkFlagAmbiente, graph_geometry::RoomCheckLeft, graph_geometry::RoomLabelLeft);
    flag(activeFlag_, activeLabel_, state_.chkFlagFiltroAttivo, graph_geometry::ActiveCheckLeft,
         graph_geometry::ActiveLabelLeft);
    flag(passiveFlag_, passiveLabel_, state_.chkFlagFiltroPassivo, graph_geometry::PassiveCheckLeft,
         graph_geometry::PassiveLabelLeft);

    panel_ = new QWidget(this);
    panel_->setAutoFillBackground(true);
    QPalette white = panel_->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel_->setPalette(white);
    // The filter refits the graphs whenever the panel is resized.
    panel_->installEventFilter(this);
    response_ = new BodeGraphWidget(state_.Response(), panel_);
    impedance_ = new BodeGraphWidget(state_.Impedance(), panel_);
    // The outputs hold the graphs they act on, so the destructor destroys them first.
    responseOutput_ = std::make_unique<GraphOutput>(*response_, session_.ctx);
    responseOutput_->ConnectCommands();
    impedanceOutput_ = std::make_unique<GraphOutput>(*impedance_, session_.ctx);
    impedanceOutput_->ConnectCommands();
    // Pictures of the graphs go beside the projects. What leaves the
    // program shows what the windows show: a value typed and not yet taken
    // is taken first, and a refused one keeps the graph in.
    for (GraphOutput* output : {responseOutput_.get(), impedanceOutput_.get()}) {
        // The folder is asked for at each output, so it follows the session's current documents
        // folder.
        output->ImageFolder = [this] { return session_.DocumentsFolder(); };
        output->ImageExtensionsString = kImageExtensionsString;
        output->BeforeOutput = [this] { return CommitEdit(session_, EditStart::Command); };
    }

    // Windows that the host unloaded but has not deleted yet (New Project
    // unloads every window, then shows new ones) give up the session's
    // state before this window takes it.
    if (g_floating && !session_.mdiMainForm.IsLoaded(ChildWindow::FloatingImpedance)) g_floating->Retire();
    // Any other graph window still standing is retired. The floating window above is retired only
    // when the host no longer counts it as loaded.
    if (g_graphWindow && g_graphWindow.data() != this) g_graphWindow->Retire();
    // The state asks for a new toolbar layout through Resized; Retire clears this hook and the
    // ones below.
    state_.Resized = [this] { PlaceToolbar(); };
    // The Graph menu's copy, save and properties items act on these graphs,
    // wherever the impedance graph lives just now.
    session_.mdiMainForm.GraphCommandHandler = [this](int graph, GraphMenuCommand command) {
        // Graph 0 is the response and 1 the impedance, which is null once its widget is gone; any
        // other number does nothing.
        BodeGraphWidget* target = graph == 0 ? response_ : (graph == 1 ? impedance_.data() : nullptr);
        if (target) target->RunMenuCommand(command);
    };
    // Loaded only after predecessors have given up the state, and before g_graphWindow names this
    // window.
    LoadGraphWindow(session_);
    g_graphWindow = this;
    session_.modLayout.MoveImpedanceGraph = [this](bool toFloating) { MoveImpedanceGraph(toFloating); };
    // In an active floating layout with a floating window already made, the impedance graph moves
    // there at once.
    if (session_.modLayout.FloatingAttivo && g_floating) MoveImpedanceGraph(true);

    // Changes made elsewhere reach the window here, except after it is retired.
    StateFollower::Instance().Follow(this, [this] {
        if (!retired_) SyncFromState();
    });
    SyncFromState();
    // Syncing first gives the labels their texts before PlaceToolbar measures them.
    PlaceToolbar();
}

void GraphWindowWidget::Retire() {
    if (retired_) return;
    retired_ = true;
    // The session's hooks into this window are cleared first, so nothing calls it after the
    // unload.
    state_.Resized = nullptr;
    session_.mdiMainForm.GraphCommandHandler = nullptr;
    session_.modLayout.MoveImpedanceGraph = nullptr;
    UnloadGraphWindow(session_);
    // g_graphWindow is cleared only when it still names this window, so a successor stays found.
    if (g_graphWindow.data() == this) g_graphWindow = nullptr;
}

GraphWindowWidget::~GraphWindowWidget() {
    // A window whose successor already stands was retired when that one was
    // made: the session's state is the new window's.
    if (!retired_ && g_graphWindow.data() == this) Retire();
    // The outputs refer to the graphs, so they go before the impedance graph can be deleted.
    impedanceOutput_.reset();
    responseOutput_.reset();
    // The impedance graph may live in the floating window just now.
    if (impedance_ && impedance_->parentWidget() != panel_) delete impedance_.data();
}

void GraphWindowWidget::SyncFromState() {
    // Text is set and the label resized only on a change, since PlaceToolbar reads the label
    // widths.
    const auto label = [](QLabel* l, const LabelState& s) {
        if (l->text() != Q(s.Caption)) {
            l->setText(Q(s.Caption));
            l->adjustSize();
        }
        l->setVisible(s.Visible);
        l->setEnabled(s.Enabled);
    };
    const auto box = [](QCheckBox* b, const CheckBoxState& s, QLabel* l) {
        // Blocked so mirroring emits no signal. A label follows its box's enabled and visible
        // state.
        const QSignalBlocker block(b);
        b->setChecked(s.Ticked());
        b->setEnabled(s.Enabled);
        b->setVisible(s.Visible);
        if (l) {
            l->setEnabled(s.Enabled);
            l->setVisible(s.Visible);
        }
    };
    // The texts whose widths move the toolbar are noted before the sync and compared after it;
    // PlaceToolbar runs only if one changed.
    const QString before = caption_->text() + '\n' + roomLabel_->text() + '\n' + memoryLabel_->text();
    label(caption_, state_.lblCaption);
    label(autoRefreshLabel_, state_.lblAggiornaGrafici);
    label(memoryLabel_, state_.lblMemory);
    // Uses the counts from the last PlaceToolbar: with no buttons shown, or no room for the label,
    // the label stays hidden whatever its state says.
    if (memoryButtonsShown_ == 0 || !memoryLabelShown_) memoryLabel_->setVisible(false);
    label(activeLabel_, state_.lblFlagFiltroAttivo);
    label(passiveLabel_, state_.lblFlagFiltroPassivo);
    label(roomLabel_, state_.lblFlagAmbiente);
    box(autoRefresh_, state_.chkAggiornaGrafici, nullptr);
    box(activeFlag_, state_.chkFlagFiltroAttivo, activeLabel_);
    box(passiveFlag_, state_.chkFlagFiltroPassivo, passiveLabel_);
    box(roomFlag_, state_.chkFlagAmbiente, roomLabel_);
    activeFlag_->setToolTip(Q(state_.ToolTipFlagFiltroAttivo));
    activeLabel_->setToolTip(Q(state_.ToolTipFlagFiltroAttivo));
    passiveFlag_->setToolTip(Q(state_.ToolTipFlagFiltroPassivo));
    passiveLabel_->setToolTip(Q(state_.ToolTipFlagFiltroPassivo));
    roomFlag_->setToolTip(Q(state_.ToolTipFlagAmbiente));
    roomLabel_->setToolTip(Q(state_.ToolTipFlagAmbiente));
    zoomImage_->setToolTip(Q(state_.ToolTipZoom));
    zoomImage_->setEnabled(state_.imgZoom.Enabled);
    clearImage_->setToolTip(Q(state_.ToolTipAggiornaGrafici));
    undoImage_->setToolTip(Q(state_.ToolTipUndo));
    undoImage_->setVisible(state_.imgUndo.Visible);
    undoImage_->setEnabled(state_.imgUndo.Enabled);
    for (std::size_t i = 0; i < memory_.size(); ++i) {
        const MemoryButtonState& s = state_.cmdMemory[i];
        QPushButton* b = memory_[i];
        b->setText(Q(s.Caption));
        b->setToolTip(Q(s.ToolTip));
        // A button shows only when its state is visible and its index is within the buttons the
        // toolbar has room for.
        b->setVisible(s.Visible && static_cast<int>(i) < memoryButtonsShown_);
        // A style sheet set again restyles the button: only when its colour changed.
        const QString style = QStringLiteral("background-color: %1").arg(FromBgr(s.BackColor).name());
        if (b->styleSheet() != style) b->setStyleSheet(style);
    }
    if (caption_->text() + '\n' + roomLabel_->text() + '\n' + memoryLabel_->text() != before) PlaceToolbar();
}

void GraphWindowWidget::PlaceToolbar() {
    // Nothing is placed until the constructor has built the panel.
    if (!panel_) return;
    const double tx = TwipsPerPixelX(), ty = TwipsPerPixelY();
    const auto px = [tx](double t) { return static_cast<int>(std::lround(t / tx)); };
    const auto py = [ty](double t) { return static_cast<int>(std::lround(t / ty)); };
    caption_->adjustSize();
    activeLabel_->adjustSize();
    passiveLabel_->adjustSize();
    roomLabel_->adjustSize();
    memoryLabel_->adjustSize();
    GraphToolbarInput in;
    // Every size goes to PlaceGraphToolbar in twips: pixels times twips per pixel.
    in.innerWidth = width() * tx;
    in.innerHeight = height() * ty;
    in.captionWidth = caption_->width() * tx;
    in.activeLabelWidth = activeLabel_->width() * tx;
    in.passiveLabelWidth = passiveLabel_->width() * tx;
    in.checkWidth = activeFlag_->width() * tx;
    in.activeCheckLeft = activeFlag_->x() * tx;
    in.activeLabelLeft = activeLabel_->x() * tx;
    in.passiveCheckLeft = passiveFlag_->x() * tx;
    in.passiveLabelLeft = passiveLabel_->x() * tx;
    // A hidden room flag or memory label is not measured, and its width keeps the input's default.
    if (state_.chkFlagAmbiente.Visible) in.roomLabelWidth = roomLabel_->width() * tx;
    if (state_.lblMemory.Visible) in.memoryLabelWidth = memoryLabel_->width() * tx;
    int digitWidth = 0;
    for (char digit = '0'; digit <= '9'; ++digit)
        digitWidth = std::max(digitWidth, memory_[0]->fontMetrics().horizontalAdvance(QChar(digit)));
    // A memory button is at least the widest digit plus one pixel; a widest digit of 7 pixels at
    // 15 twips per pixel gives 120 twips.
    in.memoryButtonMinWidth = (digitWidth + 1) * tx;
    const GraphToolbarPlaces out = PlaceGraphToolbar(in);

    captionBar_->setGeometry(0, 0, px(out.captionBarWidth), py(graph_geometry::CaptionBarHeight));
    caption_->move(px(out.captionLeft), py(graph_geometry::CaptionTop));
    clearImage_->move(px(out.clearImageLeft), py(graph_geometry::ClearImageTop));
    activeFlag_->move(px(out.activeCheckLeft), activeFlag_->y());
    activeLabel_->move(px(out.activeLabelLeft), activeLabel_->y());
    passiveFlag_->move(px(out.passiveCheckLeft), passiveFlag_->y());
    passiveLabel_->move(px(out.passiveLabelLeft), passiveLabel_->y());
    roomFlag_->move(px(out.roomCheckLeft), roomFlag_->y());
    roomLabel_->move(px(out.roomLabelLeft), roomLabel_->y());
    undoImage_->move(px(out.undoLeft), undoImage_->y());
    memoryLabel_->move(px(out.memoryLabelLeft), memoryLabel_->y());
    memoryButtonsShown_ = out.memoryButtonsShown;
    memoryLabelShown_ = out.memoryLabelShown;
    for (int i = 0; i < 10; ++i) {
        QPushButton* b = memory_[static_cast<std::size_t>(i)];
        b->setGeometry(px(out.memoryButtonLefts[i]), b->y(), px(out.memoryButtonWidth), b->height());
        b->setVisible(state_.cmdMemory[static_cast<std::size_t>(i)].Visible && i < memoryButtonsShown_);
    }
    memoryLabel_->setVisible(state_.lblMemory.Visible && memoryButtonsShown_ > 0 && memoryLabelShown_);
    // The bar is lowered and the zoom image and flags raised, so the controls it overlaps are
    // drawn over it and stay clickable.
    captionBar_->lower();
    for (QWidget* w : std::initializer_list<QWidget*>{zoomImage_, passiveFlag_, passiveLabel_, activeFlag_,
                                                      activeLabel_, roomFlag_, roomLabel_}) {
        w->raise();
    }
    panel_->setGeometry(px(out.panel.left), py(out.panel.top), px(out.panel.width), py(out.panel.height));
    // The graphs are placed for the panel's new size; the panel's Resize event does the same
    // through eventFilter.
    PlaceGraphsInPanel();
}

void GraphWindowWidget::PlaceGraphsInPanel() {
    const double tx = TwipsPerPixelX(), ty = TwipsPerPixelY();
    const auto rect = [tx, ty](const TwipsRect& r) {
        return QRect(static_cast<int>(std::lround(r.left / tx)), static_cast<int>(std::lround(r.top / ty)),
                     static_cast<int>(std::lround(r.width / tx)), static_cast<int>(std::lround(r.height / ty)));
    };
    const bool floating = FloatingLayout();
    // In the floating layout the places are computed for the response alone, and an impedance
    // graph still in the panel is hidden.
    const GraphPanelPlaces places = PlaceGraphs(panel_->width() * tx, panel_->height() * ty, floating);
    response_->setGeometry(rect(places.response));
    // The impedance graph is touched only while it lives in this panel; otherwise the floating
    // window fits it.
    if (impedance_ && impedance_->parentWidget() == panel_) {
        impedance_->setVisible(!floating);
        if (!floating) impedance_->setGeometry(rect(places.impedance));
    }
}

void GraphWindowWidget::MoveImpedanceGraph(bool toFloating) {
    // Nothing happens once the impedance graph is gone.
    if (!impedance_) return;
    if (toFloating && g_floating) {
        // setParent hides a widget, so the graph is shown again after each move; FitGraph then
        // sizes it to the floating box.
        if (impedance_->parentWidget() != g_floating->GraphBox()) impedance_->setParent(g_floating->GraphBox());
        impedance_->show();
        g_floating->FitGraph();
    } else if (!toFloating && impedance_->parentWidget() != panel_) {
        impedance_->setParent(panel_);
        impedance_->show();
    }
    // The layouts re-caption the window as they move the graph.
    SyncFromState();
    PlaceGraphsInPanel();
}

void GraphWindowWidget::resizeEvent(QResizeEvent* event) {
    GraphWindowFrame::resizeEvent(event);
    PlaceToolbar();
}

void GraphWindowWidget::showEvent(QShowEvent* event) {
    GraphWindowFrame::showEvent(event);
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (sub && sub != watchedFrame_) {
        watchedFrame_ = sub;
        // Connected once per subwindow; each change of the subwindow's active state is passed to
        // the state.
        connect(sub, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates, Qt::WindowStates now) {
            state_.Activated(now.testFlag(Qt::WindowActive));
        });
    }
    if (!shownOnce_) {
        shownOnce_ = true;
        // The window stands at its design size until a layout places it: the
        // floating layout keeps the graph window's height.
        QWidget* frame = Frame();
        // A frame smaller than 2 pixels has not been sized yet, so it takes the design size.
        if (frame != this && (frame->width() < 2 || frame->height() < 2)) {
            frame->resize(static_cast<int>(std::lround(graph_geometry::DesignWidth / TwipsPerPixelX())),
                          static_cast<int>(std::lround(graph_geometry::DesignHeight / TwipsPerPixelY())));
        }
        // The window came after the layout of the project windows: place it.
        QPointer<GraphWindowWidget> self(this);
        // Deferred to the event loop so the layout runs after the show; the QPointer skips it if
        // the window is gone by then.
        QTimer::singleShot(0, this, [self] {
            if (!self) return;
            ProjectSession& s = self->Session();
            s.mdiMainForm.ApplicaLayout(s.modLayout.ModoLayout(), false);
        });
    }
}

void GraphWindowWidget::changeEvent(QEvent* event) {
    // Outside a subwindow, activation comes from Qt's activation change; inside one, the
    // windowStateChanged connection reports it.
    if (event->type() == QEvent::ActivationChange && !qobject_cast<QMdiSubWindow*>(parentWidget())) {
        state_.Activated(isActiveWindow());
    }
    GraphWindowFrame::changeEvent(event);
}

bool GraphWindowWidget::eventFilter(QObject* watched, QEvent* event) {
    // A panel resize refits the graphs; the base then handles caption drags.
    if (watched == panel_ && event->type() == QEvent::Resize) PlaceGraphsInPanel();
    return GraphWindowFrame::eventFilter(watched, event);
}

// ---- Floating impedance window ----------------------------------------------------

FloatingImpedanceWidget::FloatingImpedanceWidget(ProjectSession& session, QWidget* parent)
    : GraphWindowFrame(session, parent) {
    const double tx = TwipsPerPixelX(), ty = TwipsPerPixelY();
    const auto px = [tx](double t) { return static_cast<int>(std::lround(t / tx)); };
    const auto py = [ty](double t) { return static_cast<int>(std::lround(t / ty)); };
    resize(px(8955), py(5880));
    // The floating window's state lives in the layout module and is loaded here if it was not
    // loaded yet.
    FloatingGraphWindow& state = session_.modLayout.FinestraFloating;
    if (!state.Loaded) state.Load();

    BuildCaptionBar(state.imageButtons, state.zoom);
    caption_->setText(Q(state.lblCaption.Caption));
    caption_->adjustSize();
    // The caption is placed once here; SyncCaption later changes only its text and size.
    caption_->move(px(graph_geometry::CaptionLeft), py(graph_geometry::CaptionTop));
    graphBox_ = new QWidget(this);
    graphBox_->setAutoFillBackground(true);
    QPalette white = graphBox_->palette();
    white.setColor(QPalette::Window, Qt::white);
    graphBox_->setPalette(white);
    graphBox_->installEventFilter(this);
    // g_floating names this window for the graph window, which moves its impedance graph here.
    g_floating = this;
    captionBar_->lower();
    StateFollower::Instance().Follow(this, [this] {
        if (!retired_) SyncCaption();
    });
}

void FloatingImpedanceWidget::HandBackImpedanceGraph() {
    // Only a graph that is in this window's box is handed back; the graph window reparents it into
    // its panel.
    if (g_graphWindow && g_graphWindow->ImpedanceGraph() &&
        g_graphWindow->ImpedanceGraph()->parentWidget() == graphBox_) {
        g_graphWindow->MoveImpedanceGraph(false);
    }
}

void FloatingImpedanceWidget::Retire() {
    if (retired_) return;
    retired_ = true;
    HandBackImpedanceGraph();
    // The layout module is told the floating window is gone; g_floating is cleared only if it
    // still names this window.
    session_.modLayout.FloatingWindowUnloaded();
    if (g_floating.data() == this) g_floating = nullptr;
}

FloatingImpedanceWidget::~FloatingImpedanceWidget() {
    // Hand the impedance graph back before the box goes.
    HandBackImpedanceGraph();
    // A floating window deleted after its successor was made leaves the
    // floating layout to that one.
    if (!retired_ && g_floating.data() == this) Retire();
}

void FloatingImpedanceWidget::FitGraph() {
    // Fits only in the floating layout and only while this window hosts the impedance graph, the
    // graph window and its graph exist, and the graph is actually in this box.
    if (session_.modLayout.ModoLayout() != tundo_settings::kFloatingLayout || !session_.modLayout.FinestraFloating.HostsImpedance()) return;
    if (!g_graphWindow || !g_graphWindow->ImpedanceGraph()) return;
    BodeGraphWidget* graph = g_graphWindow->ImpedanceGraph();
    if (graph->parentWidget() != graphBox_) return;
    const double tx = TwipsPerPixelX(), ty = TwipsPerPixelY();
    // PlaceFloatingGraph takes the box in twips plus the vertical twips per pixel; its rectangle
    // is rounded back to pixels.
    const TwipsRect r = PlaceFloatingGraph(graphBox_->width() * tx, graphBox_->height() * ty, ty);
    graph->setGeometry(static_cast<int>(std::lround(r.left / tx)), static_cast<int>(std::lround(r.top / ty)),
                       static_cast<int>(std::lround(r.width / tx)), static_cast<int>(std::lround(r.height / ty)));
}

void FloatingImpedanceWidget::resizeEvent(QResizeEvent* event) {
    GraphWindowFrame::resizeEvent(event);
    const double tx = TwipsPerPixelX(), ty = TwipsPerPixelY();
    // The caption bar spans the full width. The graph box's new geometry triggers FitGraph through
    // eventFilter.
    captionBar_->setGeometry(0, 0, width(), static_cast<int>(std::lround(graph_geometry::CaptionBarHeight / ty)));
    const TwipsRect box = PlaceFloatingPanel(width() * tx, height() * ty);
    graphBox_->setGeometry(static_cast<int>(std::lround(box.left / tx)), static_cast<int>(std::lround(box.top / ty)),
                           static_cast<int>(std::lround(box.width / tx)),
                           static_cast<int>(std::lround(box.height / ty)));
}

void FloatingImpedanceWidget::SyncCaption() {
    const QString caption = Q(session_.modLayout.FinestraFloating.lblCaption.Caption);
    // Text is set and the size adjusted only on a change.
    if (caption_->text() != caption) {
        caption_->setText(caption);
        caption_->adjustSize();
    }
}

void FloatingImpedanceWidget::paintEvent(QPaintEvent* event) {
    // Each paint is reported to the state with the graph window's view menu, and the caption is
    // brought up to date before the frame paints.
    session_.modLayout.FinestraFloating.Painted(session_.frmGrafici.viewMenu);
    SyncCaption();
    GraphWindowFrame::paintEvent(event);
}

void FloatingImpedanceWidget::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange) {
        // Activation changes go to the floating state together with the graph window's view menu.
        session_.modLayout.FinestraFloating.Activated(session_.frmGrafici.viewMenu, isActiveWindow());
    }
    GraphWindowFrame::changeEvent(event);
}

bool FloatingImpedanceWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == graphBox_ && event->type() == QEvent::Resize) FitGraph();
    return GraphWindowFrame::eventFilter(watched, event);
}

// ---- Memory label dialog --------------------------------------------------------

MemoryLabelDialog::MemoryLabelDialog(ProjectSession& session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), session_(session) {
    const MemoryLabelTexts texts = MemoryLabelCaptions(session_);
    auto* label = new QLabel(Q(texts.label), this);
    text_ = new QLineEdit(Q(MemoryLabelText(session_)), this);
    ok_ = new QPushButton(Q(texts.ok), this);
    // OK is the default button, so Enter in the text box stores the text.
    ok_->setDefault(true);
    delete_ = new QPushButton(Q(texts.remove), this);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(text_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(delete_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
    connect(ok_, &QPushButton::clicked, this, [this] {
        // Both buttons call their procedure and then accept; Delete ignores the typed text.
        MemoryLabelOk(session_, text_->text().toStdString());
        accept();
    });
    connect(delete_, &QPushButton::clicked, this, [this] {
        MemoryLabelDelete(session_);
        accept();
    });
    // Below and right of the pointer, where the clicked button is.
    move(QCursor::pos() + QPoint(4, 4));
}

// ---- Registration ---------------------------------------------------------------

void RegisterGraphWindowWidgets() {
    // One factory per window; the host calls each one the first time its window is shown.
    RegisterChildWindow(ChildWindow::Graphs, [](ProjectSession& s, QWidget* parent) -> QWidget* {
        return new GraphWindowWidget(s, parent);
    });
    RegisterChildWindow(ChildWindow::FloatingImpedance, [](ProjectSession& s, QWidget* parent) -> QWidget* {
        return new FloatingImpedanceWidget(s, parent);
    });
    RegisterChildWindow(ChildWindow::MemoryLabel, [](ProjectSession& s, QWidget* parent) -> QWidget* {
        return new MemoryLabelDialog(s, parent);
    });
}

}  // namespace zeph
