#pragma once
// The room window's widget: the room's and the driver's place boxes with
// their captions, and the room in perspective.
#include "box-designer/widgets/tool_window_widget.h"

class QLabel;

namespace zeph {
namespace tool_widgets {

class RoomWindowWidget : public ToolWindowWidget {
public:
    RoomWindowWidget(ProjectSession& session, QWidget* parent);

protected:
    void RefreshOwn() override;
    void PaintContent(QPainter& p) override;

private:
    QLabel* roomTitle_ = nullptr;
    QLabel* positionTitle_ = nullptr;
    std::vector<QLabel*> fieldLabels_;  // one for each value box, in box order
};

}  // namespace tool_widgets
}  // namespace zeph
