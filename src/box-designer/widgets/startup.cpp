#include "box-designer/widgets/startup.h"

#include <functional>

#include "common/error_texts.h"
#include "platform/number_box.h"

namespace zeph {

// "The settings file %1 is damaged (%2): the values that could be read are kept ..."
constexpr int kSettingsKeptString = 388;

void ImpostaLingua(TundoSession& session, int index) {
    LanguageSupport& language = *session.language;
    language.SetLanguage(LanguageFileOfFlag(index));
    session.settings->Environment[tundo_settings::FileLingua] = Variant(language.CurrentLanguage());
    FillTundoErrorTexts(session.ctx, [&language](int n) { return language.LanguageString(n); });
    session.help = ImpostaFileAiuto(language.ProgramFolder(), language.CurrentLanguage());
}

bool SwitchLanguage(TundoSession& session, int index) {
    if (!TakeFlagLanguage(*session.language, *session.ctx.Ui, index)) return false;
    ImpostaLingua(session, index);
    return true;
}

namespace {

void RunStartupSteps(TundoSession& session, const TundoStartupEnvironment& env,
                     const std::vector<std::string>& arguments) {
    ProgramContext& ctx = session.ctx;
    session.reporter = StartErrorReporting(ctx, env);
    auto step = [&](const std::function<void()>& body) {
        try {
            body();
        } catch (const std::exception& e) {
            session.reporter->Report(e, kTundoProgramName);
        } catch (...) {
            session.reporter->SegnalaErrore(ErrorInfo{0, "unknown failure", kTundoProgramName});
        }
    };

    ctx.VersioneProgramma = MakeVersionText(env.versionMajor, env.versionMinor, env.versionRevision);
    ctx.UpdateCheckAvailable = !env.updateServerAddress.empty();
    // Every number on screen shows the separator of the user's locale.
    ApplyLocaleDecimalSeparator();

    // "paths.set" is read and written before a language is loaded: a file
    // that could not be read whole or written is told once the language is
    // chosen, in that language.
    UntoldRegistryProblems untoldRegistry;
    step([&] {
        untoldRegistry = session.registry.RegisterProgramBeforeLanguage(ctx, env.identity, *session.reporter);
    });

    session.language = StartLanguageSupport(ctx, env, LanguageFileRules::BoxDesigner());
    step([&] { session.language->Initialize(); });

    session.settings = std::make_unique<SettingsFile>(session.registry.Paths().ENVFilePath, TundoSettingDefaults());
    step([&] {
        if (session.settings->Path().empty()) {
            session.settings->ApplyDefaults();
            return;
        }
        // Told once the language is chosen, in the language then in use.
        session.settings->HoldDamageMessage = true;
        session.settings->CaricaEnvironment(ctx);
    });
    step([&] {
        if (session.registry.Paths().INIFilePath.empty()) return;
        CaricaINIFile(ctx, session.registry.Paths().INIFilePath,
                      {&session.PosizioneFinestraPrincipale, &session.PosizioneFinestraAmbiente});
    });

    // The language chosen when the program last ran, else the system's.
    step([&] {
        ImpostaLingua(session, StartupLanguage(session.settings->Environment[tundo_settings::FileLingua].toText(),
                                               *session.language));
    });
    untoldRegistry.Tell(ctx, kTundoUnwritableFolderString,
                        "The settings folder %1 cannot be written (%2): settings and the last project will not be "
                        "kept this time.");
    step([&] { session.settings->TellDamage(ctx, kSettingsKeptString); });

    step([&] {
        session.commandLine = ParseCommandLine(arguments, kTundoExtensions);
        ResolveCommandLineFile(session.commandLine);
    });
}

}  // namespace

bool RunStartupBeforeWindows(TundoSession& session, const TundoStartupEnvironment& env,
                             const std::vector<std::string>& arguments) {
    ProgramContext& ctx = session.ctx;
    // What the start-up says waits for the main window, to show over it
    // rather than alone on the screen; with "/h" no window comes, and it
    // shows at the end.
    HoldMessagesWhile(ctx, session.startupMessages, [&] { RunStartupSteps(session, env, arguments); });
    if (session.commandLine.OpzioneSoloPercorsi) ShowHeldMessages(*ctx.Ui, session.startupMessages);
    return !session.commandLine.OpzioneSoloPercorsi;
}

}  // namespace zeph
