#pragma once
// The flags of the two languages on the main windows' menu bars: index 0
// English, 1 Italian. The flag of the language in use is disabled and keeps
// its colours; the other one is the button that switches. Each program draws
// its flags at its own size.
#include <QColor>
#include <QIcon>
#include <QSize>

class QToolButton;
class QWidget;

namespace zeph {

// The measures of a drawn flag, in pixels.
struct FlagMeasures {
    QSize picture;
    // Pen widths of the English flag's white and red diagonals.
    double whiteDiagonal = 0;
    double redDiagonal = 0;
    // Widths of the English cross: the upright bar, then the bar across,
    // each as its white band and the red band inside it.
    int whiteUpright = 0;
    int redUpright = 0;
    int whiteAcross = 0;
    int redAcross = 0;
    QColor frame;
    // The button around the picture; empty: the button's own size.
    QSize button;
    // Whether the Italian flag's edges are smoothed as the English flag's are.
    bool smoothItalian = true;
};

// The flag of `language`, the same picture for every state of its button.
QIcon LanguageFlagIcon(int language, const FlagMeasures& measures);

// A flat button showing the flag of `language`.
QToolButton* NewLanguageFlagButton(QWidget* parent, int language, const FlagMeasures& measures);

}  // namespace zeph
