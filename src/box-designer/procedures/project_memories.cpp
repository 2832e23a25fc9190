#include "box-designer/procedures/project_memories.h"

#include "data/project_record.h"
#include "box-designer/procedures/edit_transaction.h"
#include "box-designer/procedures/graph_window_procedures.h"
#include "box-designer/procedures/project_open.h"
#include "box-designer/procedures/project_panels.h"
#include "box-designer/procedures/project_session.h"

namespace zeph {

namespace {

// Language strings of the memory label editor.
constexpr int kNameString = 17;
constexpr int kOkString = 15;
constexpr int kDeleteString = 260;

bool ValidMemory(int index) { return index >= 0 && index < kMemoryCount; }

MemoryButtonState& Button(ProjectSession& s, int index) {
    return s.frmGrafici.cmdMemory.at(static_cast<std::size_t>(index));
}

}  // namespace

void MemoryButtonClick(ProjectSession& s, int index) {
    if (!ValidMemory(index)) return;
    if (!CommitEdit(s, EditStart::Command)) return;
    ProjectRecords& r = s.records;
    if (r.MemorieUsate.at(static_cast<std::size_t>(index)) != 0) {
        // A memory of the very project shown changes nothing a save writes.
        RestoreProjectAndSwitches(s, RichiamaProgetto(r, index));
        // The recalled project is the user's choice, as an alignment is: Esc
        // after a later typing comes back to it.
        TakeUndoCopy(s);
    } else {
        MemorizzaProgetto(r, index, r.ProgettoCorrente);
        Button(s, index).BackColor = kBoxDesignerBlue;
    }
    r.MemoriaCorrente = index;
}

void UndoImageClick(ProjectSession& s) {
    if (!s.frmGrafici.imgUndo.Enabled) return;
    // The newest change is taken back first: typing left waiting in any
    // window goes, and the undo copy waits for the next click.
    if (AnythingWaiting(s)) {
        DropWaitingTexts(s);
        return;
    }
    // Steps taken back to where they started leave the project unchanged.
    RestoreUndoCopy(s);
    DisabilitaUndo(s);
}

void ClearMemories(ProjectSession& s) {
    for (int m = 0; m < kMemoryCount; ++m) {
        CancellaMemoria(s.records, m);
        Button(s, m).BackColor = kGraphWindowBackColor;
        Button(s, m).ToolTip.clear();
    }
    s.records.MemoriaCorrente = 0;
}

void MemoryButtonRightClick(ProjectSession& s, int index) {
    if (!ValidMemory(index)) return;
    ProjectRecords& r = s.records;
    r.MemoriaCorrente = index;
    s.mdiMainForm.ShowDialog(ChildWindow::MemoryLabel);
    if (r.MemorieUsate.at(static_cast<std::size_t>(index)) == 0) Button(s, index).BackColor = kGraphWindowBackColor;
    Button(s, index).ToolTip = r.MemorieEtichette.at(static_cast<std::size_t>(index));
}

MemoryLabelTexts MemoryLabelCaptions(const ProjectSession& s) {
    return {s.LanguageString(kNameString) + ":", s.LanguageString(kOkString), s.LanguageString(kDeleteString)};
}

std::string MemoryLabelText(const ProjectSession& s) {
    const int m = s.records.MemoriaCorrente;
    return ValidMemory(m) ? s.records.MemorieEtichette.at(static_cast<std::size_t>(m)) : std::string();
}

void MemoryLabelOk(ProjectSession& s, const std::string& text) {
    const int m = s.records.MemoriaCorrente;
    if (ValidMemory(m)) s.records.MemorieEtichette.at(static_cast<std::size_t>(m)) = text;
}

void MemoryLabelDelete(ProjectSession& s) { CancellaMemoria(s.records, s.records.MemoriaCorrente); }

}  // namespace zeph
