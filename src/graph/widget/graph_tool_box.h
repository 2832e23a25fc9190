#pragma once
// The small controls the graph control lays over its picture: the images of
// its tool box and the bar along the bottom of its read-out panel.
#include <QWidget>
#include <functional>

#include "graph/model/graph_cursor.h"
#include "platform/image_button.h"

namespace zeph {

// One image of the tool box: drawn small, pressed one pixel down and right,
// clicked to run its action.
class ToolImageButton : public ImageButton {
public:
    // `flags`: the press look's pair, shared by the tool box's images.
    ToolImageButton(ToolImage image, std::function<void()> click, PressFlags& flags, QWidget* parent);
    ToolImage Image() const { return image_; }

private:
    ToolImage image_;
};

// The bar along the read-out panel's bottom edge with its grip; a click
// hides the panel.
class PanelBar : public QWidget {
public:
    explicit PanelBar(std::function<void()> onClick, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::function<void()> onClick_;
};

}  // namespace zeph
