// Shows the driver configuration window over a woofer in two drivers wired
// in series, with an added resistance, for a look by eye. With a file name
// as argument it saves the window as a PNG and ends.
#include <QApplication>
#include <QTimer>

#include "common/files.h"
#include "common/language_support.h"
#include "common/program_context.h"
#include "common/settings_file.h"
#include "data/loudspeaker.h"
#include "data/project_record.h"
#include "box-designer/procedures/project_panels.h"
#include "box-designer/procedures/project_session.h"
#include "box-designer/models/simulation_driver.h"
#include "platform/program_location.h"
#include "box-designer/procedures/configuration_procedures.h"
#include "box-designer/widgets/configuration_window_widget.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    zeph::ProgramContext ctx;
    // The demo lies beside the box designer's folder, which holds the language files.
    std::string folder = zeph::ProgramFolder("Tundo5");
    if (zeph::FileExists(folder + "/Tundo5/english.lng")) folder += "/Tundo5";
    zeph::LanguageSupport language(ctx, folder);
    language.Initialize();
    language.SetLanguage(argc > 2 ? argv[2] : "english.lng");
    ctx.LanguageString = [&language](int n) { return language.LanguageString(n); };
    zeph::SettingsArray environment{};
    for (const zeph::SettingDefault& d : zeph::TundoSettingDefaults())
        environment[static_cast<std::size_t>(d.index)] = d.value;
    zeph::ProjectSession s(ctx, environment);
    zeph::InstallProjectWindowHandlers(s);
    zeph::InizializzaProgetto(s.P(), ctx, environment, "01/01/2024");

    zeph::clsLoudspeaker d;
    d.SetParameter(zeph::parameter::Name, zeph::Variant("Demo woofer 8\""));
    const std::pair<int, float> values[] = {
        {zeph::parameter::D, 165},     {zeph::parameter::Xmx, 5},     {zeph::parameter::Fs, 32},
        {zeph::parameter::Re, 5.6f},   {zeph::parameter::Mms, 28},    {zeph::parameter::Vas, 42},
        {zeph::parameter::Qts, 0.38f}, {zeph::parameter::Qes, 0.42f}, {zeph::parameter::Qms, 4.1f},
        {zeph::parameter::Bxl, 8.6f},  {zeph::parameter::Spl, 88},    {zeph::parameter::Le, 0.6f}};
    for (const auto& [index, value] : values) d.SetParameter(index, zeph::Variant(value));
    d.ComputesParameters(false);
    s.ProjectSpeaker = d;
    s.Slot(zeph::slot::Configurazione) = zeph::Variant(1);
    s.Slot(zeph::slot::Bobine) = zeph::Variant(1);
    s.Slot(zeph::slot::Ra) = zeph::Variant(0.5f);
    s.P().Aperto = -1;

    zeph::ConfigurationWindowWidget window(s);
    {
        // As a driver load does: the windows are brought up to date without
        // their handlers committing anything.
        zeph::ScopedFlag<bool> updating(s.AggiornamentoInCorso, true);
        zeph::CalcolaConfigurazione(s, s.ConfiguredSpeaker);
    }
    s.frmConfigurazione.imgSpeakerButton.Enabled = true;
    window.Refresh();
    window.show();
    if (argc > 1) {
        QTimer::singleShot(300, [&] {
            window.grab().save(QString::fromLocal8Bit(argv[1]));
            app.quit();
        });
    }
    return app.exec();
}
