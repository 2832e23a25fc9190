#pragma once
// The splash window of both programs: a borderless picture window with the
// program's name, version, description, credits and legal notice. It fades
// in, and every close request becomes a fade-out first. Start-up mode closes
// by itself 3000 ms after it loaded; About mode stays until clicked.
#include <QColor>
#include <QString>
#include <QTimer>
#include <QWidget>

#include "platform/painted_text.h"
#include "shared-windows/widgets/splash_fade.h"
#include "platform/bgr_colour.h"
#include "shared-windows/state/program_colours.h"

class QLabel;

namespace zeph {

struct SplashOptions {
    QString productName;       // "Tundo"; the window shows it followed by "-Pc"
    QString version;           // "v5.0.14"
    QString descriptionItalian;
    QString descriptionEnglish;
    QString credits;
    QString legalNotice;
    QString mailAddress;       // the credits line opens a mail to it ("" none)
    QString mailSubject;
    // The driver program: no picture box in About mode, the 3000 ms timeout
    // hides the window before it fades out, corners of 240 twips.
    bool driverProgram = false;
    QColor menuColor = FromBgr(kBoxDesignerBlue);
};

class SplashWindow : public QWidget, public PaintsTexts {
    Q_OBJECT
public:
    // `about`: About mode; `currentLanguage`: the current language file, whose
    // exact name "italiano.lng" chooses the Italian texts.
    SplashWindow(const SplashOptions& options, bool about, const QString& currentLanguage,
                 QWidget* parent = nullptr);

    // Always -1: the layouts leave this window out.
    int LayoutOrder() const { return -1; }
    bool AboutMode() const { return about_; }
    const SplashFade& Fade() const { return fade_; }
    // One step of the fade timer (the timer calls it; tests too).
    void FadeTick();
    // The automatic close of start-up mode (the timer calls it; tests too).
    void TimeoutTick();
    bool FadeTimerActive() const { return fadeTimer_.isActive(); }
    bool CloseTimerActive() const { return closeTimer_.isActive(); }
    QString DescriptionText() const;
    // The name, version, credits, description and legal notice, each in the
    // rectangle it is painted into.
    std::vector<PaintedText> PaintedTexts() const override;

signals:
    // The window has faded out and closed.
    void finished();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QRect CreditsRect() const;
    QRect VersionRect() const;
    void Arm();

    SplashOptions options_;
    bool about_;
    bool italian_;
    bool creditsHover_ = false;
    SplashFade fade_;
    QTimer fadeTimer_;
    QTimer closeTimer_;
};

}  // namespace zeph
