/*
 * Builds the active filter window's widget on the shared tool-window frame: labelled boxes for the
 * corner frequency and Q, an invert check box and a painted response sketch. Clicking the check
 * box writes its tick into the session's active filter state. RefreshOwn copies that tick and its
 * caption back into the check box, and PictureState and PaintContent both read the same tick, so
 * the picture and the sketch follow the state rather than the widget.
 */
#include "box-designer/widgets/active_filter_window_widget.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "box-designer/procedures/project_session.h"
#include "box-designer/state/tool_window_layout.h"
#include "platform/control_place_rect.h"

namespace zeph {
namespace tool_widgets {

namespace places = tool_window_places;

ActiveFilterWindowWidget::ActiveFilterWindowWidget(ProjectSession& session, QWidget* parent)
    : ToolWindowWidget(session, ToolWindow::ActiveFilter, parent) {
    setObjectName("frmFiltroAttivo");
    resize(places::active::kWidth, places::active::kHeight);
    auto* ft = new QLabel(ActiveFilterWindow::kBoxLabels[0], this);
    ft->setGeometry(PixelRect(places::active::kFrequencyLabel));
    AddBox(0, places::active::kFrequencyBox, true, true);
    auto* qt = new QLabel(ActiveFilterWindow::kBoxLabels[1], this);
    qt->setGeometry(PixelRect(places::active::kQLabel));
    AddBox(1, places::active::kQBox, true, true);
    invert_ = new QCheckBox("Risposta invertita", this);
    invert_->setGeometry(PixelRect(places::active::kInvertCheck));
    connect(invert_, &QCheckBox::clicked, this, [this](bool ticked) {
        // The typed texts are stored first, then the tick, and only then is the window redrawn
        // from the state.
        StoreTexts();
        session_.frmFiltroAttivo.chkInvert.SetTicked(ticked);
        Refresh();
    });
    session.frmFiltroAttivo.InizializzaCaptions([&session](int n) { return session.LanguageString(n); });
    FinishFrame();
}

void ActiveFilterWindowWidget::RefreshOwn() {
    // The blocker keeps the check box's signals quiet while it is set from the state.
    QSignalBlocker block(invert_);
    invert_->setChecked(session_.frmFiltroAttivo.chkInvert.Ticked());
    invert_->setText(QString::fromStdString(session_.frmFiltroAttivo.chkInvertCaption));
}

std::string ActiveFilterWindowWidget::PictureState() const {
    return session_.frmFiltroAttivo.chkInvert.Ticked() ? "inverted" : "plain";
}

void ActiveFilterWindowWidget::PaintContent(QPainter& p) {
    // A second-order high-pass: its sketch of level against frequency, and
    // the inverted one while the invert box is ticked.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF plot(PixelRect(places::active::kResponsePlot));
    p.setPen(QPen(QColor(120, 120, 130), 1));
    p.setBrush(Qt::white);
    p.drawRect(plot);
    p.setBrush(Qt::NoBrush);
    const bool inverted = session_.frmFiltroAttivo.chkInvert.Ticked();
    QPainterPath curve;
    for (int i = 0; i <= 60; ++i) {
        const double x = i / 60.0;                 // log frequency across the plot
        // x runs from 0 to 1 over 61 points and f from 0.1 to 10 times the corner; x = 0.5, for
        // example, gives f = 1.
        const double f = std::pow(10.0, 2 * x - 1);  // 0.1 .. 10 times the corner
        const double f2 = f * f;
        // The level in dB of f^4 / ((1 - f^2)^2 + 2f^2), a second-order high-pass. At f = 1 this
        // is 10·log10(1/2), about -3 dB; at f = 0.1 it is about -40 dB.
        double db = 10 * std::log10(f2 * f2 / ((1 - f2) * (1 - f2) + f2 * 2));
        if (inverted) db = -db;
        // The plot's height spans 60 dB with 0 dB in the middle. At -40 dB, y = 0.5 + 0.667 =
        // 1.167, which is clamped to 0.98 so the curve stays inside the frame.
        const double y = std::clamp(0.5 - db / 60.0, 0.02, 0.98);
        const QPointF pt(plot.left() + x * plot.width(), plot.top() + y * plot.height());
        if (i == 0) curve.moveTo(pt);
        else curve.lineTo(pt);
    }
    p.setPen(QPen(StripColour(ToolWindow::ActiveFilter), 2));
    p.drawPath(curve);
    p.setPen(QPen(QColor(160, 160, 170), 1, Qt::DotLine));
    // The dotted middle line marks 0 dB.
    p.drawLine(QPointF(plot.left(), plot.center().y()), QPointF(plot.right(), plot.center().y()));
    p.restore();
}

}  // namespace tool_widgets
}  // namespace zeph
