/*
 * Tests the project record: the slot table that names each value slot, the defaults a new project
 * takes, the preferences copied from the settings, the voltage derived from a power, and the
 * memories that store and recall whole records. Each test builds its own Progetto or
 * ProjectRecords, so none depends on another's state. Defaults are checked against the table
 * itself, each slot against what its defaultKind promises.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "common/program_context.h"
#include "data/project_record.h"
#include "data/project_slots.h"

using namespace zeph;

namespace {

// Only five of the 51 settings are filled; any other setting a slot reads stays an empty Variant.
std::vector<Variant> DefaultSettings() {
    std::vector<Variant> env(51);
    env[setting::AutorePredefinito] = Variant("A. Designer");
    env[setting::MaPredefinito] = Variant(0);
    env[setting::RaPredefinito] = Variant(0.5);
    env[setting::FlmPredefinito] = Variant(40);
    env[setting::PgPredefinito] = Variant(1000);
    return env;
}

}  // namespace

TEST(ProjectSlotTable, NamesEveryNamedSlotOnceAndLeavesTheRestUnnamed) {
    // The slots that carry no name travel only with whole-record copies and files.
    std::set<int> unnamed = {1, 5, 6, 8, 17, 18, 19, 25, 26, 53, 112, 120, 122, 124, 126};
    // The inclusive ranges add 6, 14, 5 and 31 indices to the 15 listed, making 71 unnamed slots.
    for (int i = 84; i <= 89; ++i) unnamed.insert(i);
    for (int i = 96; i <= 109; ++i) unnamed.insert(i);
    for (int i = 114; i <= 118; ++i) unnamed.insert(i);
    for (int i = 170; i <= 200; ++i) unnamed.insert(i);

    std::set<std::string_view> names;
    for (const SlotInfo& info : ProjectSlotTable()) {
        SCOPED_TRACE(info.index);
        // A table slot has a name exactly when its index is missing from the unnamed set.
        EXPECT_EQ(info.name.empty(), unnamed.count(info.index) == 1);
        EXPECT_EQ(info.kind == SlotKind::Unnamed, info.name.empty());
        if (!info.name.empty()) {
            // insert().second is false on a second slot with the same name, and the message prints
            // that name.
            EXPECT_TRUE(names.insert(info.name).second) << info.name;
            EXPECT_EQ(FindProjectSlot(info.name), info.index);
        }
    }
    EXPECT_EQ(FindProjectSlot("AmbienteAbilitato"), slot::AmbienteAbilitato);
    EXPECT_EQ(FindProjectSlot("Nothing"), std::nullopt);
    EXPECT_EQ(ProjectSlot(slot::Vc).unit, "dm3");
    EXPECT_EQ(ProjectSlot(slot::Ft).kind, SlotKind::Real);
    EXPECT_EQ(ProjectSlot(slot::FiltroAttivoAbilitato).kind, SlotKind::Boolean);
}

TEST(ProjectRecordDefaults, NewProjectTakesTheTableDefaultsAndKeepsEveryOtherSlot) {
    ProgramContext ctx;
    // Only message 4 gives text, so a default that read any other message would come out empty and
    // fail.
    ctx.LanguageString = [](int n) { return n == 4 ? std::string("New project") : std::string(); };
    Progetto p;
    // Each slot first holds 1000 plus its index, so a slot with no default must still show that
    // marker afterwards, as Vc keeps 1020.0.
    for (int i = 0; i < kProjectSlotCount; ++i) p.Valori[static_cast<std::size_t>(i)] = Variant(1000.0 + i);
    // Starting at -1 shows that the initialization itself sets Aperto to 0.
    p.Aperto = -1;
    auto env = DefaultSettings();
    InizializzaProgetto(p, ctx, env, "12/12/2026");

    for (const SlotInfo& info : ProjectSlotTable()) {
        SCOPED_TRACE(info.index);
        const Variant& v = p.Valori[static_cast<std::size_t>(info.index)];
        switch (info.defaultKind) {
            case SlotDefault::None: EXPECT_EQ(v, Variant(1000.0 + info.index)); break;
            case SlotDefault::Integer: EXPECT_EQ(v, Variant(info.defaultNumber)); break;
            case SlotDefault::Boolean: EXPECT_EQ(v, Variant(info.defaultNumber != 0)); break;
            case SlotDefault::EmptyText: EXPECT_EQ(v, Variant("")); break;
            case SlotDefault::LanguageString: EXPECT_EQ(v, Variant("New project")); break;
            case SlotDefault::TodayShortDate: EXPECT_EQ(v, Variant("12/12/2026")); break;
            case SlotDefault::Setting: EXPECT_EQ(v, env[static_cast<std::size_t>(info.defaultNumber)]); break;
            // With the default power of 1000, sqrt(8 × 1000) gives 89.4427.
            case SlotDefault::VoltageFromPower: EXPECT_NEAR(v.toDouble(), 89.4427, 1e-3); break;
        }
    }
    EXPECT_EQ(p.Aperto, 0);
    EXPECT_EQ(p.Valori[slot::TipoSistema], Variant(-1));
    EXPECT_EQ(p.Valori[slot::CorrezioneEstremo2], Variant(true));
    EXPECT_EQ(p.Valori[slot::Ra], Variant(0.5));
    EXPECT_EQ(p.Valori[slot::Autore], Variant("A. Designer"));
    // Box values of the previous project stay.
    EXPECT_EQ(p.Valori[slot::Vc], Variant(1020.0));
}

TEST(ProjectRecordDefaults, PreferencesFollowTheSettingsWhenTheyAreCopied) {
    Progetto p;
    auto env = DefaultSettings();
    // Pg is a float 2, and the next checks expect it copied as a float with Vg derived as 4.
    env[setting::PgPredefinito] = Variant(2.0f);
    CaricaValoriPreferenze(p, env);
    EXPECT_EQ(p.Valori[slot::Pg], Variant(2.0f));
    EXPECT_EQ(p.Valori[slot::Vg], Variant(4.0f));
    // A short settings array reads as empty items.
    CaricaValoriPreferenze(p, std::span<const Variant>());
    EXPECT_TRUE(p.Valori[slot::Pg].isEmpty());
    EXPECT_EQ(p.Valori[slot::Vg], Variant(0.0f));
}

TEST(ProjectRecordDefaults, VoltageFromPower) {
    struct Case {
        float power, volts;
    } cases[] = {{0, 0}, {-5, 0}, {2, 4}, {1000, 89.442719f}, {NAN, 0}};
    for (const Case& c : cases) EXPECT_NEAR(TensioneDaPotenza(c.power), c.volts, 1e-4) << c.power;
}

TEST(ProjectMemories, StoreRecallAndClear) {
    ProjectRecords r;
    r.ProgettoCorrente.Aperto = -1;
    r.ProgettoCorrente.Valori[slot::Vb] = Variant(42.5f);
    // A text with CR LF checks that stored text comes back unchanged.
    r.ProgettoCorrente.Valori[slot::Note] = Variant("two\r\nlines");
    // Storing marks memory 3 as used with -1.
    MemorizzaProgetto(r, 3, r.ProgettoCorrente);
    EXPECT_EQ(r.MemorieUsate[3], -1);

    // Changing the live project does not reach the memory.
    r.ProgettoCorrente.Valori[slot::Vb] = Variant(10.0f);
    r.ProgettoCorrente.Aperto = 0;
    Progetto recalled = RichiamaProgetto(r, 3);
    EXPECT_EQ(recalled.Aperto, -1);
    EXPECT_EQ(recalled.Valori[slot::Vb], Variant(42.5f));
    EXPECT_EQ(recalled.Valori[slot::Note], Variant("two\r\nlines"));

    r.MemorieEtichette[3] = "first try";
    // Clearing resets only the used flag and the label; the stored record stays recallable.
    CancellaMemoria(r, 3);
    EXPECT_EQ(r.MemorieUsate[3], 0);
    EXPECT_EQ(r.MemorieEtichette[3], "");
    // The record stays until it is stored again.
    EXPECT_EQ(RichiamaProgetto(r, 3).Valori[slot::Vb], Variant(42.5f));
    MemorizzaProgetto(r, 3, r.ProgettoCorrente);
    EXPECT_EQ(RichiamaProgetto(r, 3).Valori[slot::Vb], Variant(10.0f));
    EXPECT_EQ(r.MemorieUsate[3], -1);
}

TEST(ProjectMemories, SlotsOutsideTheTenAreIgnored) {
    ProjectRecords r;
    r.ProgettoCorrente.Aperto = -1;
    // Indices outside 0 to 9 are ignored by store and clear, and recall returns a default
    // Progetto.
    for (int memory : {-1, 10, 99}) {
        MemorizzaProgetto(r, memory, r.ProgettoCorrente);
        CancellaMemoria(r, memory);
        EXPECT_EQ(RichiamaProgetto(r, memory), Progetto{});
    }
    for (auto used : r.MemorieUsate) EXPECT_EQ(used, 0);
}

TEST(ProjectMemories, UndoCopyIsIndependent) {
    ProjectRecords r;
    r.ProgettoCorrente.Valori[slot::Fb] = Variant(30.0f);
    // Plain assignment copies the whole record, so ProgettoPrecedente keeps 30 after the live Fb
    // changes.
    r.ProgettoPrecedente = r.ProgettoCorrente;
    r.ProgettoCorrente.Valori[slot::Fb] = Variant(40.0f);
    EXPECT_EQ(r.ProgettoPrecedente.Valori[slot::Fb], Variant(30.0f));
}
