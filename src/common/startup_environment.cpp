/*
 * The start-up steps both programs share: switching on error trapping and building the reporter,
 * installing the language support as the context's source of strings, and choosing the language to
 * start in.
 */
#include "common/startup_environment.h"

namespace zeph {

std::unique_ptr<ErrorReporter> StartErrorReporting(ProgramContext& ctx, const StartupEnvironment& env) {
    ctx.GestioneErrori = true;
    return std::make_unique<ErrorReporter>(
        ctx, ErrorReportSettings{env.identity.productName, env.versionMajor, "", env.reportServerAddress},
        env.reportSender);
}

std::unique_ptr<LanguageSupport> StartLanguageSupport(ProgramContext& ctx, const StartupEnvironment& env,
                                                      LanguageFileRules rules) {
    auto language = std::make_unique<LanguageSupport>(ctx, env.programFolder, std::move(rules), env.systemLanguage);
    LanguageSupport* support = language.get();
    // The lambda keeps a raw pointer, so the returned LanguageSupport must outlive every call to
    // ctx.LanguageString.
    ctx.LanguageString = [support](int n) { return support->LanguageString(n); };
    return language;
}

int StartupLanguage(const std::string& chosenFile, const LanguageSupport& language) {
    if (chosenFile == "italiano.lng") return 1;
    if (chosenFile == "english.lng") return 0;
    // Any other chosen file, "" included, falls back to the system language; only "italiano" gives
    // Italian.
    return language.SystemLanguage() == "italiano" ? 1 : 0;
}

}  // namespace zeph
