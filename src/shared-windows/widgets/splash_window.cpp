/*
 * A frameless, stay-on-top 640 x 480 window that paints a dark gradient, a loudspeaker cone and
 * shadowed texts, and takes its opacity from SplashFade through a 7 ms fade timer. Every close,
 * whether from a click, a key or the single-shot 3000 ms start-up timer, goes through closeEvent.
 * closeEvent refuses the close and runs the fade-out, and accepts only once the fade has ended,
 * when FadeTick calls close() again and finished is emitted. The credits line underlines on hover
 * and opens a mail on click.
 */
#include "shared-windows/widgets/splash_window.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QScreen>
#include <QUrl>

#include "platform/window_effects.h"

namespace zeph {
namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr int kFadeIntervalMs = 7;
constexpr int kStartupTimeoutMs = 3000;
// Twips to the window's pixels, at 15 twips a pixel as the window is drawn.
constexpr int Px(int twips) { return twips / 15; }

QFont SerifFont(double points, bool bold = false) {
    QFont font("Times New Roman");
    font.setStyleHint(QFont::Serif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// The painted texts in the order PaintedTexts lists them.
enum : std::size_t { kNameText, kVersionText, kCreditsText, kDescriptionText, kNoticeText };

void ShadowText(QPainter& p, const QRect& rect, int flags, const QString& text, const QColor& colour) {
    p.setPen(QColor(34, 34, 34));
    p.drawText(rect.translated(2, 2), flags, text);
    p.setPen(colour);
    p.drawText(rect, flags, text);
}

}  // namespace

SplashWindow::SplashWindow(const SplashOptions& options, bool about, const QString& currentLanguage,
                           QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool),
      options_(options),
      about_(about),
      italian_(currentLanguage == "italiano.lng"),
      fade_(kFadeIntervalMs) {
    setObjectName("frmSplashScreen");
    // close() then only hides the window and does not delete it, so its owner decides when the
    // object goes.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFixedSize(kWidth, kHeight);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Without a primary screen the window keeps the position it was given.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->geometry().center() - QPoint(kWidth / 2, kHeight / 2));
    }
    fadeTimer_.setInterval(kFadeIntervalMs);
    connect(&fadeTimer_, &QTimer::timeout, this, &SplashWindow::FadeTick);
    closeTimer_.setSingleShot(true);
    connect(&closeTimer_, &QTimer::timeout, this, &SplashWindow::TimeoutTick);
    Arm();
}

void SplashWindow::Arm() {
    // Starts at 0, the alfa SplashFade counts up from, so the window appears only through the
    // fade.
    SetTranslucency(this, 0);
    fadeTimer_.start();
    // The 3000 ms count starts once the texts are set.
    if (!about_) closeTimer_.start(kStartupTimeoutMs);
}

QString SplashWindow::DescriptionText() const {
    return italian_ ? options_.descriptionItalian : options_.descriptionEnglish;
}

void SplashWindow::FadeTick() {
    switch (fade_.Tick()) {
        case SplashFade::Step::Apply: SetTranslucency(this, fade_.Alfa()); break;
        case SplashFade::Step::Stop: fadeTimer_.stop(); break;
        // Unload means RequestClose will now answer true, so this close() is accepted.
        case SplashFade::Step::Unload:
            fadeTimer_.stop();
            close();
            break;
    }
}

void SplashWindow::TimeoutTick() {
    // The timer never runs in About mode; the guard keeps a direct call from tests harmless there.
    if (about_) return;
    // The driver program hides the window first, so its fade-out is not seen.
    if (options_.driverProgram) hide();
    close();
}

void SplashWindow::closeEvent(QCloseEvent* event) {
    // The first request only reverses the fade. The fade timer is restarted if the fade-in had
    // already stopped it, and later requests during the fade-out change nothing.
    if (!fade_.RequestClose()) {
        event->ignore();
        if (!fadeTimer_.isActive()) fadeTimer_.start();
        return;
    }
    fadeTimer_.stop();
    closeTimer_.stop();
    event->accept();
    emit finished();
}

void SplashWindow::resizeEvent(QResizeEvent*) {
    QPainterPath path;
    if (options_.driverProgram) {
        // Px(240) is 16 pixels of corner radius.
        path.addRoundedRect(QRectF(0, 0, width(), height()), Px(240), Px(240));
    } else {
        // RitagliaForm(1) gives 0, 0, 640, 480 with a corner of 20, which is halved here because
        // it is taken as the corner's diameter.
        const SplashRegion r = RitagliaForm(1.0f);
        path.addRoundedRect(QRectF(r.left, r.top, r.right - r.left, r.bottom - r.top), r.corner / 2.0,
                            r.corner / 2.0);
    }
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}

QRect SplashWindow::VersionRect() const {
    QFont font("Sans Serif");
    font.setPointSizeF(13.5);
    font.setBold(true);
    const int w = QFontMetrics(font).horizontalAdvance(options_.version) + 4;
    // The right edge is 640 - 30 = 610 and the top is 27, and the text is right-aligned against
    // that edge.
    const int right = kWidth - Px(450);
    return QRect(right - w, Px(405), w, 30);
}
QRect SplashWindow::CreditsRect() const {
    // Painting, hover and clicks all use this rectangle, so the clickable area is exactly the
    // painted text.
    QFontMetrics metrics(SerifFont(15.75));
    // Its own width and height, and two pixels for a face whose ink reaches
    // past its line height.
    return QRect(Px(300), Px(3780), metrics.horizontalAdvance(options_.credits) + 4, metrics.height() + 2);
}

void SplashWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The background: a dark field with a loudspeaker cone drawn on the right.
    QLinearGradient ground(0, 0, 0, kHeight);
    ground.setColorAt(0, QColor(38, 44, 56));
    ground.setColorAt(1, QColor(12, 14, 20));
    p.fillRect(rect(), ground);
    const QPointF centre(kWidth - 150, 170);
    QRadialGradient cone(centre, 130);
    cone.setColorAt(0, QColor(90, 96, 110));
    cone.setColorAt(0.35, QColor(40, 44, 52));
    cone.setColorAt(0.8, QColor(60, 64, 74));
    cone.setColorAt(1, QColor(20, 22, 28));
    p.setPen(QPen(QColor(110, 116, 128), 3));
    p.setBrush(cone);
    p.drawEllipse(centre, 130, 130);
    p.setBrush(QColor(30, 32, 38));
    p.drawEllipse(centre, 40, 40);
    p.setPen(QPen(options_.menuColor, 4));
    p.setBrush(Qt::NoBrush);
    // A rule in the menu colour from x = 20 to x = 340 at y = 200.
    p.drawLine(Px(300), 200, kWidth - 300, 200);

    const std::vector<PaintedText> texts = PaintedTexts();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const PaintedText& t = texts[i];
        // The version is always in the menu colour; the credits are in it only while the pointer
        // is over them.
        const bool coloured = i == kVersionText || (i == kCreditsText && creditsHover_);
        p.setFont(t.font);
        ShadowText(p, t.room, t.flags, t.text, coloured ? options_.menuColor : QColor(Qt::white));
    }
}

std::vector<PaintedText> SplashWindow::PaintedTexts() const {
    // Every text stands clear of the window's left and right edges by the
    // same margin, inside the rounded outline.
    const int margin = Px(300);
    QFont versionFont("Sans Serif");
    versionFont.setPointSizeF(13.5);
    versionFont.setBold(true);
    QFont credits = SerifFont(15.75);
    credits.setUnderline(creditsHover_);
    // About mode in the box designer gives 500 - 20 - 10 = 470 pixels; every other case gives 450.
    const int descriptionWidth = (about_ && !options_.driverProgram) ? Px(7500) - margin - 10 : Px(6750);
    return {
        {options_.productName + "-Pc", QRect(margin, Px(1920) - 30, kWidth - 2 * margin, 80), SerifFont(40),
         Qt::AlignLeft | Qt::AlignTop},
        {options_.version, VersionRect(), versionFont, Qt::AlignRight | Qt::AlignTop},
        {options_.credits, CreditsRect(), credits, Qt::AlignLeft | Qt::AlignTop},
        {DescriptionText(), QRect(margin, Px(4425), descriptionWidth, Px(1050) + 40), SerifFont(15.75),
         Qt::AlignLeft | Qt::TextWordWrap},
        {options_.legalNotice, QRect(margin, Px(6600) - 8, kWidth - 2 * margin, 30), SerifFont(14.25),
         Qt::AlignLeft | Qt::AlignTop},
    };
}

void SplashWindow::mouseMoveEvent(QMouseEvent* event) {
    const bool over = CreditsRect().contains(event->position().toPoint());
    // The cursor and the repaint change only when the pointer crosses the rectangle's edge, not on
    // every move.
    if (over != creditsHover_) {
        creditsHover_ = over;
        setCursor(over ? Qt::PointingHandCursor : Qt::ArrowCursor);
        update();
    }
}

void SplashWindow::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (CreditsRect().contains(at)) {
        // The subject is percent-encoded into the mailto query; with no address set, the click
        // does nothing and the window stays open.
        if (!options_.mailAddress.isEmpty()) {
            QUrl mail("mailto:" + options_.mailAddress);
            mail.setQuery("subject=" + QUrl::toPercentEncoding(options_.mailSubject));
            QDesktopServices::openUrl(mail);
        }
        return;
    }
    // The version does not close the window.
    if (VersionRect().contains(at)) return;
    // Starts the fade-out through closeEvent.
    close();
}

void SplashWindow::keyPressEvent(QKeyEvent* event) {
    // Only keys that produce text close the window; arrows, modifiers and other keys alone do not.
    if (!event->text().isEmpty()) close();
}

}  // namespace zeph
