#pragma once
// Texts that a widget paints itself rather than through a label or a
// button. A widget that paints texts lists each one with the rectangle it is
// painted into, the font and the alignment flags; its paint event draws
// from the same list, so what is measured is what the user sees.
#include <QFont>
#include <QRect>
#include <QString>
#include <vector>

namespace zeph {

struct PaintedText {
    QString text;
    QRect room;     // in the widget's coordinates
    QFont font;
    int flags = 0;  // Qt::AlignmentFlag and Qt::TextFlag, as QPainter::drawText takes them
};

class PaintsTexts {
public:
    virtual ~PaintsTexts() = default;
    virtual std::vector<PaintedText> PaintedTexts() const = 0;
};

}  // namespace zeph
