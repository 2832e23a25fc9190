#include "box-designer/procedures/driver_loading.h"

#include "box-designer/procedures/main_window_commands.h"

#include <filesystem>

#include "common/files.h"
#include "common/numbers.h"
#include "common/private_temp_folder.h"
#include "common/program_context.h"
#include "common/program_registry.h"
#include "common/shell.h"
#include "data/driver_completeness.h"
#include "data/driver_files.h"
#include "data/driver_value_limits.h"
#include "data/project_value_limits.h"
#include "common/held_messages.h"
#include "box-designer/procedures/box_solve.h"
#include "box-designer/procedures/project_session.h"
#include "box-designer/models/simulation_driver.h"
#include "box-designer/procedures/configuration_procedures.h"
#include "box-designer/procedures/edit_transaction.h"
#include "box-designer/procedures/project_open.h"

namespace zeph {

namespace {

// Prefix of the private hand-off folders.
constexpr const char* kHandOffFolderPrefix = "zeph-driver-";
// How long a driver program is given to register itself and end.
constexpr int kRegistrationSeconds = 30;

std::string WithTrailingSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// The driver program's registered projects folder: its driver folder.
std::string RegisteredDriverFolder(const DriverHandOff& h) {
    if (!h.registry) return std::string();
    return h.registry->ProgrammiProgetti(h.registry->TrovaProgramma(kDriverProgramProductName));
}

std::string RegisteredDriverProgram(const DriverHandOff& h) {
    if (!h.registry) return std::string();
    return h.registry->ProgrammiEseguibili(h.registry->TrovaProgramma(kDriverProgramProductName));
}

// The folder used when nothing is remembered: the driver program's driver
// folder, else the documents folder's "Zeph/Speakers/".
std::string DefaultDriverFolder(const DriverHandOff& h) {
    const std::string registered = RegisteredDriverFolder(h);
    if (!registered.empty()) return WithTrailingSlash(registered);
    return WithTrailingSlash(JoinPath(h.documentsFolder, "Zeph/Speakers"));
}

// The driver program to start: the registered one when its file exists, else
// the first companion program that exists. A companion is run with "/h"
// first, so that it writes its entry (and its driver folder) into the
// registry, which is then read again; one that cannot even do that is passed
// over.
std::string FindDriverProgram(const DriverHandOff& h) {
    const std::string registered = RegisteredDriverProgram(h);
    if (!registered.empty() && FileExists(registered)) return registered;
    if (!h.shell) return std::string();
    for (const std::string& candidate : h.driverProgramCandidates) {
        if (candidate.empty() || !FileExists(candidate)) continue;
        const RunResult registration = ShellAndWait(*h.shell, candidate, {"/h"}, kRegistrationSeconds);
        if (!registration.started) continue;
        if (h.ReloadRegistry) h.ReloadRegistry();
        return candidate;
    }
    return std::string();
}

// The resistance or mass the project adds to a driver that `loaded` would
// not take (-1: none): at or below minus its own Re or Mms the configured
// driver would have none, and above ten times its Re or three times its
// Mms the configuration window would not take it, nor the project file
// read it back.
int AddedValueRefusing(const ProjectSession& s, const clsLoudspeaker& loaded, ProjectValueLimits& limits) {
    for (const int added : {slot::Ra, slot::Ma}) {
        const auto share = AddedValueShareOf(added);
        const double own = loaded.ParameterSingle(share->parameter);
        const Variant& value = s.P().Valori[static_cast<std::size_t>(added)];
        if (!(own > 0) || !value.isNumeric()) continue;
        limits = AddedValueLimits(added, own);
        if (!limits.Within(value.toDouble())) return added;
    }
    return -1;
}

std::string AddedValueRefusesDriverText(const ProgramContext& ctx, const std::string& name, int added,
                                        const Variant& value, const ProjectValueLimits& limits) {
    return LanguageTextOr(ctx, kAddedValueRefusesDriverString,
                          "The driver %1 cannot be used with this project's %2 of %3: with this driver %2 must lie "
                          "above %4 and up to %5. Change %2 in the configuration first. The project keeps its driver.",
                          {name, ProjectValueCaption(added), FormatNumber(value, 2),
                           LimitText(static_cast<float>(limits.low)), LimitText(static_cast<float>(limits.high))});
}

// Refuses `loaded` when the project's added resistance or mass would not
// suit it (AddedValueRefusing), saying so.
bool RefusedForAddedValues(ProjectSession& s, const clsLoudspeaker& loaded) {
    ProjectValueLimits limits{};
    const int added = AddedValueRefusing(s, loaded, limits);
    if (added < 0) return false;
    s.ctx.ErroreCalcolo = true;
    s.ctx.Ui->ShowMessage(AddedValueRefusesDriverText(s.ctx, loaded.Name(), added, s.Slot(added), limits),
                          MessageIcon::Critical);
    return true;
}

}  // namespace

std::string IncompleteDriverText(const ProgramContext& ctx, const std::string& name,
                                 const std::vector<std::string>& missing) {
    return LanguageTextOr(ctx, kIncompleteDriverString,
                          "The driver %1 cannot be used: these values, which its calculation works out, are missing "
                          "or 0: %2. Its calculation failed: complete it in Kelvra2. The project keeps "
                          "its driver.",
                          {name, NameList(missing)});
}

void LoadSpeaker(ProjectSession& s, std::string path, bool silent) {
    ProgramContext& ctx = s.ctx;
    DriverHandOff& h = s.driverHandOff;
    clsLoudspeaker loaded;
    {
        ScopedFlag<bool> busy(s.AggiornamentoInCorso, true);

        if (h.SpeakerFolder.empty()) h.SpeakerFolder = DefaultDriverFolder(h);

        // The hand-off file is only read silently; a load by the user starts
        // in the remembered folder instead.
        const std::size_t temp = path.find(kTempSpeakerWord);
        if (temp != std::string::npos && temp > 0 && !silent) path = h.SpeakerFolder;
        if (path.empty()) path = h.SpeakerFolder;
        if (GetFilePath(path).empty()) path = h.SpeakerFolder + GetFileName(path);

        // The open dialog starts in the folder of the prepared path.
        DriverFileOptions options;
        options.driverProjectsFolder = GetFilePath(path);
        // A folder this machine does not have (a project made on another one
        // names its driver there) gives way to the remembered driver folder,
        // else the default one, not to whatever folder above it exists.
        if (!silent && !options.driverProjectsFolder.empty() && !FolderExists(options.driverProjectsFolder)) {
            options.driverProjectsFolder =
                FolderExists(h.SpeakerFolder) ? h.SpeakerFolder : DefaultDriverFolder(h);
        }
        while (options.driverProjectsFolder.size() > 1 && options.driverProjectsFolder.back() == '/')
            options.driverProjectsFolder.pop_back();
        if (!loaded.Load(ctx, path, silent, options)) {
            ctx.ErroreCalcolo = true;
            return;
        }
        if (!loaded.BoxDesignable()) {
            ctx.ErroreCalcolo = true;
            ctx.Ui->ShowMessage(ctx.ErrorTexts.at(kRejectedDriverError), MessageIcon::Critical);
            return;
        }
        // A driver whose calculation failed draws no curves: the box would
        // show the curves of the driver before beside this one's values. One
        // without a moving mass or force factor gives no box an excursion.
        const std::vector<std::string> missing = MissingBoxValues(loaded);
        if (!missing.empty()) {
            ctx.ErroreCalcolo = true;
            ctx.Ui->ShowMessage(IncompleteDriverText(ctx, loaded.Name(), missing), MessageIcon::Critical);
            return;
        }

        if (RefusedForAddedValues(s, loaded)) return;

        s.ProjectSpeaker = loaded.Copy();
        s.files.SpeakerFile = path;
        if (!path.empty() && path.find(kTempSpeakerWord) == std::string::npos)
            h.SpeakerFolder = GetFilePath(s.files.SpeakerFile);

        ConfigurationWindow& w = s.frmConfigurazione;
        w.lblCaption.Caption = s.ProjectSpeaker.Name();
        const clsLoudspeaker configuredBefore = s.ConfiguredSpeaker.Copy();
        s.ConfiguredSpeaker = s.ProjectSpeaker.Copy();
        w.CaricaValoriAltoparlante(s.ProjectSpeaker, s.P(), s.LanguageString(config_text::Configurazione));
        CalcolaConfigurazione(s, s.ConfiguredSpeaker);
        NoteConfiguredDriverChange(s, configuredBefore);

        const int configurazione = s.SlotInteger(slot::Configurazione);
        if (configurazione > 0) w.SelectCoilOption(s.SlotInteger(slot::Bobine) == 1);
        w.cmbConfigurazione.SetListIndex(configurazione);
        w.cmbConfigurazione.Enabled = true;
        w.imgSpeakerButton.Enabled = true;
        w.imgSpeaker.Enabled = true;

        ProjectWindow& p = s.frmProgetto;
        p.cmbFunzionamento.Enabled = true;
        if (p.cmbFunzionamento.ListIndex() < 0) {
            // The sealed box is chosen as the user chooses it: its panel,
            // picture and alignments are built. The load's busy mark only
            // keeps a refilled list from building anything.
            ScopedFlag<bool> choosing(s.AggiornamentoInCorso, false);
            p.cmbFunzionamento.SetListIndex(0);
        }
        p.cmbAllineamento.Enabled = true;
        p.lblAllineamento.Enabled = true;
        if (p.cmbAllineamento.ListIndex() < 0) p.cmbAllineamento.SetListIndex(0);
        w.NotifyChanged();
    }
    // The stored project, as a save and reopen with this driver computes it.
    Candidate candidate;
    candidate.solve = CandidateMode::ForChangedDriver;
    SolvedCandidate solved = SolveCandidate(s, candidate);
    ApplySolution(s, solved);
    ShowHeldMessages(*s.ctx.Ui, solved.words);
    // A box that waits for its first value (a new project) shows no
    // results, as it shows when it is saved now and opened again: not the
    // zeros of the panel just built for it.
    if (s.ShowsNoResults()) ShowNoResults(s, s.noResults);
    // The project as computed with its new driver is what Esc and undo go
    // back to: the copy taken before may belong to the project that New
    // Project replaced, and restoring it would bring that project's name,
    // notes and box back over this one.
    s.KeepUndoCopy();
}

std::vector<std::string> CompanionDriverPrograms(const std::string& ownProgramFile) {
    const std::filesystem::path folder = std::filesystem::path(ownProgramFile).parent_path();
    if (folder.empty()) return {};
    return {(folder.parent_path() / kDriverProgramFileName / kDriverProgramFileName).lexically_normal().string(),
            (folder / kDriverProgramFileName).lexically_normal().string()};
}

void InstallDriverLoading(ProjectSession& s) {
    s.mdiMainForm.LoadSpeakerHandler = [&s](const std::string& path, bool silent) { LoadSpeaker(s, path, silent); };
    s.driverHandOff.LoadSpeakerCommand = [&s] { CaricaAltoparlante(s); };
    InstallConfigurationWindowHandlers(s);
}

void EditSpeaker(ProjectSession& s) {
    ProgramContext& ctx = s.ctx;
    DriverHandOff& h = s.driverHandOff;
    SetErrorContext(ctx, "EditSpeaker");
    // The driver given back comes into the project the windows show: what
    // waits is taken before the driver program starts, and a value refused
    // stops the hand-off there, before any editing that would be lost.
    if (!CommitEdit(s, EditStart::Command)) {
        ctx.ErroreCalcolo = true;
        return;
    }

    // A folder of this run's own, which no other user can enter: the fixed
    // file name inside it cannot be planted or redirected.
    PrivateTempFolder folder;
    std::string reason;
    if (!folder.Create(kHandOffFolderPrefix, &reason, h.temporaryRoot)) {
        ctx.ErroreCalcolo = true;
        ShowFileError(ctx, 1000, h.temporaryRoot.empty() ? SystemTempRoot() : h.temporaryRoot, reason);
        return;
    }
    // Written from a copy: a failed write leaves the project's driver as it was.
    clsLoudspeaker outgoing = s.ProjectSpeaker.Copy();
    // A .spk file holds no curves: the measured ones would not come back.
    std::string tempFile =
        folder.File(outgoing.CurvesPresent() ? kTempSpeakerCurvesFileName : kTempSpeakerFileName);
    if (!outgoing.Save(ctx, tempFile, true)) return;

    std::string handedBytes;
    ReadFileBytes(tempFile, handedBytes);
    bool handedOver = false;
    const std::string program = FindDriverProgram(h);
    if (!program.empty()) {
        RunResult run;
        // "/c": the driver program offers the edited driver back at its
        // exit, into this file, with one question.
        if (h.shell) run = ShellAndWait(*h.shell, program, {tempFile, "/s", "/c"}, 0);
        else run.error = "no shell services";
        handedOver = run.started;
        if (!run.started)
            ShowFileError(ctx, 1000, program, ctx.LanguageString(kDriverProgramNotStartedString) + " " + run.error);
    } else if (h.shell && h.shell->OpenLocalFile(tempFile)) {
        // No driver program of ours: the desktop opens the file with the
        // program it associates with driver files. The desktop hands it over
        // and returns at once, so the file must not be read back (and
        // removed) under that program: the user says when it has been closed.
        handedOver = true;
        ctx.Ui->ShowMessage(ctx.LanguageString(kDesktopDriverProgramWaitString), MessageIcon::Information);
    } else {
        ctx.Ui->ShowMessage(ctx.LanguageString(kDriverProgramNotFoundString), MessageIcon::Exclamation);
    }

    // Only a file that a program has changed comes back: the untouched file
    // (the driver program was told not to give the driver back) would only
    // recompute the project with the driver it already has.
    std::string returnedBytes;
    if (handedOver && FileExists(tempFile) && ReadFileBytes(tempFile, returnedBytes) && returnedBytes != handedBytes)
        LoadSpeaker(s, tempFile, true);
    // The file and its folder go whatever the load found.
    folder.Remove();
}

}  // namespace zeph
