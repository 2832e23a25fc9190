#include "box-designer/procedures/main_window_commands.h"

#include "common/files.h"
#include "common/text_case.h"
#include "data/project_record.h"
#include "data/project_slots.h"
#include "box-designer/models/active_filter.h"
#include "box-designer/models/passive_filter.h"
#include "box-designer/procedures/active_filter_switch.h"
#include "box-designer/procedures/passive_filter_switch.h"
#include "box-designer/procedures/graph_window_procedures.h"
#include "box-designer/procedures/project_memories.h"
#include "box-designer/procedures/edit_transaction.h"
#include "box-designer/procedures/project_open.h"
#include "box-designer/procedures/project_panels.h"
#include "box-designer/procedures/project_window_procedures.h"
#include "box-designer/procedures/room_switch.h"
#include "box-designer/procedures/project_session.h"
#include "box-designer/models/simulation_driver.h"

namespace zeph {

namespace {
// The question when the "/c" file cannot be written back at exit.
constexpr int kHandBackFailedString = 366;  // "%1" the file
}  // namespace

// ---- Menu tree -----------------------------------------------------------------

const std::vector<MenuEntry>& MenuTree() {
    using C = MenuCommand;
    static const std::vector<MenuEntry> tree = {
        {"mnuFileNuovoProgetto", 0, -1, {4}, "...", "Ctrl+N", C::NewProject},
        {"", 0, -1, {}, "", "", C::None},
        {"mnuFileCaricaProgetto", 0, -1, {2}, "...", "Ctrl+O", C::Open},
        {"mnuFileSalvaProgetto", 0, -1, {3}, "...", "Ctrl+S", C::Save},
        {"mnuFileCondividiProgetto", 0, -1, {153}, "", "", C::Share},
        {"mnuFileProprieta", 0, -1, {205}, "...", "F7", C::Properties},
        {"", 0, -1, {}, "", "", C::None},
        {"mnuFileCaricaAltoparlante", 0, -1, {86}, "...", "", C::LoadDriver},
        {"", 0, -1, {}, "", "", C::None},
        {"mnuFileStampaProgetto", 0, -1, {130}, "...", "Ctrl+P", C::Print},
        {"", 0, -1, {}, "", "", C::None},
        {"mnuFilePreferenze", 0, -1, {42}, "...", "", C::Preferences},
        {"", 0, -1, {}, "", "", C::None},
        {"mnuFileEsce", 0, -1, {5}, "", "", C::Exit},
        {"mnuProgettoFiltroAttivo", 1, -1, {88}, "", "F5", C::ActiveFilter},
        {"mnuProgettoFiltroPassivo", 1, -1, {89}, "", "F6", C::PassiveFilter},
        {"mnuProgettoAmbiente", 1, -1, {275}, "", "F2", C::Room},
        {"mnuVisualizzaLayoutVerticale", 2, -1, {10}, "", "", C::VerticalLayout},
        {"mnuVisualizzaLayoutFloating", 2, -1, {118}, "", "", C::FloatingLayout},
        {"", 2, -1, {}, "", "", C::None},
        {"mnuVisualizzaProgetto", 2, -1, {12}, "", "", C::ViewProject},
        {"mnuVisualizzaConfigurazione", 2, -1, {36}, "", "", C::ViewConfiguration},
        {"mnuVisualizzaFiltroAttivo", 2, -1, {88}, "", "", C::ViewActiveFilter},
        {"mnuVisualizzaFiltroPassivo", 2, -1, {89}, "", "", C::ViewPassiveFilter},
        {"mnuVisualizzaAmbiente", 2, -1, {275}, "", "", C::ViewRoom},
        {"mnuVisualizzaRisposta", 2, -1, {59}, "", "", C::ViewGraphs},
        {"mnuVisualizzaImpedenza", 2, -1, {}, "", "", C::ViewImpedance},
        {"mnuGraficoCancellaCurve", 3, -1, {261}, "", "F9", C::ClearCurves},
        {"mnuGraficoCopia", 3, -1, {202, 203}, "", "", C::None},
        {"mnuGraficoCopiaIndex(0)", 3, 28, {43}, "", "", C::CopyResponse},
        {"mnuGraficoCopiaIndex(1)", 3, 28, {44}, "", "", C::CopyImpedance},
        {"mnuGraficoSalva", 3, -1, {3}, "...", "", C::None},
        {"mnuGraficoSalvaIndex(0)", 3, 31, {43}, "", "", C::SaveResponse},
        {"mnuGraficoSalvaIndex(1)", 3, 31, {44}, "", "", C::SaveImpedance},
        {"mnuGraficoProprieta", 3, -1, {205}, "...", "", C::None},
        {"mnuGraficoProprietaIndex(0)", 3, 34, {43}, "", "", C::PropertiesResponse},
        {"mnuGraficoProprietaIndex(1)", 3, 34, {44}, "", "", C::PropertiesImpedance},
        {"mnuAiuto", 4, -1, {145}, "", "F1", C::Help},
        {"", 4, -1, {}, "", "", C::None},
        {"mnuInformazioni", 4, -1, {146}, "", "", C::About},
    };
    return tree;
}

std::string MenuCaption(const MenuEntry& entry, const std::function<std::string(int)>& languageString) {
    std::string caption;
    for (std::size_t i = 0; i < entry.strings.size(); ++i) {
        if (i > 0) caption += " ";
        caption += languageString(entry.strings[i]);
    }
    return caption + entry.suffix;
}

// ---- Commands --------------------------------------------------------------------------

namespace {

bool Aperto(const ProjectSession& s) { return s.P().Aperto != 0; }

// The "/c" project goes back into the caller's file, as the exit gives it
// back, before another project takes its place; from then on nothing of
// the session writes into that file. A file that cannot be written has
// been told by its error box.
void HandBackBeforeReplacing(ProjectSession& s, const MainWindowContext& mw) {
    if (!s.HoldsCommandLineProject()) return;
    std::string path = s.commandLine.FileLineaComandi;
    const ProjectFileState files = s.files;
    StoreProject(s, path, true, mw.folders);
    s.files = files;
    s.ctx.ErroreCalcolo = false;
}

bool IsLastProjectFile(const std::string& path) {
    // The file name after the last ":", "\" or "/".
    const std::size_t cut = path.find_last_of(":\\/");
    const std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
    return LowerAscii(name) == LowerAscii(kLastProjectFileName);
}

}  // namespace

void CaricaAltoparlante(ProjectSession& s) {
    // The driver comes into the project the windows show: what waits is
    // taken first, and a value refused stops the load before its dialog.
    if (!CommitEdit(s, EditStart::Command)) {
        s.ctx.ErroreCalcolo = true;
        return;
    }
    s.ctx.ErroreCalcolo = false;
    if (!s.mdiMainForm.LoadSpeakerHandler) {
        s.ctx.ErroreCalcolo = true;  // no driver loader: as if the dialog was cancelled
        return;
    }
    s.mdiMainForm.LoadSpeakerHandler(s.files.SpeakerFile, false);
}

std::string SaveProjectCommand(ProjectSession& s, const MainWindowContext& mw) {
    // The file holds what the windows show: a value typed and not yet taken
    // is taken first, and a refused one stops the save, its message shown.
    if (!CommitEdit(s, EditStart::Command)) {
        s.ctx.ErroreCalcolo = true;
        return {};
    }
    std::string path = s.files.ProjectFile;
    // The autosave file is the program's own: the project is proposed under its name.
    if (IsLastProjectFile(path)) path = s.Slot(slot::NomeProgetto).toText() + ".tundo";
    s.ctx.ErroreCalcolo = false;
    StoreProject(s, path, false, mw.folders);
    if (s.ctx.ErroreCalcolo) return {};
    NoteProjectSaved(s);
    return path;
}

bool ShowsUnsavedChanges(const ProjectSession& s) {
    return Aperto(s) && (Modificato(s) || s.frmProgetto.AnyWaiting());
}

bool AskToSaveChanges(ProjectSession& s, const MainWindowContext& mw, const std::string& why) {
    if (!Aperto(s) || !Modificato(s)) return true;
    std::string question =
        LanguageTextOr(s.ctx, kSaveNamedProjectString, "The project %1 has been modified. Do you want to save it?",
                       {"\"" + s.Slot(slot::NomeProgetto).toText() + "\""});
    if (!why.empty()) question = why + " " + question;
    switch (s.ctx.Ui->AskYesNoCancel(question, MessageIcon::Question)) {
        case MessageAnswer::Yes: return !SaveProjectCommand(s, mw).empty();
        case MessageAnswer::No: return true;
        default: return false;
    }
}

void OpenProjectCommand(ProjectSession& s, const MainWindowContext& mw) {
    if (!CommitEdit(s, EditStart::Command) || !AskToSaveChanges(s, mw)) {
        s.ctx.ErroreCalcolo = true;
        return;
    }
    // The project's own file opened again is still the same project; any
    // other file replaces it, and a "/c" project is handed back first.
    const std::string own = s.files.ProjectFile;
    HandBackBeforeReplacing(s, mw);
    std::string path;
    s.ctx.ErroreCalcolo = false;
    OpenProject(s, path, false, mw.folders);
    if (s.ctx.ErroreCalcolo) return;
    ClearMemories(s);
    if (path != own) s.CommandLineFileUnread = true;
}

void CloseChildWindows(ProjectSession& s) {
    MainWindow& main = s.mdiMainForm;
    // The windows' own unload steps, then their widgets, the last opened first.
    if (s.frmFiltroAttivo.Loaded) {
        s.frmFiltroAttivo.Unload(s.frmGrafici, main);
        main.mnuProgettoFiltroAttivo.Checked = false;
    }
    if (s.frmFiltroPassivo.Loaded) {
        s.frmFiltroPassivo.Unload(s.frmGrafici, main);
        main.mnuProgettoFiltroPassivo.Checked = false;
    }
    if (s.frmAmbiente.Loaded) {
        s.frmAmbiente.Unload(s.frmGrafici, main);
        main.mnuProgettoAmbiente.Checked = false;
    }
    s.frmGrafici.Visible = false;
    s.frmConfigurazione.Loaded = s.frmConfigurazione.Visible = false;
    s.frmProgetto.Loaded = s.frmProgetto.Visible = false;
    // A closed project window keeps no box type: the next project's driver or
    // file chooses one and builds its panel.
    FillBoxTypeList(s);
    ProjectWindow& project = s.frmProgetto;
    project.cmbAllineamento.Clear();
    project.SystemPicture = -1;
    // Nor any of its panel: no row, heading, absorbent list or option shows
    // until that type is chosen.
    project.PulisciCampi();
    project.lblCaption1Progetto.Caption.clear();
    project.lblCaption2Progetto.Caption.clear();
    for (ComboBoxState* list : {&project.cmbAssorbente1, &project.cmbAssorbente2}) {
        list->Clear();
        list->Visible = false;
    }
    project.lblAssorbente.Visible = project.optVuota.Visible = project.optPiena.Visible = false;
    project.Shape1.Visible = false;
    for (int i = kChildWindowCount - 1; i >= 0; --i) {
        const auto window = static_cast<ChildWindow>(i);
        if (main.IsLoaded(window)) main.UnloadWindow(window);
    }
}

void NewProjectCommand(ProjectSession& s, const MainWindowContext& mw) {
    if (!CommitEdit(s, EditStart::Command)) return;
    const bool askedAbout = Aperto(s) && Modificato(s);
    if (!AskToSaveChanges(s, mw)) return;
    // Yes saved the project, and the command ends there.
    if (askedAbout && !Modificato(s)) return;
    HandBackBeforeReplacing(s, mw);
    // The new project's properties are asked while the project on screen
    // is still there: Cancel puts its record back as it was, changes and
    // all, and its windows were never closed. Windows without a project
    // (a new project whose driver never came) close at once.
    const ProjectRecords recordsBefore = s.records;
    const std::array<int, 3> computedBefore = s.ComputedFromField;
    const bool hadProject = Aperto(s) || Modificato(s);
    if (!hadProject) CloseChildWindows(s);
    // The new project starts from an empty record, as after a fresh start:
    // the defaults leave the box values, the results, the filters and the
    // room alone, and the project before would show them as the new
    // project's, computed with another driver or for another box type.
    s.P() = Progetto{};
    InizializzaProgetto(s.P(), s.ctx, s.Environment);
    s.ComputedFromField = {-1, -1, -1};
    s.P().Aperto = 0;
    // The box has no values yet: nothing is computed until the user enters
    // one or picks an alignment, and no alignment is shown as applied.
    for (int type = 0; type <= 3; ++type) s.Slot(slot::AllineamentoChiusa + type) = Variant(0);

    s.ctx.ErroreCalcolo = false;
    const bool accepted = s.mdiMainForm.ShowDialog(ChildWindow::Properties);
    if (!accepted || s.ctx.ErroreCalcolo) {
        s.ctx.ErroreCalcolo = false;
        if (hadProject) {
            s.records = recordsBefore;
            s.ComputedFromField = computedBefore;
        } else {
            LoadLastProject(s, mw.dataFolder, mw.folders);
            if (!s.ctx.ErroreCalcolo && Aperto(s)) {
                ClearMemories(s);
                s.CommandLineFileUnread = true;
            }
        }
        return;
    }
    // The new project keeps nothing of the one before: no memory, and the
    // "/c" file is not its own.
    ClearMemories(s);
    s.CommandLineFileUnread = true;
    // The properties the user gave survive the closing of the old windows.
    const Progetto fresh = s.P();
    CloseChildWindows(s);
    s.P() = fresh;
    // Nor does its driver: the new project has none until the user gives
    // one, so nothing of the driver before shows beside it (its name, its
    // values, the added resistance and mass) or goes into its file. The
    // driver dialog still starts at the last driver's file.
    s.ProjectSpeaker = clsLoudspeaker();
    s.ConfiguredSpeaker = clsLoudspeaker();
    s.frmConfigurazione = ConfigurationWindow();
    s.frmConfigurazione.ShowNoDriver(s.P());
    // Nor do the graphs keep a curve of the project before: its box, its
    // ports, its filters or its room. Showing no results redraws them.
    ForgetCurvesShown(s);
    ShowNoResults(s, NoResults::WaitingForValues);
    // The new project has no file yet: Save asks for one, under its name,
    // and never proposes the previous project's file.
    s.files.ProjectFile.clear();
    AbilitaMenuProgetto(s);
    // Nothing is computed for its box, which waits for its first value; the
    // driver it is given is a driver change, solved as every change is.
    MostraFinestreProgetto(s);
    s.mdiMainForm.ShowWindow(ChildWindow::Project);
    s.mdiMainForm.ShowWindow(ChildWindow::Configuration);
    s.mdiMainForm.ShowWindow(ChildWindow::Graphs);
    // Never saved: modified until it is.
    NoteProjectNeverSaved(s);
    s.mdiMainForm.mnuFileCaricaAltoparlante.Enabled = true;
    s.ctx.Ui->RestorePointer();
    // The name plate and the graphs' titles name the new project while its
    // driver is being chosen, not the one just closed.
    SettaTitoliGrafici(s);
    CaricaAltoparlante(s);
    if (s.ctx.ErroreCalcolo) return;
    s.P().Aperto = -1;
    // The open project is what Esc and undo come back to: the copy the
    // driver load kept was taken before it was open, and restoring it would
    // close it again (no title mark, a box showing values not in force).
    s.KeepUndoCopy();
    // Open with its driver: the project menus (F2, F5 and F6 among them)
    // work before the first box value is entered.
    AbilitaMenuProgetto(s);
}

void EseguiComando(ProjectSession& s, const MainWindowContext& mw, MenuCommand command) {
    MainWindow& main = s.mdiMainForm;
    auto graph = [&](int index, GraphMenuCommand c) {
        if (main.GraphCommandHandler) main.GraphCommandHandler(index, c);
    };
    switch (command) {
        case MenuCommand::NewProject: NewProjectCommand(s, mw); break;
        case MenuCommand::Open: OpenProjectCommand(s, mw); break;
        case MenuCommand::Save: SaveProjectCommand(s, mw); break;
        case MenuCommand::Properties: main.ShowDialog(ChildWindow::Properties); break;
        case MenuCommand::LoadDriver: CaricaAltoparlante(s); break;
        case MenuCommand::Print:
            // The report prints what the windows show: a value typed and not
            // yet taken is taken first, and a refused one stops the print.
            if (CommitEdit(s, EditStart::Command)) main.ShowDialog(ChildWindow::Print);
            break;
        case MenuCommand::Preferences: main.ShowDialog(ChildWindow::Preferences); break;
        case MenuCommand::ActiveFilter:
            if (main.ToolWindowMenuHandler) main.ToolWindowMenuHandler(ChildWindow::ActiveFilter);
            else if (s.frmFiltroAttivo.Loaded) ChiudiFiltroAttivo(s);
            else MostraFiltroAttivo(s);
            break;
        case MenuCommand::PassiveFilter:
            if (main.ToolWindowMenuHandler) main.ToolWindowMenuHandler(ChildWindow::PassiveFilter);
            else if (s.frmFiltroPassivo.Loaded) ChiudiFiltroPassivo(s);
            else ApriFiltroPassivo(s);
            break;
        case MenuCommand::Room:
            if (main.ToolWindowMenuHandler) main.ToolWindowMenuHandler(ChildWindow::Room);
            else if (s.frmAmbiente.Loaded) ChiudiAmbiente(s);
            else MostraAmbiente(s);
            break;
        case MenuCommand::VerticalLayout: main.ApplicaLayout(3, false); break;
        case MenuCommand::FloatingLayout: main.ApplicaLayout(2, false); break;
        case MenuCommand::ClearCurves: CancellaCurve(s); break;
        case MenuCommand::CopyResponse: graph(0, GraphMenuCommand::CopyImage); break;
        case MenuCommand::CopyImpedance: graph(1, GraphMenuCommand::CopyImage); break;
        case MenuCommand::SaveResponse: graph(0, GraphMenuCommand::SaveImage); break;
        case MenuCommand::SaveImpedance: graph(1, GraphMenuCommand::SaveImage); break;
        case MenuCommand::PropertiesResponse: graph(0, GraphMenuCommand::Properties); break;
        case MenuCommand::PropertiesImpedance: graph(1, GraphMenuCommand::Properties); break;
        case MenuCommand::Help:
            if (mw.showHelp) mw.showHelp();
            break;
        case MenuCommand::About:
            if (mw.showAbout) mw.showAbout();
            break;
        default: break;  // Exit, Share and the View commands belong to the Qt side
    }
}

MenuCommand ShortcutCommand(int keyCode, int shift) {
    const bool ctrl = (shift & 2) != 0;
    switch (keyCode) {
        case 78: return ctrl ? MenuCommand::NewProject : MenuCommand::None;
        case 79: return ctrl ? MenuCommand::Open : MenuCommand::None;
        case 83: return ctrl ? MenuCommand::Save : MenuCommand::None;
        case 80: return ctrl ? MenuCommand::Print : MenuCommand::None;
        case 112: return MenuCommand::Help;
        case 113: return MenuCommand::Room;
        case 116: return MenuCommand::ActiveFilter;
        case 117: return MenuCommand::PassiveFilter;
        case 118: return MenuCommand::Properties;
        case 120: return MenuCommand::ClearCurves;
        default: return MenuCommand::None;
    }
}

bool ShortcutEnabled(const ProjectSession& s, MenuCommand command) {
    const MainWindow& m = s.mdiMainForm;
    switch (command) {
        case MenuCommand::ActiveFilter: return m.mnuProgettoFiltroAttivo.Enabled;
        case MenuCommand::PassiveFilter: return m.mnuProgettoFiltroPassivo.Enabled;
        case MenuCommand::Room: return m.mnuProgettoAmbiente.Enabled;
        default: return true;
    }
}

void GestioneShortcut(ProjectSession& s, const MainWindowContext& mw, int keyCode, int shift) {
    const MenuCommand command = ShortcutCommand(keyCode, shift);
    if (command != MenuCommand::None && ShortcutEnabled(s, command)) EseguiComando(s, mw, command);
}

void ReselectLists(ProjectSession& s) {
    if (s.mdiMainForm.AvvioInCorso || !Aperto(s)) return;
    // Only the captions follow the language: the panel is not built again,
    // so the values, the marks, the texts not yet confirmed and the
    // remembered box stay as the user left them.
    RefreshPanelCaptions(s);
    ScopedFlag<bool> busy(s.AggiornamentoInCorso, true);
    s.frmConfigurazione.cmbConfigurazione.SetListIndex(s.SlotInteger(slot::Configurazione));
}

// ---- Start-up and exit ------------------------------------------------------------------

FirstAction ChooseFirstAction(const CommandLine& commandLine, const SettingsArray& environment) {
    if (!commandLine.FileLineaComandi.empty() && FileExists(commandLine.FileLineaComandi))
        return FirstAction::OpenCommandLineFile;
    if (environment[tundo_settings::WizardAvvio].toBool()) return FirstAction::NewProject;
    if (environment[tundo_settings::CaricaUltimoProgetto].toBool()) return FirstAction::LastProject;
    if (environment[tundo_settings::CaricaFileAvvio].toBool()) return FirstAction::OpenDialog;
    return FirstAction::Nothing;
}

void RunFirstAction(ProjectSession& s, const MainWindowContext& mw, FirstAction action) {
    // What another copy of the program stores as the last project from now
    // on is told apart at exit.
    if (!mw.dataFolder.empty()) s.LastProjectAtStart = LastProjectContents(mw.dataFolder);
    // A named file that cannot be opened is said so; the start goes on as
    // without it.
    if (ReportCommandLineFileProblem(s.ctx, s.commandLine)) s.CommandLineFileUnread = true;
    switch (action) {
        case FirstAction::OpenCommandLineFile: {
            std::string path = s.commandLine.FileLineaComandi;
            OpenProject(s, path, true, mw.folders);
            if (s.ctx.ErroreCalcolo) s.CommandLineFileUnread = true;
            break;
        }
        case FirstAction::NewProject: NewProjectCommand(s, mw); break;
        case FirstAction::LastProject: LoadLastProject(s, mw.dataFolder, mw.folders); break;
        case FirstAction::OpenDialog: OpenProjectCommand(s, mw); break;
        case FirstAction::Nothing: break;
    }
}

void PrepareNewSession(ProjectSession& s) {
    InizializzaProgetto(s.P(), s.ctx, s.Environment);
    s.P().Aperto = 0;
    AbilitaMenuProgetto(s);
}

ExitDecision ConfirmExit(ProjectSession& s, const MainWindowContext& mw) {
    ExitDecision decision;
    // A value typed and not yet taken is taken first; a refused one stops
    // the exit, its message shown.
    if (!CommitEdit(s, EditStart::Command)) {
        decision.proceed = false;
        return decision;
    }
    if (!Aperto(s) || !Modificato(s)) return decision;
    // The "/c" project whose own file is the one handed back is written
    // there by the exit: nothing is lost, so nothing is asked.
    if (CommandLineFileIsOwn(s)) return decision;
    // A project kept as the last project loses nothing at exit: it comes
    // back at the next start, marked as changed. Only one that has no file
    // of its own yet is offered a name.
    if (s.Environment[tundo_settings::CaricaUltimoProgetto].toBool() && HasOwnProjectFile(s)) return decision;
    decision.asked = true;
    decision.proceed = AskToSaveChanges(s, mw);
    // Still modified after the question: the answer was No.
    if (decision.proceed && !Modificato(s)) decision.stored = s.files.ProjectFile;
    return decision;
}

bool ExitSequence(ProjectSession& s, const MainWindowContext& mw) {
    const ExitDecision decision = ConfirmExit(s, mw);
    if (!decision.proceed) return false;
    if (!StoreAtExit(s, mw, decision)) return false;
    ExitSequence(s, mw, decision);
    return true;
}

bool StoreAtExit(ProjectSession& s, const MainWindowContext& mw, const ExitDecision& decision) {
    // From here on, closing a window changes nothing in the project.
    s.mdiMainForm.UscitaInCorso = true;
    bool storedLast = false;
    if (Aperto(s)) {
        // Another copy of the program running in the same home has stored
        // its project as the last project since this one started: it is
        // not replaced, nor removed.
        const bool another = LastProjectStoredByAnother(s, mw.dataFolder);
        // A data folder the start-up told unwritable keeps no last project.
        const bool unkept = InUnwritableFolder(s.ctx, LastProjectPath(mw.dataFolder));
        if (s.Environment[tundo_settings::CaricaUltimoProgetto].toBool()) {
            s.ctx.ErroreCalcolo = false;
            if (!another && !unkept) {
                SaveLastProject(s, mw.dataFolder, mw.folders);
                storedLast = !s.ctx.ErroreCalcolo;
            }
            // A change left unasked for the last project to keep is asked
            // about when the last project was not stored (its error box
            // shown, or the user chose not to keep it), cannot be kept or is
            // another copy's: No leaves without it, Cancel calls the exit off.
            const std::string why =
                another ? LanguageTextOr(s.ctx, kLastProjectOfAnotherString,
                                         "Another Tundo5 has kept its own project as the last project since this "
                                         "one started: this project does not replace it.")
                        : std::string();
            if ((another || unkept || s.ctx.ErroreCalcolo) && Modificato(s) && !decision.asked &&
                !AskToSaveChanges(s, mw, why)) {
                s.mdiMainForm.UscitaInCorso = false;
                return false;
            }
        } else if (!another && !unkept) {
            // The autosave file goes, unless the user has just stored the
            // project into it.
            const std::string last = LastProjectPath(mw.dataFolder);
            if (!mw.dataFolder.empty() && !(decision.stored == last)) RemoveLastProject(mw.dataFolder);
        }
    }
    // "/c": the project goes back into the file named on the command line,
    // replaced only once the new file is completely written; a file the
    // start could not open stays as the user gave it. The program that gave
    // the file takes the project back from it: when it cannot be written
    // (the file error box has said why), leaving would lose the work, so the
    // program stays open unless the user chooses to leave.
    if (s.HoldsCommandLineProject()) {
        std::string path = s.commandLine.FileLineaComandi;
        s.ctx.ErroreCalcolo = false;
        StoreProject(s, path, true, mw.folders);
        // The file given back is the last project's own file as this copy
        // wrote it, not another program's change.
        if (!s.ctx.ErroreCalcolo && storedLast) NoteOwnFileAsWritten(s, mw.dataFolder, path);
        if (s.ctx.ErroreCalcolo) {
            s.ctx.ErroreCalcolo = false;
            if (s.ctx.Ui->AskYesNo(LanguageTextOr(s.ctx, kHandBackFailedString,
                                                  "The project could not be given back into %1. Keep Tundo5 open, "
                                                  "so that you can save it in another file? No leaves without it.",
                                                  {s.commandLine.FileLineaComandi}),
                                   MessageIcon::Exclamation)) {
                s.mdiMainForm.UscitaInCorso = false;
                return false;
            }
        }
    }
    return true;
}

void ExitSequence(ProjectSession& s, const MainWindowContext& mw, const ExitDecision&) {
    // A file that cannot be written (a full disk, a read-only file) is told
    // plainly and the next one is still written.
    try {
        if (!mw.placementFile.empty()) {
            std::vector<const PosizioneFinestra*> records(mw.placements.begin(), mw.placements.end());
            SalvaINIFile(s.ctx, mw.placementFile, records);
        }
    } catch (const FileWriteFailure& unwritten) {
        ReportUnwrittenFile(s.ctx, unwritten.Path(), unwritten.Reason());
    }
    try {
        if (mw.settings && !mw.settings->Path().empty()) mw.settings->SalvaEnvironment(s.ctx);
    } catch (const FileWriteFailure& unwritten) {
        ReportUnwrittenFile(s.ctx, unwritten.Path(), unwritten.Reason());
    }
}

}  // namespace zeph
