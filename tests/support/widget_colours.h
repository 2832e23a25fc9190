#pragma once
// What a widget shows, read from its rendered picture.
#include <QAbstractButton>
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace zeph::testing {

// Whether the widget, rendered as it stands (enabled or not), shows at least
// one pixel of exactly this colour.
inline bool ShowsColour(QWidget* widget, const QColor& colour) {
    const QImage shot = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb wanted = colour.rgb();
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixel(x, y) == wanted) return true;
    return false;
}

// The WCAG contrast ratio of two colours (1 .. 21).
inline double ContrastRatio(QRgb a, QRgb b) {
    const auto luminance = [](QRgb c) {
        const auto channel = [](int v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The text of least contrast among the shown, enabled captions of a window
// (labels, check boxes, option buttons, push buttons), read from the window's
// picture: in each caption's rectangle the commonest colour is its
// background and the pixel that differs most from it is its text.
struct LeastContrast {
    double ratio = 21;
    std::string text;
};
inline LeastContrast LeastTextContrast(QWidget* window) {
    const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    LeastContrast least;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        QString text;
        if (auto* label = qobject_cast<QLabel*>(w)) text = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(w)) text = button->text();
        // A disabled control is greyed on purpose.
        if (text.trimmed().isEmpty() || !w->isVisibleTo(window) || !w->isEnabled()) continue;
        const QRect r = QRect(w->mapTo(window, QPoint(0, 0)), w->size()).intersected(shot.rect());
        std::map<QRgb, int> counts;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) ++counts[shot.pixel(x, y)];
        if (counts.empty()) continue;  // outside the window
        const QRgb back =
            std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
        double best = 1;
        for (const auto& [colour, n] : counts) best = std::max(best, ContrastRatio(colour, back));
        if (best < least.ratio) least = {best, text.toStdString()};
    }
    return least;
}

// The reds of the two flags: the English cross and the Italian right band.
inline const QColor kEnglishFlagRed(200, 16, 46);
inline const QColor kItalianFlagRed(206, 43, 55);

}  // namespace zeph::testing
