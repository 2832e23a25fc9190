#pragma once
// What a model may do to the windows, and no more: read and write the
// project window's numbered value boxes, mark a box, choose an alignment
// entry, read the two options the models follow (the absorbent of chamber 1,
// the graph window's curve clearing), show the configured driver and open or
// close the filter windows that an alignment brings or a band-pass box
// rules out. The models see the windows only through this door; the
// procedures' session implements it over the windows' logic objects, and a
// test may put its own in.
#include "common/variant.h"
#include "box-designer/models/box_solution.h"

namespace zeph {

class clsLoudspeaker;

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

    // ---- Other windows ---------------------------------------------------
    // The project menus follow the record's open mark (AbilitaMenuProgetto).
    virtual void EnableProjectMenus() = 0;
    // The graph window's auto-refresh box is ticked: the kept curves are
    // cleared at each recompute.
    virtual bool ClearsKeptCurves() const = 0;
    // The configuration window shows the project's driver, `configured` and
    // the added Ra and Ma.
    virtual void ShowConfiguration(const clsLoudspeaker& configured) = 0;
    // The assisting high-pass an alignment comes with (SetAlignmentFilter).
    virtual void SetAlignmentFilter(bool withFilter, float ft, float qt) = 0;
    // Switches the active filter off and closes its window (ChiudiFiltroAttivo).
    virtual void CloseActiveFilter() = 0;
    // The active filter's check boxes unticked and its OK image greyed, the
    // flag being already clear, then its window closed.
    virtual void SwitchOffActiveFilter() = 0;
    // Switches the passive filter off and closes its window (ChiudiFiltroPassivo).
    virtual void ClosePassiveFilter() = 0;
};

}  // namespace zeph
