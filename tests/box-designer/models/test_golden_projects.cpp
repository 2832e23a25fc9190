// Golden projects, one for each box type, each with the filters and the
// room switched in (the band-pass boxes take no active filter): opening one recomputes exactly the slots and curves it
// stores, and storing the opened project and opening that copy gives them
// again. ZEPH_WRITE_GOLDEN_PROJECTS=FOLDER writes them anew into FOLDER.
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "box-designer/state/graph_window.h"
#include "box-designer/models/box_models.h"
#include "box-designer/models/passive_filter.h"
#include "box-designer/models/sealed_box.h"
#include "box-designer/state/graph_curves.h"
#include "box-designer/procedures/project_open_fixture.h"

using namespace zeph;
using namespace zeph::testing;

namespace {

struct Golden {
    const char* title;
    int type;
};

void PrintTo(const Golden& g, std::ostream* os) { *os << g.title; }

constexpr Golden kGoldens[] = {{"sealed", 0}, {"vented", 1}, {"symmetric", 2}, {"double-reflex", 3}};

bool HasActiveFilter(const Golden& g) { return g.type < 2; }

std::string GoldenPath(const Golden& g) {
    return std::string(ZEPH_TEST_DATA_DIR) + "/projects/" + g.title + ".tundo";
}

bool Close(double a, double b) { return a == b || std::fabs(a - b) <= 1e-5 * std::max(std::fabs(a), std::fabs(b)) + 1e-6; }

void ExpectSameSlots(const ProjectValues& actual, const ProjectValues& expected, int from = 0) {
    for (int i = from; i < kProjectSlotCount; ++i) {
        const Variant& a = actual[static_cast<std::size_t>(i)];
        const Variant& e = expected[static_cast<std::size_t>(i)];
        SCOPED_TRACE("slot " + std::to_string(i) + " " + std::string(ProjectSlot(i).name));
        // A whole number written from a single reads back as an integer.
        if (a.isNumeric() && e.isNumeric()) {
            EXPECT_TRUE(Close(a.toDouble(), e.toDouble())) << a.toDouble() << " != " << e.toDouble();
        } else {
            EXPECT_EQ(a, e);
        }
    }
}

void ExpectCurves(ProjectSession& s, const ProjectFileData& stored) {
    for (int c = 0; c < 2; ++c) {
        for (int p = 0; p < kGridPoints; ++p) {
            const auto k = static_cast<std::size_t>(p), cc = static_cast<std::size_t>(c);
            ASSERT_TRUE(Close(s.Response().Curves(c, p), stored.responseGraph[cc][k])) << "response " << c << " @" << p;
            ASSERT_TRUE(Close(s.Impedance().Curves(c, p), stored.impedanceGraph[cc][k])) << "impedance " << c << " @" << p;
        }
    }
}

ProjectFileData ReadProjectFile(ProgramContext& ctx, std::string path) {
    ProjectFileState state;
    ProjectFileData data;
    EXPECT_TRUE(LoadProject(ctx, state, path, data, true)) << path;
    return data;
}

class GoldenProjects : public ProjectOpenTest, public ::testing::WithParamInterface<Golden> {
protected:
    ProjectFileData Read(std::string path) { return ReadProjectFile(ctx, std::move(path)); }
    // The seed of a golden project: the type's box with the filters and the
    // room on; the vented one's driver carries measured curves. A band-pass
    // box switches the active filter off when it is computed, so its golden
    // project has the passive filter and the room only.
    ProjectFileData Seed(const Golden& g) {
        ProjectFileData data = Project(g.type, HasActiveFilter(g), true, true);
        data.values[slot::NomeProgetto] = Variant(g.title);
        if (g.type == 1) {
            data.parameters[parameter::CurvesPresent] = Variant(true);
            for (int p = 0; p < kGridPoints; ++p) {
                const auto k = static_cast<std::size_t>(p);
                data.curves[k][stored_curve::ResponseMod] = static_cast<float>(0.5 * std::sin(p / 40.0));
                data.curves[k][stored_curve::ImpedanceMod] = p > 200 ? 0.25f : 0.0f;
            }
        }
        return data;
    }
};

}  // namespace

TEST_P(GoldenProjects, OpeningRecomputesWhatTheProjectStores) {
    const Golden g = GetParam();
    if (!BoxModels()[static_cast<std::size_t>(g.type)].Calcola) GTEST_SKIP() << "no model for box type " << g.type;
    const std::string path = GoldenPath(g);
    ASSERT_TRUE(FileExists(path)) << path << " is missing: write it with ZEPH_WRITE_GOLDEN_PROJECTS";
    const ProjectFileData stored = Read(path);

    Open(path);
    ProjectSession& s = *session;
    ASSERT_FALSE(ctx.ErroreCalcolo);
    EXPECT_TRUE(ui.shown.empty()) << ui.shown.front().text;
    ExpectSameSlots(s.P().Valori, stored.values);
    ExpectCurves(s, stored);
    EXPECT_EQ(s.frmFiltroAttivo.Loaded, HasActiveFilter(g));
    EXPECT_EQ(s.SlotBool(slot::FiltroAttivoAbilitato), HasActiveFilter(g));
    EXPECT_TRUE(s.frmFiltroPassivo.Loaded);
    EXPECT_TRUE(s.frmAmbiente.Loaded);
    EXPECT_EQ(s.ProjectSpeaker.CurvesPresent(), g.type == 1);

    // Stored and opened again: the same slots (the copy is named after its
    // file) and the same curves.
    std::string copy = Path("copy.tundo");
    StoreProject(s, copy, true);
    ASSERT_FALSE(ctx.ErroreCalcolo);
    const ProjectFileData written = Read(copy);
    ExpectSameSlots(written.values, stored.values, 1);
    Restart();
    Open(copy);
    ASSERT_FALSE(ctx.ErroreCalcolo);
    EXPECT_EQ(session->Slot(slot::NomeProgetto).toText(), "copy");
    ExpectSameSlots(session->P().Valori, stored.values, 1);
    ExpectCurves(*session, stored);
    for (int p = 0; p < kGridPoints; p += 20)
        EXPECT_EQ(session->ProjectSpeaker.Curve(stored_curve::ResponseMod, p),
                  stored.curves[static_cast<std::size_t>(p)][stored_curve::ResponseMod]);
}

// The passive filter takes the impedance the box model computed as its load
// (where the driver's measured impedance adds nothing to it): its curves are
// those it gives against the impedance curves drawn.
TEST_P(GoldenProjects, ThePassiveFilterTakesTheImpedanceTheModelHandsIt) {
    const Golden g = GetParam();
    Open(GoldenPath(g));
    ProjectSession& s = *session;
    ASSERT_TRUE(s.SlotBool(slot::FiltroPassivoAbilitato));
    EXPECT_EQ(s.boxLoad.valid, !s.ProjectSpeaker.CurvesPresent());
    const auto filterCurves = [&s] {
        s.passiveFilterMemo.valid = false;
        CalcolaCurveFiltroPassivo(s);
        std::vector<float> curves;
        for (const auto* c : {&s.Response().Curve(response_curve::PassiveFilterGain),
                              &s.Response().Curve(response_curve::PassiveFilterPhase),
                              &s.Impedance().Curve(impedance_curve::FilterImpedance),
                              &s.Impedance().Curve(impedance_curve::FilterImpedancePhase)})
            curves.insert(curves.end(), c->Values.begin(), c->Values.end());
        return curves;
    };
    const std::vector<float> handed = filterCurves();
    s.boxLoad.valid = false;
    const std::vector<float> drawn = filterCurves();
    for (std::size_t k = 0; k < drawn.size(); ++k)
        ASSERT_TRUE(Close(handed[k], drawn[k])) << "value " << k << ": " << handed[k] << " != " << drawn[k];
}

// The sealed golden project solved as numbers, from what its record and its
// configured driver hold, with no session in the solve.
class GoldenSealedSolve : public ProjectOpenTest {
protected:
    void SetUp() override {
        stored = ReadProjectFile(ctx, GoldenPath(kGoldens[0]));
        Open(GoldenPath(kGoldens[0]));
        ASSERT_FALSE(ctx.ErroreCalcolo);
        ASSERT_EQ(session->SlotInteger(slot::TipoSistema), 0);
    }
    // The value the file stores in a slot.
    double Stored(int index) const { return stored.values[static_cast<std::size_t>(index)].toDouble(); }
    ProjectFileData stored;
    SealedInput Input(int mode) const {
        const ProjectSession& s = *session;
        SealedInput in;
        in.mode = mode;
        in.vc = s.SlotSingle(slot::Vc);
        in.grossVolume = s.SlotSingle(slot::VolumeLordo1);
        in.fc = s.SlotSingle(slot::Fc);
        in.qtc = s.SlotSingle(slot::Qtc);
        in.vg = s.SlotNumber(slot::Vg);
        in.flm = s.SlotSingle(slot::Flm);
        in.drawsFilled = s.SlotSingle(slot::GraficoChiusa) != 0;
        in.activeFilterGain = s.Response().Curve(response_curve::ActiveFilterGain).Values.data();
        return in;
    }
    static bool Near(double a, double b) { return std::fabs(a - b) <= 1e-4 * std::fabs(b); }
};

// From each of the four fields the stored value gives back the stored box;
// from the field it was computed from, both columns as stored, the largest
// excursion with the active filter's gain in it.
TEST_F(GoldenSealedSolve, EachFieldGivesBackTheStoredBox) {
    const ProjectSession& s = *session;
    ASSERT_TRUE(s.SlotBool(slot::FiltroAttivoAbilitato));
    const int computedFrom = s.ComputedFromField[0];
    ASSERT_GE(computedFrom, 0);
    struct Field {
        int mode;
        const char* name;
    };
    for (const Field field : {Field{0, "net volume"}, Field{1, "gross volume"}, Field{2, "resonance"}, Field{3, "Q"}}) {
        SCOPED_TRACE(field.name);
        const SealedResult r = SolveSealed(Input(field.mode), s.ConfiguredSpeaker);
        ASSERT_TRUE(r.solved);
        EXPECT_FALSE(r.failed);
        EXPECT_TRUE(r.errors.empty());
        EXPECT_FALSE(r.curvesComputed);
        const SealedColumn& empty = r.columns[0];
        EXPECT_PRED2(Near, empty.vc, Stored(slot::Vc));
        EXPECT_PRED2(Near, empty.grossVolume, Stored(slot::VolumeLordo1));
        EXPECT_PRED2(Near, empty.fc, Stored(slot::Fc));
        EXPECT_PRED2(Near, empty.qtc, Stored(slot::Qtc));
        EXPECT_PRED2(Near, empty.qec, Stored(slot::Qec));
        EXPECT_PRED2(Near, empty.qmc, Stored(slot::Qmc));
        EXPECT_PRED2(Near, empty.x0, Stored(slot::X0));
        EXPECT_PRED2(Near, empty.res, Stored(slot::Res));
        for (int c = 0; c < 2; ++c) {
            for (const unsigned value : {SealedResult::GrossVolume, SealedResult::F3dB, SealedResult::FXMax,
                                         SealedResult::XMax}) {
                EXPECT_TRUE(r.Has(c, value)) << "column " << c << " value " << value;
            }
        }
        if (field.mode != computedFrom) continue;
        const SealedColumn& filled = r.columns[1];
        EXPECT_PRED2(Near, filled.vc, Stored(slot::VcPiena));
        EXPECT_PRED2(Near, filled.grossVolume, Stored(slot::VolumeLordo2));
        EXPECT_PRED2(Near, filled.fc, Stored(slot::FcPiena));
        EXPECT_PRED2(Near, filled.qtc, Stored(slot::QtcPiena));
        EXPECT_PRED2(Near, filled.x0, Stored(slot::X0Piena));
        EXPECT_PRED2(Near, empty.fxMax, Stored(slot::FXMax));
        EXPECT_PRED2(Near, filled.fxMax, Stored(slot::FXMaxPiena));
        EXPECT_PRED2(Near, empty.xMax, Stored(slot::XMax));
        EXPECT_PRED2(Near, filled.xMax, Stored(slot::XMaxPiena));
    }
}

// The curves go into the buffers the caller hands, and there alone: they
// are those the open drew, the impedance handed to the passive filter is the
// one it holds, and the record and the graphs are left as they were.
TEST_F(GoldenSealedSolve, CurvesGoIntoTheBuffersGivenAndNowhereElse) {
    const ProjectSession& s = *session;
    ASSERT_TRUE(s.boxLoad.valid);
    const ProjectValues record = s.P().Valori;
    // Every curve's bits (a curve not drawn may hold NaN).
    const auto curves = [](const BodeGraph& graph) {
        std::string bits;
        for (int c = 0; c <= graph.CurveCount(); ++c) {
            const auto& values = graph.Curve(c).Values;
            bits.append(reinterpret_cast<const char*>(values.data()), sizeof(values));
        }
        return bits;
    };
    const auto response = curves(s.Response()), impedance = curves(s.Impedance());
    constexpr float kUntouched = -7.5f;
    std::array<float, kGridPoints> spl, phase, excursion, modulus, angle;
    for (auto* buffer : {&spl, &phase, &excursion, &modulus, &angle}) buffer->fill(kUntouched);
    std::array<double, kGridPoints> loadRe{}, loadIm{};
    SealedInput in = Input(s.ComputedFromField[0]);
    in.curves = {spl, phase, excursion, modulus, angle, loadRe, loadIm};

    const SealedResult r = SolveSealed(in, s.ConfiguredSpeaker);
    ASSERT_TRUE(r.curvesComputed);
    EXPECT_TRUE(r.curvesWritten);
    EXPECT_TRUE(r.loadWritten);
    EXPECT_EQ(spl, s.Response().Curve(response_curve::BoxSpl).Values);
    EXPECT_EQ(phase, s.Response().Curve(response_curve::BoxPhase).Values);
    EXPECT_EQ(excursion, s.Response().Curve(response_curve::BoxExcursion).Values);
    EXPECT_EQ(modulus, s.Impedance().Curve(impedance_curve::BoxImpedance).Values);
    EXPECT_EQ(angle, s.Impedance().Curve(impedance_curve::BoxImpedancePhase).Values);
    EXPECT_EQ(loadRe, s.boxLoad.re);
    EXPECT_EQ(loadIm, s.boxLoad.im);
    EXPECT_EQ(s.P().Valori, record);
    EXPECT_TRUE(curves(s.Response()) == response);
    EXPECT_TRUE(curves(s.Impedance()) == impedance);

    // The column drawn is the one asked for, either way: its level is the
    // driver's sensitivity plus the second-order high-pass of its resonance
    // and total Q (the driver carries no measured response).
    ASSERT_FALSE(s.ConfiguredSpeaker.CurvesPresent());
    const double sensitivity = s.ConfiguredSpeaker.ParameterSingle(parameter::Spl);
    for (const bool filled : {false, true}) {
        SCOPED_TRACE(filled ? "filled column drawn" : "empty column drawn");
        in.drawsFilled = filled;
        ASSERT_TRUE(SolveSealed(in, s.ConfiguredSpeaker).curvesWritten);
        const double fc = Stored(filled ? slot::FcPiena : slot::Fc), q = Stored(filled ? slot::QtcPiena : slot::Qtc);
        for (int p = 0; p < kGridPoints; p += 25) {
            const double x = GridFrequency(p) / fc, x2 = x * x;
            const double level = 10 * std::log10(x2 * x2 / ((x2 - 1) * (x2 - 1) + x2 / (q * q)));
            EXPECT_NEAR(spl[static_cast<std::size_t>(p)], sensitivity + level, 1e-3) << "at " << GridFrequency(p) << " Hz";
        }
    }
}

// Writes the golden projects anew: each seed is opened and stored until the
// file no longer changes, so the stored results are what an open computes.
TEST_P(GoldenProjects, WriteAnewWhenAsked) {
    const char* folder = std::getenv("ZEPH_WRITE_GOLDEN_PROJECTS");
    if (!folder || !*folder) GTEST_SKIP() << "set ZEPH_WRITE_GOLDEN_PROJECTS to write the golden projects";
    const Golden g = GetParam();
    if (!BoxModels()[static_cast<std::size_t>(g.type)].Calcola) GTEST_SKIP() << "no model for box type " << g.type;
    const std::string target = std::string(folder) + "/" + g.title + ".tundo";
    ASSERT_TRUE(WriteFileAtomic(target, EncodeTundo(Seed(g))));
    std::string previous;
    for (int pass = 0; pass < 6; ++pass) {
        Restart();
        Open(target);
        ASSERT_FALSE(ctx.ErroreCalcolo);
        ASSERT_TRUE(ui.shown.empty()) << ui.shown.front().text;
        std::string out = target;
        StoreProject(*session, out, true);
        ASSERT_FALSE(ctx.ErroreCalcolo);
        std::string bytes;
        ASSERT_TRUE(ReadFileBytes(target, bytes));
        if (bytes == previous) return;
        previous = bytes;
    }
    FAIL() << "the project does not settle after six opens";
}

INSTANTIATE_TEST_SUITE_P(EachBoxType, GoldenProjects, ::testing::ValuesIn(kGoldens),
                         [](const ::testing::TestParamInfo<Golden>& info) {
                             std::string name = info.param.title;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });
