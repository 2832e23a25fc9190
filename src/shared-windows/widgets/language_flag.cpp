/*
 * Paints the language flags into pixmaps of the size the caller gives and wraps them in icons and
 * flat tool buttons. Language 1 gets the Italian tricolour; every other value gets the English
 * flag built from the measures. Both get a one-pixel frame.
 */
#include "shared-windows/widgets/language_flag.h"

#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QToolButton>

namespace zeph {

namespace {

void DrawItalianFlag(QPainter& p, int width, int height) {
    // Three bands of a third each, rounded up; the middle one is centred
    // and overlaps its neighbours by what the rounding adds.
    const int band = (width + 2) / 3;
    // Example: width 22 gives band 8 and step 7, so the bands start at 0, 7 and 14 and cover all
    // 22 columns. The later band wins each shared column.
    const int step = (width - band) / 2;
    p.fillRect(0, 0, band, height, QColor(0, 146, 70));
    p.fillRect(step, 0, band, height, Qt::white);
    p.fillRect(2 * step, 0, band, height, QColor(206, 43, 55));
}

void DrawEnglishFlag(QPainter& p, const FlagMeasures& m) {
    const int width = m.picture.width();
    const int height = m.picture.height();
    const QColor red(200, 16, 46);
    p.fillRect(0, 0, width, height, QColor(1, 33, 105));
    // Order matters: the narrow red diagonals go over the wide white ones, then the white bars and
    // the red bars inside them cover the centre.
    p.setPen(QPen(Qt::white, m.whiteDiagonal));
    p.drawLine(0, 0, width, height);
    p.drawLine(0, height, width, 0);
    p.setPen(QPen(red, m.redDiagonal));
    p.drawLine(0, 0, width, height);
    p.drawLine(0, height, width, 0);
    p.fillRect((width - m.whiteUpright) / 2, 0, m.whiteUpright, height, Qt::white);
    p.fillRect(0, (height - m.whiteAcross) / 2, width, m.whiteAcross, Qt::white);
    p.fillRect((width - m.redUpright) / 2, 0, m.redUpright, height, red);
    p.fillRect(0, (height - m.redAcross) / 2, width, m.redAcross, red);
}

}  // namespace

QIcon LanguageFlagIcon(int language, const FlagMeasures& measures) {
    QPixmap picture(measures.picture);
    QPainter p(&picture);
    // Smoothing is off only for the Italian flag when smoothItalian is false.
    p.setRenderHint(QPainter::Antialiasing, language != 1 || measures.smoothItalian);
    if (language == 1) DrawItalianFlag(p, picture.width(), picture.height());
    else DrawEnglishFlag(p, measures);
    p.setPen(measures.frame);
    p.setBrush(Qt::NoBrush);
    p.drawRect(0, 0, picture.width() - 1, picture.height() - 1);
    p.end();
    // The disabled flag is the language in use: it keeps its colours.
    QIcon icon(picture);
    // Without its own disabled pixmap, Qt would grey the flag out for the disabled state.
    icon.addPixmap(picture, QIcon::Disabled);
    return icon;
}

QToolButton* NewLanguageFlagButton(QWidget* parent, int language, const FlagMeasures& measures) {
    auto* button = new QToolButton(parent);
    button->setIcon(LanguageFlagIcon(language, measures));
    button->setIconSize(measures.picture);
    button->setAutoRaise(true);
    // An empty button size falls back to the button's size hint.
    button->setFixedSize(measures.button.isEmpty() ? button->sizeHint() : measures.button);
    return button;
}

}  // namespace zeph
