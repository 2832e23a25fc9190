#pragma once
// The active filter window's widget: the corner frequency and Q boxes, the
// invert box and a sketch of the high-pass response.
#include "box-designer/widgets/tool_window_widget.h"

class QCheckBox;
class QLabel;

namespace zeph {
namespace tool_widgets {

class ActiveFilterWindowWidget : public ToolWindowWidget {
public:
    ActiveFilterWindowWidget(ProjectSession& session, QWidget* parent);
    QCheckBox* InvertBox() { return invert_; }

protected:
    void RefreshOwn() override;
    void PaintContent(QPainter& p) override;
    std::string PictureState() const override;

private:
    QCheckBox* invert_ = nullptr;
};

}  // namespace tool_widgets
}  // namespace zeph
