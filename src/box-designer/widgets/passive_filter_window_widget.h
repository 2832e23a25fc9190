#pragma once
// The passive filter window's widget: the capacitor and inductor boxes and
// the circuit they form with the driver.
#include "box-designer/widgets/tool_window_widget.h"

namespace zeph {
namespace tool_widgets {

class PassiveFilterWindowWidget : public ToolWindowWidget {
public:
    PassiveFilterWindowWidget(ProjectSession& session, QWidget* parent);

protected:
    void PaintContent(QPainter& p) override;
    std::string PictureState() const override;
};

}  // namespace tool_widgets
}  // namespace zeph
