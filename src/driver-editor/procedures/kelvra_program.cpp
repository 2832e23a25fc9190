#include "driver-editor/procedures/kelvra_program.h"

#include <cmath>
#include <exception>
#include <optional>
#include <sstream>
#include <tuple>

#include "common/error_texts.h"
#include "common/files.h"
#include "common/numbers.h"
#include "common/rounding.h"
#include "common/text_case.h"
#include "data/data_sheet_values.h"
#include "data/driver_completeness.h"
#include "data/driver_files.h"
#include "driver-editor/procedures/driver_file_rules.h"
#include "driver-editor/state/kelvra_captions.h"
#include "driver-editor/state/parameter_panels.h"
#include "driver-editor/procedures/thiele_small_calculator.h"

namespace zeph {

namespace {

constexpr int kExitQuestionString = 99;
// The File menu and its open command.
constexpr int kFileMenuString = 1;
constexpr int kOpenString = 2;
// "The settings file %1 is damaged (%2): the values that could be read are kept ..."
constexpr int kSettingsKeptString = 196;

GraphSetup KelvraGraphSetup(ProgramContext& ctx) {
    GraphSetup setup;
    setup.Name = "BodeGraph1";
    setup.Width = 8960;
    setup.Height = 7575;
    setup.LanguageString = [&ctx](int n) { return ctx.LanguageString(n); };
    return setup;
}

std::string RegisteredDriverFolder(const KelvraSession& session) {
    return session.registry.ProgrammiProgetti(session.registry.TrovaProgramma(kKelvraProductName));
}

DriverFileOptions KelvraFileOptions(const KelvraSession& session) {
    DriverFileOptions options;
    options.driverProjectsFolder = RegisteredDriverFolder(session);
    options.driverProgram = true;
    return options;
}

// Runs one step under the error trap of the program: a failure is shown in
// the error report and the caller goes on.
void Trapped(KelvraSession& session, const std::function<void()>& body) {
    try {
        body();
    } catch (const std::exception& e) {
        if (session.reporter) session.reporter->Report(e, kKelvraProgramName);
    } catch (...) {
        if (session.reporter) session.reporter->SegnalaErrore(ErrorInfo{0, "unknown failure", kKelvraProgramName});
    }
}

}  // namespace

KelvraSession::KelvraSession() {
    ctx.Title = kKelvraProgramName;
    graph = std::make_unique<BodeGraph>(KelvraGraphSetup(ctx));
    curves = std::make_unique<CurveView>(ctx, *graph, Altoparlante);
    curves->EnableSave = [this] { menu.SalvaAltoparlante = true; };
    // The boxes show what the driver holds: an import's roll-off and Le.
    curves->DriverParametersChanged = [this](const std::vector<int>& changed) {
        ShowParameters(*fields, Altoparlante, changed);
    };
    curves->CurvesChanged = [this] { MarkDriverChanged(*this); };
}

bool DriverHasUnsavedChanges(const KelvraSession& session) {
    if (!session.AltoparlantePresente) return false;
    return !session.AltoparlanteSalvato || (session.curves && session.curves->AngleWouldChangeDriver());
}

bool AskToSaveDriver(KelvraSession& session) {
    if (!DriverHasUnsavedChanges(session)) return true;
    const std::string name = TrimBlanks(session.Altoparlante.Name());
    const std::string question = LanguageTextOr(session.ctx, kSaveNamedDriverString,
                                                "The driver %1 has changed. Do you want to save it?",
                                                {"\"" + name + "\""});
    switch (session.ctx.Ui->AskYesNoCancel(question, MessageIcon::Exclamation)) {
    case MessageAnswer::Yes: {
        bool saved = false;
        Trapped(session, [&] { saved = SalvaAltoparlante(session, session.SpeakerFile, false); });
        return saved;
    }
    case MessageAnswer::No: return true;
    default: return false;
    }
}

bool AskToDropCurves(KelvraSession& session, const std::string& path) {
    const std::string question = LanguageTextOr(
        session.ctx, kDropCurvesString,
        "A %1 file does not keep the driver's imported and joined curves: they will be lost. Save it without "
        "them anyway? (To keep them, answer No and save it as a .speaker file.)",
        {LowerAscii(GetFileExtension(path))});
    return session.ctx.Ui->AskYesNo(question, MessageIcon::Exclamation);
}

bool AskToDropEnteredDriver(KelvraSession& session) {
    return session.ctx.Ui->AskYesNo(
        LanguageTextOr(session.ctx, kDropEnteredDriverString,
                       "The driver being entered has not been accepted with Ok. Close and lose what was typed?"),
        MessageIcon::Exclamation);
}

void MarkDriverChanged(KelvraSession& session) {
    session.AltoparlanteSalvato = false;
    session.ChangedSinceOpened = true;
    session.menu.SalvaAltoparlante = true;
}

namespace {

// What a driver set aside keeps of the session besides its curves, one list
// for both ways: from the session when it is set aside, back when it returns.
template <class From, class To>
void CopyDriverShown(const From& from, To& to) {
    std::tie(to.SpeakerFile, to.AltoparlanteSalvato, to.AltoparlanteConfermato, to.CurvesTabEnabled,
             to.NomeAltoparlante, to.ChangedSinceOpened) =
        std::tie(from.SpeakerFile, from.AltoparlanteSalvato, from.AltoparlanteConfermato, from.CurvesTabEnabled,
                 from.NomeAltoparlante, from.ChangedSinceOpened);
}

}  // namespace

void SetDriverAside(KelvraSession& session) {
    KelvraSession::SetAside kept;
    kept.curves = session.curves->Keep();
    CopyDriverShown(session, kept);
    session.setAside = std::move(kept);
}

void BringDriverBack(KelvraSession& session) {
    if (!session.setAside) return;
    const KelvraSession::SetAside kept = std::move(*session.setAside);
    session.setAside.reset();
    session.curves->PutBack(kept.curves);
    CopyDriverShown(kept, session);
    session.curves->AggiornaCurveAltoparlante();
}

std::string KelvraString(const KelvraSession& session, int n) {
    return session.language ? session.language->LanguageString(n) : std::string();
}

void ImpostaLingua(KelvraSession& session, int index) {
    LanguageSupport& language = *session.language;
    language.SetLanguage(LanguageFileOfFlag(index));
    session.LanguageIndex = language.CurrentLanguage() == "italiano.lng" ? 1 : 0;
    if (session.settings) {
        session.settings->Environment[kelvra_settings::FileLingua] = Variant(language.CurrentLanguage());
    }
    FillKelvraErrorTexts(session.ctx, [&language](int n) { return language.LanguageString(n); });
    session.Domande = {language.LanguageString(kExitQuestionString), std::string()};
    session.help = ImpostaFileAiuto(language.ProgramFolder(), language.CurrentLanguage());
    session.menu.Aiuto = session.help.AiutoPresente;
}

bool SwitchKelvraLanguage(KelvraSession& session, int index) {
    if (!TakeFlagLanguage(*session.language, *session.ctx.Ui, index)) return false;
    ImpostaLingua(session, index);
    return true;
}

bool RunKelvraStartupBeforeWindows(KelvraSession& session, const KelvraStartupEnvironment& env,
                                   const std::vector<std::string>& arguments) {
    ProgramContext& ctx = session.ctx;
    session.reporter = StartErrorReporting(ctx, env);
    ctx.VersioneProgramma = MakeVersionText(env.versionMajor, env.versionMinor, env.versionRevision) + " Pro";
    session.documentsFolder = env.identity.documentsFolder;
    session.temporaryFolder = env.temporaryFolder.empty() ? SystemTemporaryFolder() : env.temporaryFolder;

    // "paths.set" is read and written before a language is loaded: a file
    // that could not be read whole or written is told once the language is
    // chosen, in that language.
    UntoldRegistryProblems untoldRegistry;
    Trapped(session, [&] {
        untoldRegistry = session.registry.RegisterProgramBeforeLanguage(ctx, env.identity, *session.reporter);
    });

    session.language = StartLanguageSupport(ctx, env, LanguageFileRules::DriverEditor());
    Trapped(session, [&] { session.language->Initialize(); });

    session.settings = std::make_unique<SettingsFile>(session.registry.Paths().ENVFilePath, KelvraSettingDefaults());
    Trapped(session, [&] {
        if (session.settings->Path().empty()) {
            session.settings->ApplyDefaults();
            return;
        }
        // Told once the language is chosen, in the language then in use.
        session.settings->HoldDamageMessage = true;
        CaricaEnvironment(ctx, *session.settings, *session.language);
    });
    Trapped(session, [&] {
        const std::string& path = session.registry.Paths().INIFilePath;
        // Without a file name the records stay zero and are still fitted.
        CaricaINIFile(ctx, path.empty() ? std::string() : path, session.placement, env.screen);
    });

    // The language chosen when the program last ran, else the system's.
    Trapped(session, [&] {
        ImpostaLingua(
            session, StartupLanguage(session.settings->Environment[kelvra_settings::FileLingua].toText(),
                                     *session.language));
    });
    untoldRegistry.Tell(ctx, kKelvraUnwritableFolderString,
                        "The settings folder %1 cannot be written (%2): the settings will not be kept this time.");
    Trapped(session, [&] { session.settings->TellDamage(ctx, kSettingsKeptString); });

    session.SplashInformazioni = false;
    Trapped(session, [&] { session.commandLine = ParseCommandLine(arguments, kKelvraExtensions); });
    // What the start-up writes (SaveSettingsAtStartUp).
    if (session.settings) session.SettingsAtStartUp = session.settings->Environment;
    return !session.commandLine.OpzioneSoloPercorsi;
}

void SaveSettingsAtStartUp(KelvraSession& session) {
    if (!session.settings || session.settings->Path().empty()) return;
    Trapped(session, [&] { session.settings->SalvaEnvironment(session.ctx); });
}

StartAction ChooseStartAction(const KelvraSession& session) {
    const std::string& file = session.commandLine.FileLineaComandi;
    if (!file.empty() && FileExists(file)) return StartAction::LoadCommandLineFile;
    if (!session.settings) return StartAction::Nothing;
    if (session.settings->Environment[kelvra_settings::WizardAvvio].toBool()) return StartAction::NewDriver;
    if (session.settings->Environment[kelvra_settings::CaricaFileAvvio].toBool()) return StartAction::OpenDialog;
    return StartAction::Nothing;
}

bool TellCommandLineFileNotOpened(KelvraSession& session) {
    const CommandLine& line = session.commandLine;
    if (!line.FileLineaComandi.empty() || !FileExists(line.OtherArgument)) return false;
    std::string kinds;
    std::istringstream extensions(kKelvraExtensions);
    for (std::string extension; extensions >> extension;) kinds += (kinds.empty() ? "" : ", ") + extension;
    const std::string command = KelvraString(session, kFileMenuString) + " \xE2\x80\xBA " + KelvraString(session, kOpenString);
    const std::string text =
        LanguageTextOr(session.ctx, kNotOpenedFromCommandLineString,
                       "From its command line Kelvra2 opens only %1 files: this file was not opened. A driver file "
                       "of another kind opens with %2.",
                       {kinds, command});
    ShowFileError(session.ctx, kSystemFileError, line.OtherArgument, text);
    return true;
}

void ImpostaGrafico(KelvraSession& session) {
    session.graph->Title(KelvraString(session, 11));
    session.curves->ImpostaGrafico();
}

void ImpostaMenu(KelvraSession& session) {
    KelvraMenuState& m = session.menu;
    m.File = m.Driver = m.Help = true;
    m.CaricaAltoparlante = true;
    m.SalvaAltoparlante = session.AltoparlantePresente;
    // The properties belong to the driver on screen: after a Cancel that
    // brought it back they are offered again, as after its opening.
    m.Proprieta = session.AltoparlantePresente;
    m.Preferenze = true;
    m.Esce = true;
    m.Nuovo = true;
    m.Misura = true;
    m.Modifica = session.AltoparlantePresente;
    m.ImportaRisposta = m.ImportaImpedenza = m.CalcolaParametriDaImpedenza = m.ImportaParametriDaTesto = true;
    m.Aiuto = session.help.AiutoPresente;
    m.Informazioni = true;
}

void DisabilitaBarraMenu(KelvraSession& session) {
    session.menu.File = session.menu.Driver = session.menu.Help = false;
}

void AggiornaCurveAltoparlante(KelvraSession& session) { session.curves->AggiornaCurveAltoparlante(); }

bool CaricaAltoparlante(KelvraSession& session, std::string& fileName, bool silent) {
    session.SpeakerFolder = DriverFolderForOpen(session.SpeakerFolder, RegisteredDriverFolder(session),
                                                session.documentsFolder, session.temporaryFolder);
    const std::string before = fileName;
    if (fileName.empty()) fileName = session.SpeakerFolder + "*.*";
    const std::string asked = fileName;
    if (!session.Altoparlante.Load(session.ctx, fileName, silent, KelvraFileOptions(session))) {
        // A cancelled dialog leaves no pattern behind for the next save to
        // propose; a chosen file that could not be read is not the file of
        // the driver on screen, which keeps the one it had.
        if (fileName.find('*') != std::string::npos) fileName.clear();
        else if (fileName != asked) fileName = before;
        return false;
    }

    session.SpeakerFile = fileName;
    session.driverFilesSeen.Note(fileName);
    session.SpeakerFolder = DriverFolderAfterOpen(session.SpeakerFolder, fileName);
    clsLoudspeaker& driver = session.Altoparlante;
    session.NomeAltoparlante = driver.Name();

    ParameterFields& fields = *session.fields;
    CaricaParametri(fields, driver, PanelSections::All());
    if (!(driver.ParameterSingle(parameter::Zn) > 0)) {
        CalcolaZn(fields);
        driver.SetParameter(parameter::Zn, Variant(ParseNumber(fields.Text(parameter::Zn))));
    }
    if (!(driver.ParameterSingle(parameter::Dn) > 0)) {
        CalcolaDn(fields);
        driver.SetParameter(parameter::Dn, Variant(ParseNumber(fields.Text(parameter::Dn))));
    }
    // Joins made on the previous driver do not belong to this one.
    session.curves->ForgetJoins();
    AggiornaCurveAltoparlante(session);

    session.CurvesTabEnabled = true;
    KelvraMenuState& m = session.menu;
    m.Proprieta = m.Modifica = m.Misura = true;
    m.ImportaRisposta = m.ImportaImpedenza = m.CalcolaParametriDaImpedenza = m.ImportaParametriDaTesto = true;
    session.AltoparlantePresente = true;
    session.AltoparlanteSalvato = true;
    // With "/c" the driver shown goes back to the box designer in place of
    // the one its hand-off file holds: another file opened is a change.
    session.ChangedSinceOpened =
        session.commandLine.OpzioneRestituisci && fileName != session.commandLine.FileLineaComandi;
    session.OkEnabled = session.commandLine.OpzioneRestituisci;
    if (session.ResettaTab) session.ResettaTab();
    return true;
}

void ShowDriverName(KelvraSession& session) {
    session.NomeAltoparlante = session.Altoparlante.Name();
    if (session.fields) session.fields->SetText(parameter::Name, session.Altoparlante.Name());
}

namespace {

// The file a save by the user is about to write, once chosen: a format that
// drops the driver's curves is asked about, and so is a file that changed on
// disk since this window opened or saved it. False saves nothing.
bool ConfirmDriverSaveTarget(KelvraSession& session, const std::string& path, bool withCurves) {
    if (withCurves && LowerAscii(GetFileExtension(path)) != ".speaker" && !AskToDropCurves(session, path))
        return false;
    return ConfirmReplacingChangedFile(session.ctx, session.driverFilesSeen, path);
}

}  // namespace

bool RefuseIncompleteDriver(KelvraSession& session) {
    const std::vector<int> missing = MissingDerivedValues(session.Altoparlante);
    if (missing.empty()) return false;
    session.ctx.Ui->ShowMessage(
        LanguageTextOr(session.ctx, kIncompleteDriverString,
                       "The driver cannot be saved without these values, which the parameter calculation works "
                       "out: %1. Complete it with Modify driver and Calculate, then accept it with OK.",
                       {NameParameters(missing, CalculatorWords(session.ctx))}),
        MessageIcon::Exclamation);
    return true;
}

bool SalvaAltoparlante(KelvraSession& session, std::string& fileName, bool silent) {
    clsLoudspeaker& driver = session.Altoparlante;
    if (RefuseIncompleteDriver(session)) return false;
    ExtractStoredCurves(*session.graph, driver);
    fileName = FileNameForSave(fileName, driver.Name(), KelvraString(session, kNewDriverString));
    // Imported and joined curves are kept only by a .speaker file.
    if (!silent && driver.CurvesPresent()) fileName = ProposalKeepingCurves(fileName);
    session.SpeakerFolder = DriverFolderForSave(session.SpeakerFolder, session.documentsFolder);
    // A name without a folder is proposed in the driver folder.
    DriverFileOptions options = KelvraFileOptions(session);
    options.driverProjectsFolder = session.SpeakerFolder;
    // The file holds the name the driver takes from it below.
    options.nameForFile = DriverNameFromFile;
    while (options.driverProjectsFolder.size() > 1 && options.driverProjectsFolder.back() == '/')
        options.driverProjectsFolder.pop_back();
    if (!silent) options.confirmTarget = [&session, curves = driver.CurvesPresent()](const std::string& path) {
        return ConfirmDriverSaveTarget(session, path, curves);
    };
    if (!driver.Save(session.ctx, fileName, silent, options)) {
        session.AltoparlanteSalvato = false;
        return false;
    }
    session.SpeakerFile = fileName;
    session.driverFilesSeen.Note(fileName);
    session.SpeakerFolder = GetFilePath(fileName);
    driver.SetName(DriverNameFromFile(fileName));
    ShowDriverName(session);
    session.AltoparlanteSalvato = true;
    session.AltoparlantePresente = true;
    return true;
}

std::optional<ImpedanceResonance> ResonanceForMeasurement(KelvraSession& session, std::string& reText) {
    const std::vector<MeasuredPoint>& points = session.curves->ImportedImpedancePoints();
    if (points.empty()) return std::nullopt;
    reText = session.fields->Text(parameter::Re);
    if (!(ParseNumber(reText) > 0) && session.AltoparlantePresente)
        reText = FormatSingle(session.Altoparlante.ParameterSingle(parameter::Re), 1);
    const float re = ParseNumber(reText);
    if (!(re > 0)) {
        session.ctx.Ui->ShowMessage(KelvraString(session, kReNeededString), MessageIcon::Exclamation);
        return std::nullopt;
    }
    auto resonance = ResonanceFromImpedance(points, re);
    if (!resonance) session.ctx.Ui->ShowMessage(KelvraString(session, kNoResonanceString), MessageIcon::Exclamation);
    return resonance;
}

namespace {

// The boxes "Parameters from the impedance" fills, in the order the reading
// notes them.
constexpr std::array<int, 5> kImpedanceReadBoxes = {parameter::Fs, parameter::Zo, kFieldZ12, parameter::F1,
                                                    parameter::F2};

}  // namespace

void ShowImpedanceReading(KelvraSession& session, const ImpedanceResonance& resonance, const std::string& reText) {
    ParameterFields& fields = *session.fields;
    FillMeasurementBoxes(fields, resonance);
    KelvraSession::ImpedanceReading reading;
    reading.re = reText;
    for (std::size_t k = 0; k < kImpedanceReadBoxes.size(); ++k) reading.boxes[k] = fields.Text(kImpedanceReadBoxes[k]);
    session.impedanceReading = reading;
}

void ReadImpedanceAgainForTypedRe(KelvraSession& session) {
    if (!session.impedanceReading) return;
    const ParameterFields& fields = *session.fields;
    const KelvraSession::ImpedanceReading& reading = *session.impedanceReading;
    for (std::size_t k = 0; k < kImpedanceReadBoxes.size(); ++k) {
        if (fields.Text(kImpedanceReadBoxes[k]) != reading.boxes[k]) {
            session.impedanceReading.reset();  // the user's own measurement from here on
            return;
        }
    }
    const std::string reText = fields.Text(parameter::Re);
    if (reText == reading.re) return;
    const float re = ParseNumber(reText);
    if (!(re > 0)) return;  // the page's own check names it
    const auto resonance = ResonanceFromImpedance(session.curves->ImportedImpedancePoints(), re);
    if (resonance) ShowImpedanceReading(session, *resonance, reText);
}

namespace {

// The exit after "/c": the driver came from the box designer, which takes it
// back from the hand-off file when this program ends. False when the user
// keeps the program open.
bool GiveDriverBack(KelvraSession& session) {
    ProgramContext& ctx = session.ctx;
    const std::string& commandLineFile = session.commandLine.FileLineaComandi;
    // One plain question. A driver that was never read or confirmed (the
    // file could not be read, or a new driver was left unfinished), or that
    // has no change, is not written: the caller gets its file back as it
    // gave it.
    if (!session.AltoparlantePresente || !session.ChangedSinceOpened) return true;
    if (!session.Altoparlante.BoxDesignable() && !MissingDerivedValues(session.Altoparlante).empty()) {
        // Neither the box designer nor a file takes it (an emptied Qts): a
        // save offered would only be refused. The one thing that keeps it is
        // to stay and complete it, the answer that loses nothing.
        // One value or several: Italian says "gli manca" or "gli mancano".
        const std::vector<int> lacking = MissingDerivedValues(session.Altoparlante);
        const std::string named = NameParameters(lacking, CalculatorWords(ctx));
        return !ctx.Ui->AskYesNo(
            lacking.size() > 1
                ? LanguageTextOr(ctx, kNeitherBackNorSavedManyString,
                                 "Tundo5 cannot use this driver (Fs, Qts and Vas must all be greater than 0), and it "
                                 "cannot be saved to a file either: it lacks %1, values that the parameter "
                                 "calculation works out. Keep Kelvra2 open to complete it? No closes Kelvra2 without "
                                 "it, and the driver is lost.",
                                 {named})
                : LanguageTextOr(ctx, kNeitherBackNorSavedString,
                                 "Tundo5 cannot use this driver (Fs, Qts and Vas must all be greater than 0), and it "
                                 "cannot be saved to a file either: it lacks %1, which the parameter calculation works "
                                 "out. Keep Kelvra2 open to complete it? No closes Kelvra2 without it, and the driver "
                                 "is lost.",
                                 {named}),
            MessageIcon::Exclamation);
    }
    if (!session.Altoparlante.BoxDesignable()) {
        // The box designer would refuse it and drop the hand-off file
        // with what was typed: it is offered a file of its own instead.
        switch (ctx.Ui->AskYesNoCancel(
            LanguageTextOr(ctx, kNotGivenBackString,
                           "Tundo5 cannot use this driver: Fs, Qts and Vas must all be greater than 0, so it is "
                           "not given back. Save it to a file of its own?"),
            MessageIcon::Exclamation)) {
        case MessageAnswer::Yes: {
            std::string target = session.SpeakerFile;
            return SalvaAltoparlante(session, target, false);
        }
        case MessageAnswer::No: return true;
        default: return false;
        }
    }
    switch (ctx.Ui->AskYesNoCancel(LanguageTextOr(ctx, kGiveBackString, "Give the edited driver back to Tundo5?"),
                                   MessageIcon::Question)) {
    case MessageAnswer::Yes: {
        // Written silently, through a temporary file renamed over the
        // hand-off file: a failed write keeps the file that was there
        // and the program open.
        if (RefuseIncompleteDriver(session)) return false;
        std::string target = commandLineFile;
        bool written = false;
        Trapped(session, [&] {
            ExtractStoredCurves(*session.graph, session.Altoparlante);
            written = session.Altoparlante.Save(ctx, target, true, KelvraFileOptions(session));
        });
        if (!written) return false;
        session.AltoparlanteSalvato = true;
        return true;
    }
    case MessageAnswer::No: return true;
    default: return false;
    }
}

// After a start on a driver file the exit stores no settings, but the
// preferences the user confirmed with OK are the user's own choice: they
// are written into the settings as the start-up left them, nothing else.
void StoreConfirmedPreferences(KelvraSession& session) {
    if (!session.PreferencesConfirmed || !session.settings || session.settings->Path().empty()) return;
    SettingsFile stored(session.settings->Path(), KelvraSettingDefaults());
    stored.Environment = session.SettingsAtStartUp;
    for (int item : kelvra_settings::kPreferenceItems) stored.Environment[item] = session.settings->Environment[item];
    Trapped(session, [&] { stored.SalvaEnvironment(session.ctx); });
}

}  // namespace

bool RunExit(KelvraSession& session, const WindowGeometryTwips& window) {
    ProgramContext& ctx = session.ctx;
    const std::string& commandLineFile = session.commandLine.FileLineaComandi;
    if (session.commandLine.OpzioneRestituisci && !commandLineFile.empty() && FileExists(commandLineFile)) {
        if (!GiveDriverBack(session)) return false;
        StoreConfirmedPreferences(session);
        return true;
    }

    // A file named on the command line without "/c" is the driver's file:
    // the save question proposes it, and nothing else but confirmed
    // preferences is stored.
    if (!AskToSaveDriver(session)) return false;
    if (!commandLineFile.empty() && FileExists(commandLineFile)) {
        StoreConfirmedPreferences(session);
        return true;
    }

    PosizioneFinestra& record = session.placement.PosizioneFinestraPrincipale;
    record.Width = static_cast<std::int32_t>(RoundHalfEvenToInt(window.Width));
    record.Height = static_cast<std::int32_t>(RoundHalfEvenToInt(window.Height));
    record.Left = static_cast<std::int32_t>(RoundHalfEvenToInt(window.Left));
    record.Top = static_cast<std::int32_t>(RoundHalfEvenToInt(window.Top));
    record.WindowState = window.WindowState;

    if (session.settings && !session.settings->Path().empty()) {
        Trapped(session, [&] { session.settings->SalvaEnvironment(ctx); });
    }
    const std::string& iniPath = session.registry.Paths().INIFilePath;
    if (!iniPath.empty()) Trapped(session, [&] { SalvaINIFile(ctx, iniPath, session.placement); });
    // The graph has no properties file: SaveProperties writes nothing.
    Trapped(session, [&] { session.graph->SaveProperties(); });
    return true;
}

}  // namespace zeph
