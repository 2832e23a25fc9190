#pragma once
// What each of the three tool windows (the passive filter, the active filter
// and the room) does in an edit of the project (CommitEdit,
// edit_transaction.h): whether it waits, what its boxes take, how its values
// are stored, computed and shown once taken, and how its waiting texts are
// dropped. The edit asks every window through this one interface and names
// none of them; each window has one implementation.
#include <array>
#include <string>

#include "box-designer/procedures/edit_start.h"
#include "box-designer/state/tool_window_entry.h"

namespace zeph {

struct ImageState;
struct ProjectSession;
struct TextBoxState;
struct ToolWindowFrame;

class ToolWindowEdit {
public:
    virtual ~ToolWindowEdit() = default;

    // The edit the window's own commit starts.
    virtual EditStart Start() const = 0;

    // ---- The boxes ----
    // How many value boxes the window has: the filters 2 (C, L / Ft, Qt),
    // the room 8 (its sizes, volume, surface and the driver's position).
    virtual int BoxCount() const = 0;
    virtual TextBoxState& Box(ProjectSession& s, int box) const = 0;
    // A box's label as the window shows it.
    virtual std::string BoxLabel(const ProjectSession& s, int box) const = 0;
    // The project slot box `box` holds.
    virtual int BoxSlot(int box) const = 0;
    // What the window holds besides its values: title, switch, marks.
    virtual ToolWindowFrame& Frame(ProjectSession& s) const = 0;
    // Whether box `box` holds a value the window takes:
    //   passive filter: 0 <= C < 10000 µF, 0 <= L < 200 mH;
    //   active filter:  0 < Ft < 3000 Hz, 0.1 < Qt < 20;
    //   room:           sizes above 0 m, positions from 0 cm.
    virtual bool InRange(int box, float value) const = 0;

    // ---- What waits ----
    virtual bool Loaded(const ProjectSession& s) const = 0;
    // Whether the window is loaded and a box of it waits (a proposal not
    // typed over does not wait).
    virtual bool Waiting(const ProjectSession& s) const = 0;
    // The boxes show a proposal of the window's own that the user has not
    // typed over (the active filter's; the others make none): pending, and
    // no value of the project.
    virtual bool ShowsProposal(const ProjectSession&) const { return false; }
    virtual void SetShowsProposal(ProjectSession&, bool) const {}
    // Whether the window's OK image shows something pending: a box waits,
    // or a proposal shows.
    bool ShowsPending(const ProjectSession& s) const { return Waiting(s) || ShowsProposal(s); }
    // The picture the window's OK image shows: red while something is
    // pending, else its own look (blue, or greyed while its effect is off).
    std::string OkPicture(const ProjectSession& s) const;

    // ---- The commit ----
    // The boxes' values into the candidate (the active filter's inversion as
    // its box shows it).
    virtual void Store(ProjectSession& s) const = 0;
    // Once committed: the window's curves from its stored values, and the
    // box's figures that follow them.
    virtual void Compute(ProjectSession& s) const = 0;
    // Once committed: the boxes show the values in force, unmarked, and the
    // OK image is blue.
    void ShowTaken(ProjectSession& s) const;
    // The waiting texts are taken back: each box shows the value in force
    // again, unmarked, and no box is refused; an active filter's proposal
    // typed over shows as the window opens. Nothing is stored.
    void Drop(ProjectSession& s) const;

protected:
    virtual const ImageState& OkImage(const ProjectSession& s) const = 0;
    virtual ImageState& OkImage(ProjectSession& s) const = 0;
    // ShowTaken's own part, after the boxes were unmarked.
    virtual void ShowValuesTaken(ProjectSession& s) const = 0;
    // Drop's own part, after the boxes' typed texts went.
    virtual void AfterDrop(ProjectSession&) const {}
};

// The three windows' edits, each at its ToolWindow's place (passive filter,
// active filter, room): the order an edit takes them in.
const std::array<const ToolWindowEdit*, 3>& ToolWindowEdits();
const ToolWindowEdit& ToolEdit(ToolWindow window);

// A box that shows a text not taken shows the text last written into it
// again, unmarked.
void DropTextNotTaken(TextBoxState& box);

}  // namespace zeph
