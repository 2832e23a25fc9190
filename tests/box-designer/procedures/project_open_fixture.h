#pragma once
// Sessions for the project open and store tests: a desktop that answers the
// open dialog and the Yes/No question from a script and records every
// message, a temporary folder, the box designer's default settings, a woofer,
// and the projects the tests open, built the way the files hold them.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/dates.h"
#include "common/files.h"
#include "common/numbers.h"
#include "common/program_context.h"
#include "common/settings_file.h"
#include "data/loudspeaker.h"
#include "data/project_files.h"
#include "data/project_record.h"
#include "box-designer/procedures/project_open.h"
#include "box-designer/procedures/project_panels.h"
#include "box-designer/procedures/tool_windows.h"
#include "box-designer/procedures/project_session.h"
#include "box-designer/models/project_session_fixture.h"
#include "support/temp_folder.h"

namespace zeph::testing {

inline clsLoudspeaker GoldenWoofer() { return ReferenceWoofer("Golden woofer"); }

class ProjectOpenTest : public ::testing::Test {
protected:
    ProjectOpenTest() {
        separator_ = LocaleDecimalSeparator();
        SetLocaleDecimalSeparator('.');
        for (int n = 0; n < 31; ++n) ctx.ErrorTexts[static_cast<std::size_t>(n)] = "error " + std::to_string(n);
        ctx.LanguageString = [](int n) { return "text " + std::to_string(n); };
        ctx.Ui = &ui;
        for (const SettingDefault& d : TundoSettingDefaults()) environment[static_cast<std::size_t>(d.index)] = d.value;
        dir = temp_.path();
        Restart();
    }
    ~ProjectOpenTest() override {
        SetLocaleDecimalSeparator(separator_);
    }

    // A fresh session, as at start-up: new-project defaults, nothing open.
    void Restart() {
        session.reset();
        session = std::make_unique<ProjectSession>(ctx, environment);
        InstallProjectWindowHandlers(*session);
        InstallToolWindowHandlers(*session);
        InizializzaProgetto(session->P(), ctx, environment, "01/01/2024");
    }

    std::string Path(const std::string& name) const { return dir + "/" + name; }

    // A project of a box type with the woofer, the filters and the room as
    // asked, in the form a project file holds it.
    static ProjectFileData Project(int type, bool activeFilter = false, bool passiveFilter = false, bool room = false) {
        ProgramContext defaults;
        defaults.LanguageString = [](int n) { return n == 4 ? std::string("New project") : std::string(); };
        SettingsArray settings{};
        for (const SettingDefault& d : TundoSettingDefaults()) settings[static_cast<std::size_t>(d.index)] = d.value;
        Progetto record;
        InizializzaProgetto(record, defaults, settings, "06/05/2024");
        ProjectFileData data;
        data.values = record.Valori;
        ProjectValues& v = data.values;
        v[slot::Data] = Variant::FromDate(DateFromParts({2024, 5, 6}));
        v[slot::Autore] = Variant("Test bench");
        v[slot::PercorsoAltoparlante] = Variant("/home/user/Speakers/golden.spk");
        v[slot::TipoSistema] = Variant(type);
        for (int a : {slot::AllineamentoChiusa, slot::AllineamentoReflex, slot::AllineamentoSim, slot::AllineamentoDR})
            v[static_cast<std::size_t>(a)] = Variant(0);
        v[slot::Pg] = Variant(100.0f);
        v[slot::Vg] = Variant(TensioneDaPotenza(100.0f));
        v[slot::Ra] = Variant(0.25f);
        v[slot::Ma] = Variant(2.0f);
        // Sealed: 40 dm3 drives the calculation.
        v[slot::Vc] = Variant(40.0f);
        v[slot::Fc] = Variant(52.0f);
        v[slot::Qtc] = Variant(0.7f);
        v[slot::CampoModificatoChiusa] = Variant(0);
        // Vented: 60 dm3 tuned to 32 Hz.
        v[slot::Vb] = Variant(60.0f);
        v[slot::Fb] = Variant(32.0f);
        v[slot::Ql] = Variant(7.0f);
        v[slot::Dt] = Variant(70.0f);
        v[slot::CampoModificatoReflex] = Variant(0);
        // Symmetric band-pass.
        v[slot::VbSim] = Variant(40.0f);
        v[slot::FbSim] = Variant(50.0f);
        v[slot::QlSim] = Variant(7.0f);
        v[slot::DtSim] = Variant(70.0f);
        v[slot::VcSim] = Variant(30.0f);
        v[slot::FcSim] = Variant(55.0f);
        v[slot::QtcSim] = Variant(0.707f);
        v[slot::AlfaSim] = Variant(1.5f);
        v[slot::QSim] = Variant(0.707f);
        v[slot::CampoModificatoSim] = Variant(0);
        // Double reflex.
        v[slot::Vb1] = Variant(30.0f);
        v[slot::Fb1] = Variant(40.0f);
        v[slot::Ql1] = Variant(7.0f);
        v[slot::Dt1] = Variant(60.0f);
        v[slot::Vb2] = Variant(30.0f);
        v[slot::Fb2] = Variant(60.0f);
        v[slot::Ql2] = Variant(7.0f);
        v[slot::Dt2] = Variant(50.0f);
        // Filters and room.
        v[slot::Ft] = Variant(25.0f);
        v[slot::Qt] = Variant(0.707f);
        v[slot::FiltroAttivoAbilitato] = Variant(activeFilter);
        v[slot::C] = Variant(0.0f);
        v[slot::L] = Variant(1.5f);
        v[slot::FiltroPassivoAbilitato] = Variant(passiveFilter);
        v[slot::Larghezza] = Variant(4.0f);
        v[slot::Altezza] = Variant(2.5f);
        v[slot::Profondita] = Variant(5.0f);
        v[slot::PosizioneX] = Variant(100.0f);
        v[slot::PosizioneY] = Variant(50.0f);
        v[slot::PosizioneZ] = Variant(30.0f);
        for (int a = slot::Assorbimento1; a <= slot::Assorbimento6; ++a) v[static_cast<std::size_t>(a)] = Variant(0.2f);
        v[slot::AmbienteAbilitato] = Variant(room);
        const clsLoudspeaker woofer = GoldenWoofer();
        for (int i = 0; i <= parameter::Last; ++i) data.parameters[static_cast<std::size_t>(i)] = woofer.Parameter(i);
        return data;
    }

    // Writes a project file as the project files hold it, without renaming.
    std::string Write(const std::string& name, const ProjectFileData& data) {
        const std::string path = Path(name);
        const std::string ext = path.substr(path.rfind('.'));
        EXPECT_TRUE(WriteFileAtomic(path, ext == ".pgt" ? EncodePgt(data) : EncodeTundo(data)));
        return path;
    }

    void Open(std::string path, bool silent = true) { OpenProject(*session, path, silent); }

    ScriptedUi ui;
    ProgramContext ctx;
    SettingsArray environment{};
    std::unique_ptr<ProjectSession> session;
    zeph::testing::TempFolder temp_{"zeph-open"};
    std::string dir;

private:
    char separator_ = ',';
};

}  // namespace zeph::testing
