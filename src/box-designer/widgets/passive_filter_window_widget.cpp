/*
 * Builds the passive filter tool window: a capacitor box and an inductor box with their labels,
 * and a painted circuit from the input terminals through both components to a speaker. Painting
 * and PictureState read the two boxes' text from the session's frmFiltroPassivo state. A component
 * whose text ComponentPresent rejects is drawn as a grey dashed wire instead of its symbol.
 */
#include "box-designer/widgets/passive_filter_window_widget.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include "box-designer/procedures/project_session.h"
#include "box-designer/state/tool_window_layout.h"
#include "platform/control_place_rect.h"

namespace zeph {
namespace tool_widgets {

namespace places = tool_window_places;

// The window is sized, and its labels and boxes are placed, from the shared tool window places.
// The captions come from the session's language strings before FinishFrame.
PassiveFilterWindowWidget::PassiveFilterWindowWidget(ProjectSession& session, QWidget* parent)
    : ToolWindowWidget(session, ToolWindow::PassiveFilter, parent) {
    setObjectName("frmFiltroPassivo");
    resize(places::passive::kWidth, places::passive::kHeight);
    auto* c = new QLabel(PassiveFilterWindow::kBoxLabels[0], this);
    c->setGeometry(PixelRect(places::passive::kCapacitorLabel));
    AddBox(0, places::passive::kCapacitorBox, true, true);
    auto* l = new QLabel(PassiveFilterWindow::kBoxLabels[1], this);
    l->setGeometry(PixelRect(places::passive::kInductorLabel));
    AddBox(1, places::passive::kInductorBox, true, true);
    session.frmFiltroPassivo.InizializzaCaptions([&session](int n) { return session.LanguageString(n); });
    FinishFrame();
}

namespace {

// Draws the symbol 30 units wide from `at`; save and restore keep the thicker plate pen from
// reaching the caller. A left-out capacitor is a dashed line over the same width, so the wires on
// either side still join.
void DrawCapacitor(QPainter& p, QPointF at, bool present) {
    p.save();
    if (!present) {
        p.setPen(QPen(QColor(150, 150, 150), 1.5, Qt::DashLine));
        p.drawLine(at, at + QPointF(30, 0));
        p.restore();
        return;
    }
    p.drawLine(at, at + QPointF(12, 0));
    p.drawLine(at + QPointF(18, 0), at + QPointF(30, 0));
    p.setPen(QPen(Qt::black, 3));
    p.drawLine(at + QPointF(12, -9), at + QPointF(12, 9));
    p.drawLine(at + QPointF(18, -9), at + QPointF(18, 9));
    p.restore();
}

// The inductor takes 40 units: in PaintContent it starts at left + 110 and ends at left + 150,
// where the next wire begins.
void DrawInductor(QPainter& p, QPointF at, bool present) {
    p.save();
    if (!present) {
        p.setPen(QPen(QColor(150, 150, 150), 1.5, Qt::DashLine));
        p.drawLine(at, at + QPointF(40, 0));
        p.restore();
        return;
    }
    p.drawLine(at, at + QPointF(4, 0));
    // Four upper half circles, each 8 wide, cover x 4 to 36. Qt counts arc angles in sixteenths of
    // a degree, so 180 * 16 is a half turn.
    for (int i = 0; i < 4; ++i) p.drawArc(QRectF(at.x() + 4 + i * 8, at.y() - 6, 8, 12), 0, 180 * 16);
    p.drawLine(at + QPointF(36, 0), at + QPointF(40, 0));
    p.restore();
}

// The magnet is 10 wide over the middle 40 percent of the height; the cone widens from it to the
// full height 14 to its right.
void DrawSpeaker(QPainter& p, QPointF top, double height) {
    const QRectF magnet(top.x(), top.y() + height * 0.3, 10, height * 0.4);
    p.drawRect(magnet);
    QPolygonF cone;
    cone << QPointF(magnet.right(), magnet.top()) << QPointF(magnet.right() + 14, top.y())
         << QPointF(magnet.right() + 14, top.y() + height) << QPointF(magnet.right(), magnet.bottom());
    p.drawPolygon(cone);
}

}  // namespace

std::string PassiveFilterWindowWidget::PictureState() const {
    // The circuit draws each component present or left out.
    const PassiveFilterWindow& w = session_.frmFiltroPassivo;
    // For example, a capacitor present and an inductor left out give "C-".
    return std::string(PassiveFilterWindow::ComponentPresent(w.txtC.Text) ? "C" : "-") +
           (PassiveFilterWindow::ComponentPresent(w.txtL.Text) ? "L" : "-");
}

void PassiveFilterWindowWidget::PaintContent(QPainter& p) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    const double top = places::passive::kCircuitTop, bottom = places::passive::kCircuitBottom;
    const double left = places::passive::kCircuitLeft, right = places::passive::kCircuitRight;
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(left, top), 3, 3);
    p.drawEllipse(QPointF(left, bottom), 3, 3);
    p.setBrush(Qt::NoBrush);
    p.drawText(QPointF(left - 28, (top + bottom) / 2 + 4), "V");
    QFont f = p.font();
    f.setPointSizeF(f.pointSizeF() * 0.75);
    p.setFont(f);
    p.drawText(QPointF(left - 20, (top + bottom) / 2 + 8), "in");
    const PassiveFilterWindow& w = session_.frmFiltroPassivo;
    p.drawLine(QPointF(left + 3, top), QPointF(left + 50, top));
    DrawCapacitor(p, QPointF(left + 50, top), PassiveFilterWindow::ComponentPresent(w.txtC.Text));
    p.drawLine(QPointF(left + 80, top), QPointF(left + 110, top));
    DrawInductor(p, QPointF(left + 110, top), PassiveFilterWindow::ComponentPresent(w.txtL.Text));
    p.drawLine(QPointF(left + 150, top), QPointF(right, top));
    p.drawLine(QPointF(right, top), QPointF(right, top + 14));
    // The speaker fills the gap between the two 14-unit wire stubs: it starts at top + 14 and is
    // 28 shorter than the circuit.
    DrawSpeaker(p, QPointF(right - 5, top + 14), bottom - top - 28);
    p.drawLine(QPointF(right, bottom - 14), QPointF(right, bottom));
    p.drawLine(QPointF(left + 3, bottom), QPointF(right, bottom));
    p.restore();
}

}  // namespace tool_widgets
}  // namespace zeph
