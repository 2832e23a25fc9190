// Speed of a project recompute: CalcolaProgetto (the model of the box type)
// followed by AggiornaGrafici (passive filter against the box, totals with
// both filters and the room, power curves, response analysis, both graphs).
// Target: median at most 100 microseconds for every box type.
#include <benchmark/benchmark.h>

#include <cmath>

#include "common/numbers.h"
#include "common/settings_file.h"
#include "box-designer/state/graph_window.h"
#include "box-designer/models/active_filter.h"
#include "box-designer/models/double_reflex.h"
#include "box-designer/models/passive_filter.h"
#include "box-designer/models/room_gain.h"
#include "box-designer/models/sealed_box.h"
#include "box-designer/models/symmetric_bandpass.h"
#include "box-designer/models/vented_box.h"
#include "box-designer/procedures/edit_transaction.h"
#include "box-designer/procedures/project_panels.h"
#include "box-designer/procedures/project_session.h"
#include "box-designer/models/simulation_driver.h"

namespace {

using namespace zeph;

void SetUpProject(ProjectSession& s, int boxType) {
    clsLoudspeaker d;
    const std::pair<int, float> values[] = {
        {parameter::Fs, 30},    {parameter::Re, 6},      {parameter::Mms, 40},   {parameter::Vas, 50},
        {parameter::Qts, 0.4f}, {parameter::Qes, 0.44f}, {parameter::Qms, 4.4f}, {parameter::Bxl, 10},
        {parameter::Spl, 88},   {parameter::Le, 0.5f},   {parameter::D, 200},    {parameter::Xmx, 5},
        {parameter::Sd, 314},   {parameter::Am, 20},     {parameter::Dm, 100},
    };
    for (const auto& [index, value] : values) d.SetParameter(index, Variant(value));
    s.ProjectSpeaker = d;
    s.ConfiguredSpeaker = d.Copy();
    InizializzaProgetto(s.P(), s.ctx, s.Environment, "01/01/2024");
    s.P().Aperto = -1;
    const std::pair<int, Variant> slots[] = {
        {slot::TipoSistema, Variant(boxType)}, {slot::Vc, Variant(50.0f)},       {slot::CampoModificatoChiusa, Variant(0)},
        {slot::Vb, Variant(50.0f)},           {slot::Fb, Variant(30.0f)},       {slot::Ql, Variant(7.0f)},
        {slot::Dt, Variant(100.0f)},          {slot::CampoModificatoReflex, Variant(0)},
        {slot::VcSim, Variant(20.0f)},        {slot::AlfaSim, Variant(1.0f)},   {slot::QSim, Variant(0.707f)},
        {slot::CampoModificatoSim, Variant(14)},
        {slot::Vb1, Variant(30.0f)},          {slot::Fb1, Variant(40.0f)},      {slot::Ql1, Variant(7.0f)},
        {slot::Vb2, Variant(20.0f)},          {slot::Fb2, Variant(80.0f)},      {slot::Ql2, Variant(7.0f)},
        {slot::Ft, Variant(25.0f)},           {slot::Qt, Variant(0.707f)},      {slot::FiltroAttivoAbilitato, Variant(true)},
        {slot::C, Variant(330.0f)},           {slot::L, Variant(1.5f)},         {slot::FiltroPassivoAbilitato, Variant(true)},
        {slot::Larghezza, Variant(4.0f)},     {slot::Altezza, Variant(2.5f)},   {slot::Profondita, Variant(5.0f)},
        {slot::PosizioneX, Variant(100.0f)},  {slot::PosizioneY, Variant(50.0f)}, {slot::PosizioneZ, Variant(80.0f)},
        {slot::AmbienteAbilitato, Variant(true)},
    };
    for (const auto& [index, value] : slots) s.Slot(index) = value;
    s.frmProgetto.cmbAssorbente1.AddItem("empty");
    s.frmProgetto.cmbAssorbente1.AddItem("filled");
    s.frmProgetto.cmbAssorbente1.SetListIndex(0);
    CalcolaFiltroAttivo(s);
    CalcolaAmbiente(s);
    // A box impedance for the passive filter's load, until the box model writes its own.
    BodeGraph& z = s.Impedance();
    for (int i = 0; i <= kGridLast; ++i) {
        const double x = z.Frequency(i) / 40.0;
        z.Curves(impedance_curve::BoxImpedance, i, static_cast<float>(6 + 30 / (1 + 16 * (x - 1 / x) * (x - 1 / x))));
    }
}

void BM_CalcolaProgetto(benchmark::State& state) {
    ProgramContext ctx;
    SettingsArray environment{};
    for (const SettingDefault& d : TundoSettingDefaults()) environment[static_cast<std::size_t>(d.index)] = d.value;
    ProjectSession s(ctx, environment);
    InstallProjectWindowHandlers(s);
    SetUpProject(s, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CalcolaProgetto(s, false);
        benchmark::DoNotOptimize(s.Response().Curve(response_curve::TotalSpl).Values.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CalcolaProgetto)->DenseRange(0, 3)->Repetitions(10)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// The same after a real edit: the passive filter cannot reuse its last run,
// as when the box impedance it takes as its load has changed.
void BM_CalcolaProgettoAfterEdit(benchmark::State& state) {
    ProgramContext ctx;
    SettingsArray environment{};
    for (const SettingDefault& d : TundoSettingDefaults()) environment[static_cast<std::size_t>(d.index)] = d.value;
    ProjectSession s(ctx, environment);
    InstallProjectWindowHandlers(s);
    SetUpProject(s, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        s.passiveFilterMemo.valid = false;
        CalcolaProgetto(s, false);
        benchmark::DoNotOptimize(s.Response().Curve(response_curve::TotalSpl).Values.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CalcolaProgettoAfterEdit)->DenseRange(0, 3)->Repetitions(10)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// The shared tail of every recompute, after the box model: totals, power
// curves, response analysis with its value boxes, both graphs announced. The
// passive filter's curves are current, so it only checks its load.
void BM_RecomputeTail(benchmark::State& state) {
    ProgramContext ctx;
    SettingsArray environment{};
    for (const SettingDefault& d : TundoSettingDefaults()) environment[static_cast<std::size_t>(d.index)] = d.value;
    ProjectSession s(ctx, environment);
    InstallProjectWindowHandlers(s);
    SetUpProject(s, static_cast<int>(state.range(0)));
    CalcolaProgetto(s, false);
    for (auto _ : state) {
        AggiornaGrafici(s);
        benchmark::DoNotOptimize(s.Response().Curve(response_curve::TotalSpl).Values.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RecomputeTail)->DenseRange(0, 3)->Repetitions(10)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// The whole Return path of a value typed into the box's edited field: the
// candidate taken from the windows, the box solved once and the solution
// applied to the windows, the record and the graphs. The value typed
// alternates between two, so that each Return changes the project.
void BM_ReturnPath(benchmark::State& state) {
    ProgramContext ctx;
    SettingsArray environment{};
    for (const SettingDefault& d : TundoSettingDefaults()) environment[static_cast<std::size_t>(d.index)] = d.value;
    ProjectSession s(ctx, environment);
    InstallProjectWindowHandlers(s);
    const int type = static_cast<int>(state.range(0));
    SetUpProject(s, type);
    ShowBoxTypePanel(s, type);
    CalcolaProgetto(s, false);
    // The box typed into: the sealed and vented box's volume, the symmetric
    // box's own edited field, the double reflex's first volume.
    const int field = type == 2 ? s.SlotInteger(slot::CampoModificatoSim) : 0;
    const float shown = s.frmProgetto.Value(field);
    const std::string texts[] = {FormatNumber(Variant(shown * 1.05f), 2, '.'), FormatNumber(Variant(shown), 2, '.')};
    std::size_t next = 0;
    for (auto _ : state) {
        s.frmProgetto.SetText(field, texts[next]);
        next = 1 - next;
        s.frmProgetto.EditedByUser = field;
        if (!CommitEdit(s, EditStart::ProjectWindow)) state.SkipWithError("the value was refused");
        benchmark::DoNotOptimize(s.Response().Curve(response_curve::TotalSpl).Values.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ReturnPath)->DenseRange(0, 3)->Repetitions(10)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
namespace {
// The passive filter after a box edit: the load differs at every run.
void BM_PassiveFilterNewLoad(benchmark::State& state) {
    ProgramContext ctx;
    SettingsArray environment{};
    for (const SettingDefault& d : TundoSettingDefaults()) environment[static_cast<std::size_t>(d.index)] = d.value;
    ProjectSession s(ctx, environment);
    InstallProjectWindowHandlers(s);
    SetUpProject(s, -1);
    float bump = 0;
    for (auto _ : state) {
        bump = bump == 0 ? 0.5f : 0;
        s.Impedance().Curves(impedance_curve::BoxImpedance, 0, 6 + bump);
        CalcolaCurveFiltroPassivo(s);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PassiveFilterNewLoad)->Repetitions(10)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
}  // namespace
namespace {
// The box model's own curves alone, after the project was computed once:
// 0 sealed (CalcolaCurveChiusa), 1 vented (CalcolaCurveReflex), 2 symmetric
// band-pass (CalcolaCurveSimmetrico), 3 double-reflex band-pass
// (CalcolaCurveDoppioReflex).
void BM_BoxCurves(benchmark::State& state) {
    ProgramContext ctx;
    SettingsArray environment{};
    for (const SettingDefault& d : TundoSettingDefaults()) environment[static_cast<std::size_t>(d.index)] = d.value;
    ProjectSession s(ctx, environment);
    InstallProjectWindowHandlers(s);
    const int boxType = static_cast<int>(state.range(0));
    SetUpProject(s, boxType);
    CalcolaProgetto(s, false);
    void (*curves)(ModelSession&) = boxType == 0   ? CalcolaCurveChiusa
                                    : boxType == 1 ? CalcolaCurveReflex
                                    : boxType == 2 ? CalcolaCurveSimmetrico
                                                   : CalcolaCurveDoppioReflex;
    for (auto _ : state) {
        curves(s);
        benchmark::DoNotOptimize(s.Response().Curve(response_curve::BoxSpl).Values.data());
        benchmark::ClobberMemory();
    }
    if (s.SolveFailed) state.SkipWithError("the box's curves failed");
}
BENCHMARK(BM_BoxCurves)->DenseRange(0, 3)->Repetitions(10)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
}  // namespace
