#include "box-designer/procedures/project_open.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <exception>
#include <optional>
#include <stdexcept>
#include <vector>

#include "common/dates.h"
#include "common/files.h"
#include "common/held_messages.h"
#include "common/text_case.h"
#include "common/text_record.h"
#include "common/ui_services.h"
#include "data/driver_completeness.h"
#include "data/file_io.h"
#include "data/file_items.h"
#include "data/loudspeaker.h"
#include "box-designer/state/graph_window.h"
#include "box-designer/models/active_filter.h"
#include "box-designer/models/passive_filter.h"
#include "box-designer/procedures/box_solve.h"
#include "box-designer/procedures/passive_filter_switch.h"
#include "box-designer/procedures/project_panels.h"
#include "box-designer/models/room_gain.h"
#include "box-designer/procedures/room_switch.h"
#include "box-designer/procedures/project_session.h"
#include "box-designer/procedures/written_values.h"
#include "box-designer/models/simulation_driver.h"
#include "box-designer/models/symmetric_bandpass.h"

namespace zeph {

namespace {

constexpr int kGraphCurves = kGraphLastCurve + 1;
constexpr int kSymmetricBox = 2;

// The slots of the field each box type computes from, in the order of
// ProjectSession::ComputedFromField.
constexpr std::array<int, 3> kComputedFromSlots = {slot::CampoModificatoChiusa, slot::CampoModificatoReflex,
                                                   slot::CampoModificatoSim};

// Everything an open may change, so that a failure can put it back.
class SessionSnapshot {
public:
    explicit SessionSnapshot(ProjectSession& s)
        : records_(s.records),
          lastSaved_(s.LastSaved),
          computedFrom_(s.ComputedFromField),
          chamberDriverChanged_(s.ChamberDriverChanged),
          noResults_(s.noResults),
          projectSpeaker_(s.ProjectSpeaker.Copy()),
          configuredSpeaker_(s.ConfiguredSpeaker.Copy()),
          files_(s.files),
          main_(s.mdiMainForm),
          project_(s.frmProgetto),
          configuration_(s.frmConfigurazione),
          activeFilter_(s.frmFiltroAttivo),
          passiveFilter_(s.frmFiltroPassivo),
          room_(s.frmAmbiente),
          graphsVisible_(s.frmGrafici.Visible),
          autoRefresh_(s.frmGrafici.chkAggiornaGrafici),
          activeFlag_(s.frmGrafici.chkFlagFiltroAttivo),
          passiveFlag_(s.frmGrafici.chkFlagFiltroPassivo),
          roomFlag_(s.frmGrafici.chkFlagAmbiente),
          undo_(s.frmGrafici.imgUndo) {
        for (int g = 0; g < 2; ++g) {
            const BodeGraph& graph = s.frmGrafici.BodeGraph1(g);
            Graph& saved = graphs_[static_cast<std::size_t>(g)];
            for (int c = 0; c < kGraphCurves; ++c) saved.curves[static_cast<std::size_t>(c)] = graph.Curve(c);
            saved.title = graph.Title();
            saved.printTitle = graph.PrintTitle();
        }
    }

    void Restore(ProjectSession& s) const {
        s.records = records_;
        s.LastSaved = lastSaved_;
        s.ComputedFromField = computedFrom_;
        s.ChamberDriverChanged = chamberDriverChanged_;
        s.noResults = noResults_;
        s.ProjectSpeaker = projectSpeaker_.Copy();
        s.ConfiguredSpeaker = configuredSpeaker_.Copy();
        s.files = files_;
        s.mdiMainForm = main_;
        s.frmProgetto = project_;
        s.frmConfigurazione = configuration_;
        s.frmFiltroAttivo = activeFilter_;
        s.frmFiltroPassivo = passiveFilter_;
        s.frmAmbiente = room_;
        s.frmGrafici.Visible = graphsVisible_;
        s.frmGrafici.chkAggiornaGrafici = autoRefresh_;
        s.frmGrafici.chkFlagFiltroAttivo = activeFlag_;
        s.frmGrafici.chkFlagFiltroPassivo = passiveFlag_;
        s.frmGrafici.chkFlagAmbiente = roomFlag_;
        s.frmGrafici.imgUndo = undo_;
        for (int g = 0; g < 2; ++g) {
            BodeGraph& graph = s.frmGrafici.BodeGraph1(g);
            const Graph& saved = graphs_[static_cast<std::size_t>(g)];
            for (int c = 0; c < kGraphCurves; ++c) graph.Curve(c) = saved.curves[static_cast<std::size_t>(c)];
            graph.Title(saved.title);
            graph.PrintTitle(saved.printTitle);
            graph.CurvesChanged(true);
        }
    }

private:
    struct Graph {
        std::array<GraphCurve, kGraphCurves> curves;
        std::string title, printTitle;
    };

    ProjectRecords records_;
    std::optional<ProjectSession::SavedProject> lastSaved_;
    std::array<int, 3> computedFrom_;
    bool chamberDriverChanged_;
    NoResults noResults_;
    clsLoudspeaker projectSpeaker_;
    clsLoudspeaker configuredSpeaker_;
    ProjectFileState files_;
    MainWindow main_;
    ProjectWindow project_;
    ConfigurationWindow configuration_;
    ActiveFilterWindow activeFilter_;
    PassiveFilterWindow passiveFilter_;
    RoomWindow room_;
    bool graphsVisible_;
    CheckBoxState autoRefresh_, activeFlag_, passiveFlag_, roomFlag_;
    ImageState undo_;
    std::array<Graph, 2> graphs_;
};

bool IsLastProjectFile(const std::string& path) {
    return LowerAscii(GetFileName(path)) == LowerAscii(kLastProjectFileName);
}

void ReportProjectError(ProjectSession& s, const std::string& path) {
    // The file-error box of the project files: "File: ", the path, " - "
    // and the file-error text.
    ReportFileFormatError(s.ctx, path);
}

std::string TextOf(const Variant& value) { return value.isNull() ? std::string() : value.toText(); }

// Whether a project file holds a driver at all: a name or any of the values
// a driver must have. A new project saved before its driver came holds none.
bool SavedWithADriver(const clsLoudspeaker& stored) {
    if (!TextOf(stored.Parameter(parameter::Name)).empty()) return true;
    for (int p : {parameter::Fs, parameter::Qts, parameter::Vas})
        if (stored.ParameterSingle(p) != 0) return true;
    return false;
}

// The alignment-list lengths of the four box types, when the tables are read.
std::array<int, 4> AlignmentCounts(const ProjectSession& s) {
    std::array<int, 4> counts{-1, -1, -1, -1};
    if (!s.Allineamenti.Loaded()) return counts;
    for (int t = 0; t < 4; ++t) counts[static_cast<std::size_t>(t)] = s.Allineamenti.NumeroAllineamenti(t);
    return counts;
}

// A loaded tool window keeps the values it showed when it was loaded; it is
// unloaded so that showing it again shows the opened project.
void UnloadToolWindows(ProjectSession& s) {
    s.frmFiltroAttivo.Unload(s.frmGrafici, s.mdiMainForm);
    s.frmFiltroPassivo.Unload(s.frmGrafici, s.mdiMainForm);
    s.frmAmbiente.Unload(s.frmGrafici, s.mdiMainForm);
}

// The project takes its name from its file (but for the last project's
// file, which keeps the name it was saved with), and a date: the stored
// one, else the file's.
void TakeNameAndDate(ProjectSession& s, const std::string& path, ProjectValues& values) {
    s.files.ProjectFile = path;
    if (!IsLastProjectFile(path)) {
        const std::string name = GetFileName(path);
        // A file name of another system's encoding still gives a readable name.
        values[slot::NomeProgetto] = Variant(DecodeText(name.substr(0, name.find('.'))));
        s.files.ProjectFolder = GetFilePath(path);
    }
    s.mdiMainForm.lblNomeProgetto.Caption = TextOf(values[slot::NomeProgetto]);

    Variant& date = values[slot::Data];
    if (TrimBlanks(TextOf(date)).empty()) date = Variant::FromDate(FileModifiedDate(path));
    else date = Variant::FromDate(ToDateOrNow(date));
}

// The project's driver and its curves, when it can be designed with.
// A driver that could not be loaded from a driver file (Fs, Qts or Vas not
// a number above 0, or a calculation that failed: MissingCurveValues) is
// refused here too: the project keeps its box values and opens without a
// driver. False when it was refused.
bool TakeDriver(ProjectSession& s, ProjectFileData& data) {
    ProjectValues& values = data.values;
    clsLoudspeaker stored;
    for (int i = 0; i <= parameter::Last; ++i) stored.SetParameter(i, data.parameters[static_cast<std::size_t>(i)]);
    const std::vector<std::string> missing = MissingCurveValues(stored);
    const bool validDriver = stored.BoxDesignable() && missing.empty();
    if (validDriver) {
        s.ProjectSpeaker = std::move(stored);
        const double type = s.ProjectSpeaker.Parameter(parameter::Type).toDouble();
        if (type < 0 || type > 4) s.ProjectSpeaker.SetParameter(parameter::Type, Variant(0));
        for (int c = 0; c <= stored_curve::Last; ++c)
            for (int p = 0; p < kGridPoints; ++p)
                s.ProjectSpeaker.SetCurve(c, p, data.curves[static_cast<std::size_t>(p)][static_cast<std::size_t>(c)]);
    } else {
        s.ProjectSpeaker = clsLoudspeaker();
        values[slot::PercorsoAltoparlante] = Variant("");
        s.ctx.Ui->RestorePointer();
        // A project saved before its driver was given has none to refuse.
        if (!missing.empty())
            s.ctx.Ui->ShowMessage(LanguageTextOr(s.ctx, kIncompleteProjectDriverString,
                                                 "The driver %1 in this project is not valid: these values, which "
                                                 "its calculation works out, are missing or 0: %2. The project "
                                                 "opens without it.",
                                                 {TextOf(stored.Parameter(parameter::Name)), NameList(missing)}),
                                  MessageIcon::Critical);
        else if (SavedWithADriver(stored))
            s.ctx.Ui->ShowMessage(LanguageTextOr(s.ctx, file_texts::InvalidDriver,
                                             "The driver %1 in this project is not valid: Fs, Qts and Vas must be "
                                             "numbers above 0. The project opens without it.",
                                             {TextOf(stored.Parameter(parameter::Name))}),
                              MessageIcon::Critical);
    }
    return validDriver;
}

// The response and impedance curves the project was saved with.
void TakeGraphCurves(ProjectSession& s, const ProjectFileData& data) {
    for (int c = 0; c < 2; ++c) {
        for (int p = 0; p < kGridPoints; ++p) {
            const auto k = static_cast<std::size_t>(p), cc = static_cast<std::size_t>(c);
            s.Response().Curves(c, p, data.responseGraph[cc][k]);
            s.Impedance().Curves(c, p, data.impedanceGraph[cc][k]);
        }
    }
}

// Shown without a computation: the open computes the project once, from its
// stored values, when the windows stand (a project that cannot be computed
// says so once). The project, driver and graph windows are what the user
// looks at first: the document area shows them, as at the first open of a
// run, not the filter and room windows that the project opens below them.
void ShowProjectWindows(ProjectSession& s) {
    if (s.frmProgetto.Visible) s.mdiMainForm.ShowWindow(ChildWindow::Project);
    if (s.frmConfigurazione.Visible) s.mdiMainForm.ShowWindow(ChildWindow::Configuration);
    if (s.frmGrafici.Visible) s.mdiMainForm.ShowWindow(ChildWindow::Graphs);
    MostraFinestreProgetto(s);
}

// The box type and alignment lists open to a choice, each with an entry
// chosen.
void EnableBoxChoice(ProjectWindow& w) {
    w.cmbFunzionamento.Enabled = true;
    if (w.cmbFunzionamento.ListIndex() < 0) w.cmbFunzionamento.SetListIndex(0);
    w.cmbAllineamento.Enabled = true;
    w.lblAllineamento.Enabled = true;
    if (w.cmbAllineamento.ListIndex() < 0) w.cmbAllineamento.SetListIndex(0);
}

// Puts a read project into the session and the windows, up to the recompute.
// False when the project's driver was refused (nothing to compute with).
// `asRead` gets the project's values as read, with what the configured
// driver, the box's panel, the filters and the room derive from them,
// before the box is computed.
bool ApplyProject(ProjectSession& s, const std::string& path, ProjectFileData& data, ProjectValues& asRead) {
    ProjectValues& values = data.values;
    const std::array<int, 4> counts = AlignmentCounts(s);
    CheckProjectIndexes(values, &counts);

    TakeNameAndDate(s, path, values);
    const bool validDriver = TakeDriver(s, data);
    // Nothing drawn for the project shown before stays, nor goes into this
    // one's file: a project that is not computed saves the curves its own
    // file held, or none.
    ForgetCurvesShown(s);
    if (data.hasGraphCurves) TakeGraphCurves(s, data);

    s.P().Valori = values;
    s.files.SpeakerFile = TextOf(s.Slot(slot::PercorsoAltoparlante));

    s.mdiMainForm.mnuFileCaricaAltoparlante.Enabled = true;
    s.frmConfigurazione.lblCaption.Caption = TextOf(s.ProjectSpeaker.Parameter(parameter::Name));
    CalcolaConfigurazione(s, s.ConfiguredSpeaker);
    if (!validDriver) s.frmConfigurazione.ShowNoDriver(s.P());
    s.frmProgetto.RefreshProjectValues(s.P());

    // The list is filled again, so that selecting the type always builds its
    // panel, also when the previous project had the same type.
    FillBoxTypeList(s);
    if (!s.frmProgetto.cmbFunzionamento.SetListIndex(s.SlotInteger(slot::TipoSistema)))
        throw std::runtime_error("the box type is not in the type list");

    const ProjectValues beforeTools = s.P().Valori;
    UnloadToolWindows(s);
    ShowStoredSwitches(s, true);

    // What the filters and the room work out is the project's own; what
    // their redraw analysed of the curves still drawn is not.
    for (int k : {slot::F3dB, slot::F3dBu, slot::XMax, slot::FXMax})
        s.Slot(k) = beforeTools[static_cast<std::size_t>(k)];
    asRead = s.P().Valori;

    ShowProjectWindows(s);
    // A project saved with no box type yet (a new project whose driver
    // never came) shows none, as it was shown: its driver chooses one.
    if (s.SlotInteger(slot::TipoSistema) >= 0 || validDriver) EnableBoxChoice(s.frmProgetto);
    SettaTitoliGrafici(s);
    s.P().Aperto = -1;
    AbilitaMenuProgetto(s);
    return validDriver;
}

// The recompute that ends every open, and the undo copy. The project is
// computed from the values stored in it, at their full precision, not from
// the boxes that show them rounded: a cancelled open changes nothing, and an
// opened project shows what it showed when it was saved. It is solved as a
// candidate: one whose box cannot be computed is dropped with what its
// computations left on the way, so that an `opened` project keeps the values
// it was read with and shows no results (none of the project shown before),
// and a save writes back what was read.
//
// A driver without a value every box is worked out from (a moving mass, a
// force factor: MissingBoxValues), which a driver file could not bring in,
// may still stand in a project's file: the project opens with it and its
// values, and a box that then shows no results says which driver values
// are missing, by name, in place of the models' failures.
void RecomputeAndKeepUndo(ProjectSession& s, bool opened) {
    const std::vector<std::string> missing = opened ? MissingBoxValues(s.ProjectSpeaker) : std::vector<std::string>();
    Candidate candidate;
    candidate.solve = CandidateMode::StoredProject;
    const SolvedCandidate solved = SolveCandidate(s, candidate);
    if (!solved.refused) ApplySolution(s, solved);
    // Its values are its own: another driver may give them.
    else if (opened) ShowNoResults(s, NoResults::RefusedForDriver);
    std::vector<HeldMessage> said = solved.words;
    if (!missing.empty() && s.ShowsNoResults()) {
        std::erase_if(said, [](const HeldMessage& m) { return !m.show; });
        HeldMessage& word = said.emplace_back();
        word.icon = MessageIcon::Exclamation;
        word.text = LanguageTextOr(s.ctx, kProjectDriverWithoutBoxValuesString,
                                   "No box can be computed with the driver %1 in this project: these values "
                                   "are missing or 0: %2. The project opens with its values and shows no "
                                   "results: complete the driver in Kelvra2, or load another one.",
                                   {s.ProjectSpeaker.Name(), NameList(missing)});
    }
    ShowHeldMessages(*s.ctx.Ui, said);
    s.KeepUndoCopy();
}

}  // namespace

void OpenProject(ProjectSession& s, std::string& path, bool silent, const ProjectFolders& folders) {
    s.ctx.ProceduraCorrente = "OpenProject";
    // Taken first: the reader already notes the driver path of a .pgt file.
    const SessionSnapshot before(s);
    ProjectFileData data;
    // An alignment row beyond its list is refused with the file.
    const std::array<int, 4> counts = AlignmentCounts(s);
    ProjectFolders reading = folders;
    reading.alignmentCounts = &counts;
    const bool loaded = LoadProject(s.ctx, s.files, path, data, silent, reading);

    try {
        if (loaded) {
            ScopedFlag<bool> loading(s.CaricamentoProgetto, true);
            s.noResults = NoResults::None;
            ProjectValues asRead;
            const bool withDriver = ApplyProject(s, path, data, asRead);
            // Showing the windows may have moved the focus into a value box;
            // the project is computed from the fields it was saved with.
            s.ComputedFromField = {-1, -1, -1};
            s.ChamberDriverChanged = false;
            for (int field : kComputedFromSlots)
                s.Slot(field) = data.values[static_cast<std::size_t>(field)];
            // A symmetric box from a file that keeps no edited field (a .pgt
            // file) is solved again from the field its values show, so that
            // a later driver, arrangement or absorbent solves it as it would
            // after a .tundo open.
            if (withDriver && s.SlotInteger(slot::TipoSistema) == kSymmetricBox &&
                s.SlotInteger(slot::CampoModificatoSim) == -1)
                s.Slot(slot::CampoModificatoSim) = Variant(SymmetricFieldOfStoredValues(s));
            // A box type the user only chose in the type list waits for its
            // values, as it was shown when it was saved: nothing to compute
            // and nothing to say about it.
            if (withDriver && HoldsNoBoxValues(s, s.SlotInteger(slot::TipoSistema))) {
                s.P().Valori = asRead;
                ShowNoResults(s, NoResults::WaitingForValues);
            }
            // Without a driver the box values are shown as stored and nothing
            // is computed until the user loads one.
            if (withDriver) RecomputeAndKeepUndo(s, true);
            else s.KeepUndoCopy();
        } else {
            RecomputeAndKeepUndo(s, false);
        }
    } catch (const std::exception&) {
        // Nothing of a half-applied project stays.
        before.Restore(s);
        ReportProjectError(s, path);
        return;
    }
    s.ctx.Ui->RestorePointer();
    if (loaded) {
        // An opened project is what it is measured against.
        NoteProjectSaved(s);
        s.ctx.ErroreCalcolo = false;
    } else {
        s.ctx.ErroreCalcolo = true;
    }
}

ProjectValues ValuesAsSaved(const ProjectSession& s) {
    ProjectValues values = s.records.ProgettoCorrente.Valori;
    // A project without a driver names no driver file.
    values[slot::PercorsoAltoparlante] =
        Variant(s.ProjectSpeaker.BoxDesignable() ? s.files.SpeakerFile : std::string());
    // Each box records the field its shown values came from, not the one
    // the focus happens to be in, so that it reopens with those values.
    // A vented box waiting for its alignment keeps that state.
    for (std::size_t k = 0; k < kComputedFromSlots.size(); ++k) {
        Variant& field = values[static_cast<std::size_t>(kComputedFromSlots[k])];
        if (s.ComputedFromField[k] >= 0 && !(field.isNumeric() && field.toInteger() == -1))
            field = Variant(s.ComputedFromField[k]);
    }
    return values;
}

namespace {

// The project as a save would write it now.
ProjectSession::SavedProject AsSavedNow(const ProjectSession& s) {
    ProjectSession::SavedProject now{ValuesAsSaved(s), {}};
    for (int i = 0; i <= parameter::Last; ++i)
        now.driver[static_cast<std::size_t>(i)] = s.ProjectSpeaker.Parameter(i);
    return now;
}

}  // namespace

void NoteProjectSaved(ProjectSession& s) { s.LastSaved = AsSavedNow(s); }

void NoteProjectNeverSaved(ProjectSession& s) {
    s.LastSaved = ProjectSession::SavedProject{};
    s.LastSaved->nothingSaved = true;
}

bool Modificato(const ProjectSession& s) {
    if (!s.LastSaved) return false;
    if (s.LastSaved->nothingSaved) return true;
    try {
        const ProjectSession::SavedProject now = AsSavedNow(s);
        static const std::vector<int> edited(kComputedFromSlots.begin(), kComputedFromSlots.end());
        return !AllWrittenAlike(now.values, s.LastSaved->values, edited) ||
               !AllWrittenAlike(now.driver, s.LastSaved->driver, {});
    } catch (const std::exception&) {
        return true;
    }
}

ProjectFileData CollectProjectData(ProjectSession& s) {
    ProjectFileData data;
    data.values = ValuesAsSaved(s);
    s.Slot(slot::PercorsoAltoparlante) = data.values[slot::PercorsoAltoparlante];
    for (int i = 0; i <= parameter::Last; ++i)
        data.parameters[static_cast<std::size_t>(i)] = s.ProjectSpeaker.Parameter(i);
    for (int c = 0; c <= stored_curve::Last; ++c)
        for (int p = 0; p < kGridPoints; ++p)
            data.curves[static_cast<std::size_t>(p)][static_cast<std::size_t>(c)] = s.ProjectSpeaker.Curve(c, p);
    Variant& date = data.values[slot::Data];
    if (TrimBlanks(TextOf(date)).empty()) date = Variant::FromDate(std::floor(Now()));
    else date = Variant::FromDate(ToDateOrNow(date));
    for (int c = 0; c < 2; ++c) {
        for (int p = 0; p < kGridPoints; ++p) {
            const auto k = static_cast<std::size_t>(p), cc = static_cast<std::size_t>(c);
            data.responseGraph[cc][k] = s.Response().Curves(c, p);
            data.impedanceGraph[cc][k] = s.Impedance().Curves(c, p);
        }
    }
    data.hasGraphCurves = true;
    return data;
}

void StoreProject(ProjectSession& s, std::string& path, bool silent, const ProjectFolders& folders) {
    s.ctx.ProceduraCorrente = "StoreProject";
    ProjectFileData data;
    try {
        data = CollectProjectData(s);
    } catch (const std::exception&) {
        ReportProjectError(s, path);
        return;
    }
    if (!SaveProject(s.ctx, s.files, path, data, silent, folders, &s.P())) return;
    // The graph titles and the name plate follow the name the file gave.
    SettaTitoliGrafici(s);
    s.mdiMainForm.lblNomeProgetto.Caption = TextOf(data.values[slot::NomeProgetto]);
    s.files.ProjectFolder = GetFilePath(path);
}

std::string LastProjectPath(const std::string& dataFolder) { return JoinPath(dataFolder, kLastProjectFileName); }
std::string LastProjectSourcePath(const std::string& dataFolder) {
    return JoinPath(dataFolder, kLastProjectSourceFileName);
}

bool HasOwnProjectFile(const ProjectSession& s) {
    return !s.files.ProjectFile.empty() && !IsLastProjectFile(s.files.ProjectFile);
}

namespace {

// What the note beside the last project says: its own file ("" when none)
// and, when the note keeps it, that file as the project last read or wrote
// it. A note of one line names the file alone. A damaged note (empty, a
// first line that is no full path or holds control characters, a second
// line that is no stamp, more lines than these) gives the line that is
// wrong and no file; so does a note that is no file to read (a pipe, which
// is not opened), as line 0.
struct LastProjectNote {
    std::string file;
    std::optional<FileStamp> stamp;
    std::optional<int> damagedLine;
};

bool HoldsControlCharacters(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
}

LastProjectNote ParseLastProjectNote(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find_first_of("\r\n", at), text.size());
        lines.push_back(text.substr(at, end - at));
        at = end;
        if (at < text.size() && text[at] == '\r') ++at;
        if (at < text.size() && text[at] == '\n') ++at;
    }
    while (!lines.empty() && TrimBlanks(lines.back()).empty()) lines.pop_back();
    LastProjectNote note;
    const auto damaged = [&note](int line) {
        note.file.clear();
        note.stamp.reset();
        note.damagedLine = line;
        return note;
    };
    if (lines.empty()) return damaged(1);
    note.file = TrimBlanks(lines[0]);
    if (note.file.empty() || note.file.front() != '/' || HoldsControlCharacters(note.file)) return damaged(1);
    if (lines.size() < 2) return note;
    note.stamp = ParseFileStampText(TrimBlanks(lines[1]));
    if (!note.stamp) return damaged(2);
    if (lines.size() > 2) return damaged(3);
    return note;
}

LastProjectNote ReadLastProjectNote(const std::string& dataFolder) {
    const std::string path = LastProjectSourcePath(dataFolder);
    LastProjectNote note;
    if (!NoFileThereReason(path).empty()) {
        note.damagedLine = 0;
        return note;
    }
    std::string text;
    if (!ReadTextFile(path, text)) return note;
    return ParseLastProjectNote(text);
}

// A start-up file that stands where the program keeps one but is no file
// to read (a pipe, a device, a folder) is said, naming it, and true: it is
// neither read nor replaced.
bool SayNoStartUpFile(ProjectSession& s, const std::string& path) {
    const std::string reason = NoFileThereReason(path);
    if (reason.empty()) return false;
    s.ctx.Ui->RestorePointer();
    s.ctx.Ui->ShowMessage(LanguageTextOr(s.ctx, kNoStartUpFileString,
                                         "%1 is not a file Tundo5 can read (%2): it was not read, and it is left "
                                         "as it is.",
                                         {path, ReasonText(s.ctx, reason)}),
                          MessageIcon::Exclamation);
    return true;
}

// A note beside the last project that cannot be used, said: one that is no
// file to read as such, a damaged one naming the line that is wrong.
void SayUnusableNote(ProjectSession& s, const std::string& dataFolder, int line) {
    const std::string note = LastProjectSourcePath(dataFolder);
    if (SayNoStartUpFile(s, note)) return;
    s.ctx.Ui->RestorePointer();
    s.ctx.Ui->ShowMessage(LanguageTextOr(s.ctx, kDamagedLastProjectNoteString,
                                         "%1, line %2: the note of the last project's own file is damaged. The "
                                         "last project opens as it was kept, without its own file: save it into "
                                         "its file again.",
                                         {note, std::to_string(line)}),
                          MessageIcon::Exclamation);
}

// The note's text: the project's own file, then that file as the project
// last read or wrote it, so that a save in a later run asks when another
// program has changed it since.
std::string LastProjectNoteText(const ProjectSession& s, const std::string& own) {
    std::string text = own + "\n";
    if (const auto stamp = s.files.seen.Seen(own)) text += FileStampText(*stamp) + "\n";
    return text;
}

// Whether the last-project file and the project's own file hold the same
// design, as far as the own file's format keeps it. An unreadable file is
// not the same.
bool SameDesignAsOwnFile(const std::string& lastPath, const std::string& ownPath) {
    std::string lastBytes, ownBytes;
    if (!ReadFileBytes(lastPath, lastBytes) || !ReadFileBytes(ownPath, ownBytes)) return false;
    try {
        const std::string format = LowerExtension(ownPath) == ".pgt" ? ".pgt" : ".tundo";
        return SameDesignInFormat(format, DecodeProjectFile(lastPath, lastBytes), DecodeProjectFile(ownPath, ownBytes));
    } catch (const std::exception&) {
        return false;
    }
}

// The project the file `path` holds as an open computes it, noted as a
// save would write it, in a session of its own: nothing of `s` changes,
// nothing is said and no folder is kept. None when it does not open.
std::optional<ProjectSession::SavedProject> AsItOpens(const ProjectSession& s, const std::string& path) {
    ProgramContext ctx;
    NullUiServices quiet;
    ctx.Ui = &quiet;
    SettingsArray environment = s.Environment;
    ProjectSession opened(ctx, environment);
    InstallProjectWindowHandlers(opened);
    opened.Allineamenti = s.Allineamenti;
    InizializzaProgetto(opened.P(), ctx, environment);
    std::string file = path;
    OpenProject(opened, file, true);
    if (ctx.ErroreCalcolo || !opened.LastSaved) return std::nullopt;
    return opened.LastSaved;
}

}  // namespace

void LoadLastProject(ProjectSession& s, const std::string& dataFolder, const ProjectFolders& folders) {
    std::string path = LastProjectPath(dataFolder);
    if (SayNoStartUpFile(s, path) || !FileExists(path)) return;
    const std::string projectsFolder = folders.registryProjectsFolder ? *folders.registryProjectsFolder : std::string();
    OpenProject(s, path, true, folders);
    if (s.ctx.ErroreCalcolo) return;
    if (folders.registryProjectsFolder) *folders.registryProjectsFolder = projectsFolder;
    const LastProjectNote note = ReadLastProjectNote(dataFolder);
    // A note that cannot be used is said; the project opens as the file
    // holds it, unchanged, without its own file (a save asks for one).
    if (note.damagedLine) return SayUnusableNote(s, dataFolder, *note.damagedLine);
    const std::string& own = note.file;
    const bool ownExists = !own.empty() && FileExists(own);
    if (ownExists) {
        s.files.ProjectFile = own;
        // As the project last read or wrote it, when the note keeps that
        // (else as it is at this start): a save asks when it has changed.
        if (note.stamp) s.files.seen.NoteAs(own, *note.stamp);
        else s.files.seen.Note(own);
    }
    if (!ownExists) return NoteProjectNeverSaved(s);
    if (SameDesignAsOwnFile(path, own)) return;
    // Changed since its own file, or only computed since (a file whose
    // results were never stored): it is measured against its own file as an
    // open computes it, so that values typed back to the file's are no change.
    if (const auto asOpened = AsItOpens(s, own)) s.LastSaved = *asOpened;
    else NoteProjectNeverSaved(s);
}

void SaveLastProject(ProjectSession& s, const std::string& dataFolder, const ProjectFolders& folders) {
    if (s.Environment.at(tundo_settings::ConfermaSalvataggio).toBool() &&
        !s.ctx.Ui->AskYesNo(s.LanguageString(kStoreLastProjectString), MessageIcon::None)) {
        // Not kept, as a cancelled dialog keeps nothing.
        s.ctx.ErroreCalcolo = true;
        return;
    }
    const std::string own = HasOwnProjectFile(s) ? s.files.ProjectFile : std::string();
    const std::string ownFolder = s.files.ProjectFolder;
    // The previous file is not deleted first: the store writes a temporary
    // file and renames it over the old one only when it is complete.
    std::string path = LastProjectPath(dataFolder);
    const std::string projectsFolder = folders.registryProjectsFolder ? *folders.registryProjectsFolder : std::string();
    StoreProject(s, path, true, folders);
    // The last project is a copy: the project keeps its own file and folder.
    if (!own.empty()) s.files.ProjectFile = own;
    s.files.ProjectFolder = ownFolder;
    if (s.ctx.ErroreCalcolo) return;
    if (folders.registryProjectsFolder) *folders.registryProjectsFolder = projectsFolder;
    // The note beside the last project names its own file. A note that
    // cannot be written goes, so that the next start cannot take an earlier
    // project's file for this one, and the user is told.
    const std::string note = LastProjectSourcePath(dataFolder);
    // A pipe or folder in the note's place, said at start, is left alone.
    if (!NoFileThereReason(note).empty()) return;
    std::string reason;
    if (own.empty()) {
        if (RemoveFile(note) || !FileExists(note, true)) return;
        reason = SystemReason(errno);
        return ReportUnwrittenFile(s.ctx, note, reason);
    }
    if (WriteFileAtomic(note, LastProjectNoteText(s, own), &reason)) return;
    RemoveFile(note);
    s.ctx.Ui->RestorePointer();
    s.ctx.Ui->ShowMessage(LanguageTextOr(s.ctx, kUnwrittenNoteString,
                                         "The project is kept for the next start, but the note of its file %1 could "
                                         "not be written (%2): it will then open without its file name, to be saved "
                                         "into its file again.",
                                         {own, ReasonText(s.ctx, reason)}),
                          MessageIcon::Exclamation);
}

void NoteOwnFileAsWritten(const ProjectSession& s, const std::string& dataFolder, const std::string& written) {
    const LastProjectNote note = ReadLastProjectNote(dataFolder);
    if (note.damagedLine || note.file.empty() || note.file != written) return;
    WriteFileAtomic(LastProjectSourcePath(dataFolder), LastProjectNoteText(s, written));
}

void RemoveLastProject(const std::string& dataFolder) {
    for (const std::string& file : {LastProjectPath(dataFolder), LastProjectSourcePath(dataFolder)})
        if (FileExists(file)) RemoveFile(file);
}

std::string LastProjectContents(const std::string& dataFolder) {
    // What is no file to read (a pipe would hold the reader) is told by why.
    const auto contents = [](const std::string& path) {
        std::string bytes = NoFileThereReason(path);
        if (bytes.empty() && !ReadFileBytes(path, bytes)) bytes.clear();
        return bytes;
    };
    const std::string project = contents(LastProjectPath(dataFolder));
    const std::string note = contents(LastProjectSourcePath(dataFolder));
    if (project.empty() && note.empty()) return {};
    // The length first, so that no project and note run into one another.
    return std::to_string(project.size()) + "\n" + project + note;
}

bool LastProjectStoredByAnother(const ProjectSession& s, const std::string& dataFolder) {
    if (!s.LastProjectAtStart || dataFolder.empty()) return false;
    const std::string now = LastProjectContents(dataFolder);
    return !now.empty() && now != *s.LastProjectAtStart;
}

}  // namespace zeph
