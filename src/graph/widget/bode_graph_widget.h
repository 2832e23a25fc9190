#pragma once
// The graph control on screen: shows a BodeGraph model, drawn into a
// back-buffer image, with the moving cursor and its read-out panel, the fixed
// cursors, the tool box and the pop-up menu over it; forwards the mouse and
// the keys to the model. Hosts talk to the model; the widget follows it.
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "graph/model/bode_graph.h"
#include "graph/model/graph_cursor.h"
#include "graph/model/graph_drawing.h"
#include "graph/widget/graph_tool_box.h"
#include "graph/widget/qpainter_surface.h"
#include "platform/image_button.h"
#include "platform/painted_text.h"

class QLabel;
class QLineEdit;
class QTimer;
class QMenu;
class QVariantAnimation;

namespace zeph {

class BodeGraphWidget : public QWidget, public PaintsTexts, private DrawingView {
public:
    // The widget shows `graph`, which must outlive it; it becomes the
    // graph's view and text measurer until the widget goes.
    explicit BodeGraphWidget(BodeGraph& graph, QWidget* parent = nullptr);
    ~BodeGraphWidget() override;

    BodeGraph& Graph() { return graph_; }
    // The persistent image the redraw draws into.
    const QImage& Image() const;
    double TwipsPerPixelX() const { return twipsPerPixelX_; }
    double TwipsPerPixelY() const { return twipsPerPixelY_; }

    // A translucent filled rectangle on the image (twips, opacity 0..100);
    // the next redraw removes it unless it is drawn again.
    void DrawBox(double tX1, double tY1, double tX2, double tY2, std::int32_t tBackColor, int tOpacity);
    // Corners of the last drawn range box, twips.
    using DrawingView::LastRangeBox;

    // The commands of the pop-up menu and the tool box that reach beyond the
    // drawing (copying, saving, the properties dialog); clearing the history
    // is done here.
    void SetCommandHandler(std::function<void(GraphMenuCommand)> handler) { commandHandler_ = std::move(handler); }
    void RunMenuCommand(GraphMenuCommand command);

    // The pop-up menu, built afresh from the switches and language texts;
    // ShowMenu hides the panel and pops it up at a screen position.
    QMenu* BuildMenu();
    void ShowMenu(const QPoint& globalPos);
    QMenu* Menu() const { return menu_; }
    bool MenuOpen() const { return menuOpen_; }
    bool RightButtonDown() const { return rightButtonDown_; }

    // Parts, for hosts and tests.
    QWidget* CursorPanel() const { return panel_; }
    QLineEdit* FrequencyBox() const { return frequencyBox_; }
    QWidget* ToolBoxWidget() const { return toolBox_; }
    ToolImageButton* ToolImageWidget(ToolImage image) const;
    PanelBar* PanelHandle() const { return panelBar_; }
    std::vector<QLabel*> ValueLabels() const;
    std::vector<QLabel*> CaptionLabels() const;
    // The texts of the last drawn picture (title, scale labels and units),
    // each where it stands in the widget and as wide as its font draws it.
    std::vector<PaintedText> PaintedTexts() const override;

    // Length of the panel's slide, milliseconds (0: none).
    static void SetSlideDuration(int milliseconds);

    // A size change with a long history shows the traces stretched from
    // their last drawing at first, over the background, curves and texts
    // drawn afresh; the traces are drawn again at the new size once no size
    // change has come for this long. True while the stretched traces show.
    static constexpr int kExactTracesDelay = 150;  // milliseconds
    static constexpr int kStretchedTracesFrom = 64;  // traces
    bool TracesStretched() const;
    // Draws the traces at the size shown now, at once.
    void DrawTracesExactly();

    // The tool box images' actions, as a click on each runs them.
    void ToolImageClicked(ToolImage image);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // GraphView
    void Paint(BodeGraph& graph) override;
    void PlaceCursors(BodeGraph& graph) override;
    void PartChanged(BodeGraph& graph, GraphPart part, int index) override;

    void UpdateScale();
    // What the lower layers are drawn from besides the graph's key: the
    // image's size, the scale of twips to pixels and the palette.
    struct LowerLook {
        BackgroundKey key;
        QSize size;
        double twipsX = 0;
        double twipsY = 0;
        qint64 palette = 0;
        bool operator==(const LowerLook&) const = default;
    };
    LowerLook LookOf(BodeGraph& graph) const;
    // Brings the image of the lower layers up to date with the graph.
    void UpdateLowerLayers(BodeGraph& graph);
    // Draws the last redraw's picture into the image, if not done yet.
    void DrawPendingPixels();
    void RedrawFromEvent();
    void SyncControlSize();
    // PosizionaCursore: the moving cursor to a grid index, with its texts.
    void PlaceCursor(int index, bool keepTypedFrequency = false);
    // MostraPannelloCursore and NascondiPannelloCursore.
    void BuildAndShowPanel();
    // Lays the read-out panel's texts and rows out from the graph; `slide`
    // opens it from nothing, otherwise it takes its full height at once.
    void BuildPanel(bool slide);
    double FrequencyBoxMargins() const;
    // A shown panel whose captions no longer match the curves' (a language
    // switch, a curve shown or hidden) is built again.
    void RefreshPanelTexts();
    void HidePanel();
    void OnPanelResized();
    void PlaceToolBox();
    void OnFrequencyEntered();
    bool HandleCursorKey(int key);
    void RaiseMouseClick(std::int32_t x, std::int32_t y);
    int IndexAtPixel(double pixelX) const;
    void SlidePanel(int from, int to, bool hideAtEnd);
    double TwipsX(double pixels) const { return pixels * twipsPerPixelX_; }
    double TwipsY(double pixels) const { return pixels * twipsPerPixelY_; }
    int PixelsX(double twips) const;
    int PixelsY(double twips) const;

    BodeGraph& graph_;
    FontTextMeasurer measurer_;
    double twipsPerPixelX_ = 15;
    double twipsPerPixelY_ = 15;
    QImage image_;
    bool imageDrawn_ = false;     // the graph has been redrawn for this widget
    bool pixelsPending_ = false;  // the image does not show the last redraw yet
    QSize redrawnSize_;           // the widget's size at the last redraw
    // The lower layers (background, grid, history traces) as last drawn, and
    // what they were drawn from. The traces are kept apart as well, on a clear
    // image, while there are any: what a size change stretches.
    QImage lower_;
    QImage traces_;
    bool tracesStretched_ = false;
    QTimer* exactTraces_ = nullptr;
    bool lowerDrawn_ = false;
    LowerLook lowerLook_;
    int lowerHistoryPos_ = -1;
    std::uint64_t lowerContentEpoch_ = 0;
    // A plain background (no history, gradient or picture) is drawn straight
    // into the image the first time; drawn again with the same look (an
    // edit, a cursor) it is kept in the lower layers and copied from then on.
    LowerLook plainLook_;
    bool plainDrawn_ = false;

    bool cursorLineVisible_ = false;
    bool rightButtonDown_ = false;
    bool menuOpen_ = false;
    bool afterDoubleClick_ = false;
    ImageButton::PressFlags toolImageFlags_;

    QWidget* panel_ = nullptr;
    QLabel* frequencyCaption_ = nullptr;
    QLineEdit* frequencyBox_ = nullptr;
    PanelBar* panelBar_ = nullptr;
    struct Row {
        int curve;
        QLabel* caption;
        QLabel* value;
    };
    std::vector<Row> rows_;
    int panelHeight_ = 0;
    QVariantAnimation* slide_ = nullptr;

    QWidget* toolBox_ = nullptr;
    std::vector<ToolImageButton*> toolImages_;
    QMenu* menu_ = nullptr;
    std::function<void(GraphMenuCommand)> commandHandler_;
};

}  // namespace zeph
