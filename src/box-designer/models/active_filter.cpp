#include "box-designer/models/active_filter.h"

#include <cmath>

#include "common/numbers.h"
#include "data/loudspeaker.h"
#include "data/transfer_functions.h"
#include "box-designer/state/graph_curves.h"
#include "box-designer/models/model_session.h"
#include "box-designer/models/simulation_driver.h"

namespace zeph {

bool ActiveFilterStored(const ModelSession& s) {
    return s.SlotNumber(slot::Ft) > 0 && s.SlotNumber(slot::Qt) > 0;
}

bool AlignmentFilterInForce(const ModelSession& s, int type) {
    if (type != 0 && type != 1) return true;
    const AssistingFilter filter =
        AssistingFilterOf(s.Allineamenti, type, s.SlotInteger(slot::AllineamentoChiusa + type));
    if (!filter.Present()) return true;
    // The window shows Qt to four decimals: the row's Q as read back from
    // there is the row's still.
    constexpr float kSameQ = 5e-4f;
    return s.SlotBool(slot::FiltroAttivoAbilitato) && !s.SlotBool(slot::FiltroAttivoInvertito) &&
           std::abs(s.SlotNumber(slot::Qt) - filter.q) <= kSameQ * filter.q;
}

void ActiveFilterChangedInBox(ModelSession& s) {
    const int type = s.SlotInteger(slot::TipoSistema);
    if (type < 0 || type >= static_cast<int>(s.boxModels.size())) return;
    if (auto changed = s.boxModels[static_cast<std::size_t>(type)].ActiveFilterChanged) changed(s);
}

void ActiveFilterResponseAt(float ft, float qt, bool inverted, float f, float& level, float& phase) {
    level = 0;
    phase = 0;
    // A corner or a Q of 0 or less is no filter at all.
    if (ft > 0 && qt > 0) HighPass2(ft, qt, 0.0f, f, level, phase);
    if (inverted) {
        level = -level;
        phase = -phase;
    }
}

void CalcolaFiltroAttivo(ModelSession& s) {
    const float ft = s.SlotNumber(slot::Ft);
    const float qt = s.SlotNumber(slot::Qt);
    const bool inverted = s.SlotBool(slot::FiltroAttivoInvertito);
    BodeGraph& r = s.Response();
    auto& gain = r.Curve(response_curve::ActiveFilterGain).Values;
    auto& phase = r.Curve(response_curve::ActiveFilterPhase).Values;
    for (int i = 0; i <= r.Points(); ++i) {
        const auto k = static_cast<std::size_t>(i);
        ActiveFilterResponseAt(ft, qt, inverted, r.Frequency(i), gain[k], phase[k]);
    }
    MostraCurvaFiltroAttivo(s, true);
}

void MostraCurvaFiltroAttivo(ModelSession& s, bool show) {
    BodeGraph& r = s.Response();
    r.CurveVisible(response_curve::ActiveFilterGain, show);
    r.CurveEnabled(response_curve::ActiveFilterGain, show);
    r.CurveVisible(response_curve::ActiveFilterPhase, false);
    r.CurveYMin(response_curve::ActiveFilterGain,
                r.CurveYMin(response_curve::BoxSpl) - s.ConfiguredSpeaker.ParameterSingle(parameter::Spl));
}

void FollowActiveFilterSwitch(ModelSession& s, bool on) {
    // Switched in, the filter is the one stored, whatever its window last
    // drew as a preview.
    if (on) CalcolaFiltroAttivo(s);
    MostraCurvaFiltroAttivo(s, on);
    ActiveFilterChangedInBox(s);
    AggiornaGrafici(s);
}

void CloseActiveFilter(ModelSession& s, bool keepAlignment) {
    if (s.SlotBool(slot::FiltroAttivoAbilitato)) {
        s.Slot(slot::FiltroAttivoAbilitato) = Variant(false);
        // Switching the filter off leaves the alignment that asked for it.
        if (!keepAlignment) s.ChooseAlignmentEntry(0);
        FollowActiveFilterSwitch(s, false);
    }
    BodeGraph& r = s.Response();
    r.CurveVisible(response_curve::ActiveFilterGain, false);
    r.CurveEnabled(response_curve::ActiveFilterGain, false);
    s.ForTheWindows([](CandidateSolution& shown) { shown.filterWindows.active = FilterWindowChange::Closed; });
}

void SetAlignmentFilter(ModelSession& s, bool withFilter, float ft, float qt) {
    s.Slot(slot::FiltroAttivoInvertito) = Variant(false);
    if (!withFilter) {
        s.Slot(slot::Ft) = Variant(0);
        s.Slot(slot::Qt) = Variant(0);
        CloseActiveFilter(s, true);
        return;
    }
    s.Slot(slot::Ft) = Variant(ft);
    s.Slot(slot::Qt) = Variant(qt);
    // The alignment is meant with its filter: switched in, it is part of the
    // project as stored, and a reopened project shows it the same.
    if (!s.SlotBool(slot::FiltroAttivoAbilitato)) {
        s.Slot(slot::FiltroAttivoAbilitato) = Variant(true);
        FollowActiveFilterSwitch(s, true);
    }
    CalcolaFiltroAttivo(s);
    s.ForTheWindows([](CandidateSolution& shown) { shown.filterWindows.active = FilterWindowChange::Shown; });
}

}  // namespace zeph
