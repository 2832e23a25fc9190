#pragma once
// A session set up for the band-pass models: a driver whose parameters agree
// with each other and with the air constants of the double-reflex circuit,
// a small alignment table, the drive level and the configured driver's Re.
#include <cmath>
#include <string>

#include "common/numbers.h"
#include "data/project_record.h"
#include "box-designer/state/graph_window.h"
#include "box-designer/models/project_session_fixture.h"

namespace zeph::testing {

class BandPassTest : public SessionTest {
protected:
    BandPassTest() : previousSeparator_(LocaleDecimalSeparator()) {
        SetLocaleDecimalSeparator('.');
        LoadCircuitWoofer();
        session->Allineamenti.Parse(kAlignmentText);
        Slot(slot::ReConfigurazione) = Variant(6.0f);
        CaricaValoriPreferenze(session->P(), environment);
    }

    // Fs 30 Hz, Qts 0.4, Qms 4, Re 6 ohm, Vas 50 dm3, Sd 200 cm2, with Mms and
    // Bl derived from them (air 1.18 kg/m3, 345 m/s), so that the moving
    // mass and the suspension resonate at Fs and Qes = 1/(1/Qts - 1/Qms).
    static clsLoudspeaker CircuitWoofer(double vas = 50) {
        constexpr double kTwoPi = 6.28318530717958;
        const double fs = 30, qts = 0.4, qms = 4, re = 6, sd = 0.02;
        const double qes = 1 / (1 / qts - 1 / qms);
        const double cas = vas / 1000 / (1.18 * 345.0 * 345.0);
        const double mad = 1 / ((kTwoPi * fs) * (kTwoPi * fs) * cas);
        const double mms = mad * sd * sd;  // kg
        const double bl = std::sqrt(kTwoPi * fs * mms * re / qes);
        clsLoudspeaker d = Woofer();
        d.SetParameter(parameter::Fs, Variant(static_cast<float>(fs)));
        d.SetParameter(parameter::Qts, Variant(static_cast<float>(qts)));
        d.SetParameter(parameter::Qms, Variant(static_cast<float>(qms)));
        d.SetParameter(parameter::Qes, Variant(static_cast<float>(qes)));
        d.SetParameter(parameter::Re, Variant(static_cast<float>(re)));
        d.SetParameter(parameter::Vas, Variant(static_cast<float>(vas)));
        d.SetParameter(parameter::Sd, Variant(static_cast<float>(sd * 10000)));
        d.SetParameter(parameter::Mms, Variant(static_cast<float>(mms * 1000)));
        d.SetParameter(parameter::Bxl, Variant(static_cast<float>(bl)));
        d.SetParameter(parameter::MagnetVolume, Variant(1.5f));
        return d;
    }

    void LoadCircuitWoofer(double vas = 50) {
        session->ProjectSpeaker = CircuitWoofer(vas);
        session->ConfiguredSpeaker = CircuitWoofer(vas);
    }

    // Alignment file text: one sealed alignment, no vented one, two
    // symmetric ones (q, alpha) and two double-reflex ones (c1..c5).
    static constexpr const char* kAlignmentText =
        "3\r\n"
        "1\r\n\"Butterworth\",0.707,0,0,0,0\r\n0\r\n"
        "0\r\n0\r\n"
        "2\r\n\"Sym A\",0.5,1.5,0,0,0,0\r\n\"Sym B\",0.7,2,0,0,0,0\r\n0\r\n"
        "2\r\n\"DR A\",0.5,4,0.8,1,-1.5\r\n\"DR B\",0.6,3,0.9,1.2,-1.2\r\n0\r\n";

    void SelectBoxType(int type) {
        Slot(slot::TipoSistema) = Variant(type);
        session->FillAlignmentList(type);
    }

    ProjectWindow& Panel() { return session->frmProgetto; }
    void SetBox(int field, const std::string& text) { Panel().SetText(field, text); }
    const std::string& BoxText(int field) { return Panel().Text(field); }

    BodeGraph& Response() { return session->Response(); }
    BodeGraph& Impedance() { return session->Impedance(); }
    float ResponseCurve(int curve, int point) { return Response().Curves(curve, point); }
    float ImpedanceCurve(int curve, int point) { return Impedance().Curves(curve, point); }

    float SlotValue(int index) { return session->SlotSingle(index); }
    std::size_t MessageCount() const { return ui.shown.size(); }
    std::string LastMessage() const { return ui.shown.empty() ? std::string() : ui.shown.back().text; }

    ~BandPassTest() override { SetLocaleDecimalSeparator(previousSeparator_); }

private:
    char previousSeparator_;
};

}  // namespace zeph::testing
