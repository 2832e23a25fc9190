/*
 * Builds the room tool window: two bold title labels and, for each of RoomWindow::kFieldCount
 * fields, a caption label beside its value box. It also paints a room in perspective. The labels
 * take their texts from session.frmAmbiente in RefreshOwn, which the base widget's Refresh calls.
 * The drawing runs from the base paintEvent through PaintContent.
 */
#include "box-designer/widgets/room_window_widget.h"

#include <QLabel>
#include <QPainter>

#include "box-designer/procedures/project_session.h"
#include "box-designer/state/tool_window_layout.h"
#include "platform/control_place_rect.h"

namespace zeph {
namespace tool_widgets {

namespace places = tool_window_places;

RoomWindowWidget::RoomWindowWidget(ProjectSession& session, QWidget* parent)
    : ToolWindowWidget(session, ToolWindow::Room, parent) {
    setObjectName("frmAmbiente");
    resize(places::room::kWidth, places::room::kHeight);
    roomTitle_ = new QLabel(this);
    roomTitle_->setGeometry(PixelRect(places::room::kRoomTitle));
    QFont bold = roomTitle_->font();
    bold.setBold(true);
    roomTitle_->setFont(bold);
    positionTitle_ = new QLabel(this);
    positionTitle_->setGeometry(PixelRect(places::room::kPositionTitle));
    positionTitle_->setFont(bold);
    for (int i = 0; i < RoomWindow::kFieldCount; ++i) {
        auto* label = new QLabel(this);
        label->setGeometry(PixelRect(places::room::FieldLabel(i)));
        fieldLabels_.push_back(label);
        // A field is both editable and stepped exactly when RoomWindow::Editable(i) holds, so only
        // editable fields get +/- images.
        AddBox(i, places::room::FieldBox(i), RoomWindow::Editable(i), RoomWindow::Editable(i));
    }
    // The captions are filled into the session's state before FinishFrame, whose Refresh copies
    // them into the labels through RefreshOwn.
    session.frmAmbiente.InizializzaCaptions([&session](int n) { return session.LanguageString(n); });
    FinishFrame();
}

void RoomWindowWidget::RefreshOwn() {
    roomTitle_->setText(QString::fromStdString(session_.frmAmbiente.lblCaptionAmbiente.Caption));
    positionTitle_->setText(QString::fromStdString(session_.frmAmbiente.lblCaptionPosizione.Caption));
    // Label i shows LblSigla[i], so LblSigla needs an entry for every field label.
    for (std::size_t i = 0; i < fieldLabels_.size(); ++i)
        fieldLabels_[i]->setText(QString::fromStdString(session_.frmAmbiente.LblSigla[i].Caption));
}

void RoomWindowWidget::PaintContent(QPainter& p) {
    // A room in perspective with the driver on its floor.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF front(PixelRect(places::room::kRoomFront));
    // depth moves each point 40 pixels up and left. The back wall is the front rectangle shifted
    // that way, and the floor is the band between the two bottom edges.
    const QPointF depth(-40, -40);
    p.setPen(QPen(QColor(90, 90, 100), 1.2));
    p.setBrush(QColor(250, 246, 238));
    QPolygonF floor;
    floor << front.bottomLeft() << front.bottomRight() << front.bottomRight() + depth << front.bottomLeft() + depth;
    p.drawPolygon(floor);
    p.setBrush(Qt::NoBrush);
    p.drawRect(front);
    p.drawRect(front.translated(depth));
    for (QPointF corner : {front.topLeft(), front.topRight(), front.bottomLeft(), front.bottomRight()})
        p.drawLine(corner, corner + depth);
    p.setBrush(StripColour(ToolWindow::Room));
    p.setPen(Qt::NoPen);
    // The driver is a 12 by 18 block in the room's strip colour, 4 pixels in from the front's left
    // edge. Its top is front.bottom() - 26 + (-40 × 0.3) + 12, which is 26 pixels above the
    // front's bottom edge.
    p.drawRect(QRectF(front.left() + 4, front.bottom() - 26 + depth.y() * 0.3 + 12, 12, 18));
    p.restore();
}

}  // namespace tool_widgets
}  // namespace zeph
