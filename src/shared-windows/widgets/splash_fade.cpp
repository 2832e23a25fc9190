/*
 * Steps the splash window's opacity one timer tick at a time, fading in until it reaches 230 and
 * fading down to 0 once a close is requested, and gives the centred clip rectangle for a size
 * fraction.
 */
#include "shared-windows/widgets/splash_fade.h"

#include "common/rounding.h"

namespace zeph {

SplashFade::SplashFade(int intervalMs) {
    // 200 ms divided by the interval, halves to even, at least one step; an interval of zero or
    // less counts as 1 ms and gives 200 steps.
    numeroPassi_ = static_cast<int>(RoundHalfEvenToInt(200.0 / (intervalMs > 0 ? intervalMs : 1)));
    if (numeroPassi_ < 1) numeroPassi_ = 1;
    passoAlfa_ = 250.0f / static_cast<float>(numeroPassi_);
}

SplashFade::Step SplashFade::Tick() {
    if (!running_) return Step::Stop;  // a tick left over after the timer stopped
    // alfa_ takes the new value even when Stop follows and the caller does not apply it, so a
    // later fade-out starts from that value.
    const int next = static_cast<int>(RoundHalfEvenToInt(alfa_ + direzione_ * static_cast<double>(passoAlfa_)));
    alfa_ = next;
    if (direzione_ > 0 && next >= 230) {
        running_ = false;
        return Step::Stop;
    }
    if (direzione_ < 0 && next <= 0) {
        running_ = false;
        terminata_ = true;
        return Step::Unload;
    }
    return Step::Apply;
}

bool SplashFade::RequestClose() {
    if (terminata_) return true;
    direzione_ = -1;
    running_ = true;
    return false;
}

SplashRegion RitagliaForm(float f) {
    if (f > 1) f = 1;
    auto r = [](double v) { return static_cast<int>(RoundHalfEvenToInt(v)); };
    // For example, f = 0.5 gives 160, 120, 480, 360 with a corner of 15.
    return {r(320 - 320.0 * f), r(240 - 240.0 * f), r(320 + 320.0 * f), r(240 + 240.0 * f), r(10 + 10.0 * f)};
}

}  // namespace zeph
