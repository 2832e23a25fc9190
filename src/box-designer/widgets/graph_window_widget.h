#pragma once
// The graph window (response and impedance graphs under a toolbar), the
// floating impedance window of the floating layout, and the memory-label
// dialog, as Qt widgets over the session's logic objects.
#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "graph/widget/bode_graph_widget.h"
#include "box-designer/state/graph_window.h"
#include "box-designer/state/graph_window_geometry.h"
#include "platform/caption_drag.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace zeph {

struct ProjectSession;
class GraphOutput;
class FloatingImpedanceWidget;

// Registers the graph window, the floating impedance window and the
// memory-label dialog with the child-window factories.
void RegisterGraphWindowWidgets();

// An image button of a toolbar, drawn by `paint`; it takes the pressed look
// of its window and runs `clicked` after the release.
class ToolbarImage : public QWidget {
public:
    using Painter = std::function<void(class QPainter&, const QRect&)>;
    ToolbarImage(PressedLook& look, Painter paint, QWidget* parent);
    std::function<void()> clicked;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    PressedLook& look_;
    Painter paint_;
    bool shifted_ = false;
};

// The dark caption bar of the graph windows.
class CaptionBar : public QWidget {
public:
    explicit CaptionBar(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Caption drag and border drag of a graph window in the floating layout:
// the window moves by its caption bar and grows or shrinks by its right and
// bottom border strips. The frame is the MDI sub-window around the widget,
// or the widget itself.
class GraphWindowFrame : public QWidget {
public:
    GraphWindowFrame(ProjectSession& session, QWidget* parent);
    ProjectSession& Session() { return session_; }
    QWidget* Frame();
    double TwipsPerPixelX() const;
    double TwipsPerPixelY() const;
    bool FloatingLayout() const;

protected:
    // In a multiple-document area the window draws its own caption bar: its
    // sub-window gets no system frame.
    bool event(QEvent* event) override;
    // Watches the caption bar and the labels that forward to it.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void ForwardCaptionEvents(QWidget* widget);
    // The caption bar, the caption on it and the zoom image, which maximises
    // the window or gives it back its size by `zoom`; all three forward
    // their mouse to the caption drag.
    void BuildCaptionBar(PressedLook& look, WindowZoom& zoom);

    ProjectSession& session_;
    CaptionBar* captionBar_ = nullptr;
    QLabel* caption_ = nullptr;
    ToolbarImage* zoomImage_ = nullptr;

private:
    CaptionDrag captionDrag_;
    BorderGrab grab_;
    bool borderDrag_ = false;
};

class GraphWindowWidget : public GraphWindowFrame {
public:
    GraphWindowWidget(ProjectSession& session, QWidget* parent);
    ~GraphWindowWidget() override;

    BodeGraphWidget* ResponseGraph() const { return response_; }
    BodeGraphWidget* ImpedanceGraph() const { return impedance_; }
    QWidget* Panel() const { return panel_; }
    QCheckBox* ActiveFilterFlag() const { return activeFlag_; }
    QCheckBox* PassiveFilterFlag() const { return passiveFlag_; }
    QCheckBox* RoomFlag() const { return roomFlag_; }
    QLabel* ActiveFilterFlagLabel() const { return activeLabel_; }
    QLabel* PassiveFilterFlagLabel() const { return passiveLabel_; }
    QLabel* RoomFlagLabel() const { return roomLabel_; }
    QLabel* CaptionLabel() const { return caption_; }
    ToolbarImage* ClearImage() const { return clearImage_; }
    ToolbarImage* UndoImage() const { return undoImage_; }
    QPushButton* MemoryButton(int index) const { return memory_[static_cast<std::size_t>(index)]; }

    // Shows the logic state again: captions, flag boxes, tool tips, memory
    // buttons, the toolbar places.
    void SyncFromState();
    // The window's resize layout.
    void PlaceToolbar();
    void PlaceGraphsInPanel();
    // The impedance graph into the floating window's box or back.
    void MoveImpedanceGraph(bool toFloating);
    // The unload of a window that the host has let go but deletes later:
    // the session's graph-window state is unloaded now, so that a new graph
    // window made meanwhile keeps its own. Run at the latest by the delete.
    void Retire();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    GraphWindow& state_;
    ToolbarImage* clearImage_ = nullptr;
    ToolbarImage* undoImage_ = nullptr;
    QCheckBox* autoRefresh_ = nullptr;
    QLabel* autoRefreshLabel_ = nullptr;
    QLabel* memoryLabel_ = nullptr;
    std::array<QPushButton*, 10> memory_{};
    // How many memory buttons fit before the flags (PlaceToolbar).
    int memoryButtonsShown_ = 10;
    bool memoryLabelShown_ = true;
    QCheckBox* roomFlag_ = nullptr;
    QLabel* roomLabel_ = nullptr;
    QCheckBox* activeFlag_ = nullptr;
    QLabel* activeLabel_ = nullptr;
    QCheckBox* passiveFlag_ = nullptr;
    QLabel* passiveLabel_ = nullptr;
    QWidget* panel_ = nullptr;
    BodeGraphWidget* response_ = nullptr;
    QPointer<BodeGraphWidget> impedance_;
    std::unique_ptr<GraphOutput> responseOutput_;
    std::unique_ptr<GraphOutput> impedanceOutput_;
    bool shownOnce_ = false;
    bool retired_ = false;
    QWidget* watchedFrame_ = nullptr;
};

class FloatingImpedanceWidget : public GraphWindowFrame {
public:
    FloatingImpedanceWidget(ProjectSession& session, QWidget* parent);
    ~FloatingImpedanceWidget() override;

    QWidget* GraphBox() const { return graphBox_; }
    QLabel* CaptionLabel() const { return caption_; }
    // Fits the impedance graph, when it lives here, into the box.
    void FitGraph();
    // The unload of a floating window that the host has let go but deletes
    // later: the impedance graph goes back and the floating layout ends now.
    void Retire();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The caption label shows the window's caption as the state holds it.
    void SyncCaption();

    QWidget* graphBox_ = nullptr;
    bool retired_ = false;

    void HandBackImpedanceGraph();
};

// frmHistory: names the current memory or empties it.
class MemoryLabelDialog : public QDialog {
public:
    MemoryLabelDialog(ProjectSession& session, QWidget* parent);
    QLineEdit* LabelBox() const { return text_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* DeleteButton() const { return delete_; }

private:
    ProjectSession& session_;
    QLineEdit* text_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* delete_ = nullptr;
};

}  // namespace zeph
