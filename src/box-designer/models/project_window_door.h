#pragma once
// What a model may do to the windows, and no more: read and write the
// project window's numbered value boxes, mark a box, choose an alignment
// entry and read the two options the models follow (the absorbent of
// chamber 1, the graph window's curve clearing). What they give the other
// windows (the filter windows, the configured driver, the project menus)
// goes into their solution (ModelSession::ForTheWindows). The models see
// the project window only through this door; the procedures' session
// implements it over the windows' logic objects.
#include "common/variant.h"
#include "box-designer/models/box_solution.h"

namespace zeph {

class ProjectWindowDoor {
public:
    // The project window's value boxes, numbered 0..19.
    static constexpr int kFieldCount = BoxSolution::kFieldCount;

    virtual ~ProjectWindowDoor() = default;

    // ---- The project window's value boxes --------------------------------
    // The number box i shows (the value written there while its text is
    // unchanged, else the text read as a number).
    virtual float Value(int field) const = 0;
    // The value box i gives the record when it is committed: `stored`
    // itself while the box shows the text written for it, else its number.
    virtual Variant Entered(int field, const Variant& stored) = 0;
    // Shows a result: the value with the given decimals.
    virtual void SetValue(int field, const Variant& value, int decimals) = 0;
    void SetValue(int field, const Variant& value) { SetValue(field, value, 2); }
    // Empties box i.
    virtual void ClearText(int field) = 0;
    // Marks box i as invalid (red) or valid.
    virtual void EvidenziaCampo(int field, bool invalid) = 0;
    virtual BoxColours Colours(int field) const = 0;
    virtual void SetColours(int field, BoxColours colours) = 0;
    // Whether box i is an input of the panel (bold), not a result.
    virtual bool IsInput(int field) const = 0;
    // The box whose edit the user is committing (-1 none).
    virtual int EditedByUser() const = 0;
    // Moves the focus to box i when the window is shown.
    virtual void FocusWhenShown(int field) = 0;
    // A value typed in a value box waits to be taken, and no edit refused it
    // yet (a refused one left in its box is not read for another driver).
    virtual bool TypingPending() const = 0;

    // ---- The project window's lists -------------------------------------
    // The alignment list's entry (0 "---"); choosing runs the list's handler
    // when the entry changes.
    virtual int AlignmentEntry() const = 0;
    virtual void ChooseAlignmentEntry(int entry) = 0;
    // True when the absorbent list of chamber 1 shows "filled".
    virtual bool Chamber1Filled() const = 0;

    // ---- The graph window ------------------------------------------------
    // The graph window's auto-refresh box is ticked: the kept curves are
    // cleared at each recompute.
    virtual bool ClearsKeptCurves() const = 0;
};

}  // namespace zeph
