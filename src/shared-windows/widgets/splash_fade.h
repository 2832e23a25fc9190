#pragma once
// The fade of the splash window, as plain state: a fade-in to a resting
// opacity, and a fade-out that every close request turns into. One step per
// tick of the fade timer.
namespace zeph {

class SplashFade {
public:
    enum class Step {
        Apply,   // show Alfa() as the window's opacity
        Stop,    // the fade-in has ended; the opacity stays as it was
        Unload,  // the fade-out has reached 0: the window closes now
    };

    // `intervalMs`: the fade timer's interval (7 ms gives 29 ticks of about
    // 8.62 each for a whole fade).
    explicit SplashFade(int intervalMs = 7);

    // One tick of the fade timer. The caller stops its timer on Stop and
    // Unload.
    Step Tick();
    // A close request: refused (false) until the fade-out has ended; a
    // refused request starts the fade-out from the current opacity.
    bool RequestClose();

    int Alfa() const { return alfa_; }
    int NumeroPassi() const { return numeroPassi_; }
    float PassoAlfa() const { return passoAlfa_; }
    bool DissolvenzaTerminata() const { return terminata_; }
    // True while the timer must run (fading in or out).
    bool Running() const { return running_; }

private:
    int alfa_ = 0;
    int direzione_ = 1;
    int numeroPassi_ = 0;
    float passoAlfa_ = 0;
    bool terminata_ = false;
    bool running_ = true;
};

// The rounded rectangle of the splash window for a fraction f of its
// 640 x 480 pixels (above 1 taken as 1), centred, with corners of 10 + 10 f;
// each value to the nearest whole pixel, halves to even.
struct SplashRegion {
    int left, top, right, bottom, corner;
};
SplashRegion RitagliaForm(float f);

}  // namespace zeph
