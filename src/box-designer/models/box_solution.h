#pragma once
// What solving a candidate project gives back: what the project window's
// value boxes and lists are to show, the input the models refused (or
// none) with their own words, and what the other windows are to show (the
// filter windows an alignment brings or a band-pass box rules out, the
// configured driver, the project menus). The models fill it while they
// solve and open, close or show nothing themselves; the edit's commit
// applies it in one place (box-designer/procedures/box_solve.h), and a
// refusal applies only the mark of the input it names.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "common/control_state.h"
#include "common/held_messages.h"
#include "data/loudspeaker.h"

namespace zeph {

// Why the project window shows no results for the box.
enum class NoResults {
    // Its results are shown (or an error box has said why they are not).
    None,
    // A new project's box: it holds no values yet, so nothing is computed
    // (no results, no curves, no error about the empty box) until the user
    // enters a box value or picks an alignment. New Project sets it.
    WaitingForValues,
    // Its values could not be computed for its driver (a driver change or
    // an open refused them). Unlike a new project's box, it holds values of
    // its own, so the next driver change computes them again
    // (ComputeForChangedDriver), as a save and reopen with that driver would.
    RefusedForDriver,
};

// The input a solve refused: one of the project window's value boxes, the
// power or the lower limit of the drive level.
struct RefusedInput {
    enum class Kind { None, ValueBox, Power, LowerLimit };
    Kind kind = Kind::None;
    int field = -1;  // the value box (ValueBox)
    bool operator==(const RefusedInput&) const = default;
};

// What a solve does to a filter's window. The record already holds the
// filter's switch and values; the window and its boxes follow at the commit.
enum class FilterWindowChange : std::uint8_t {
    None,
    // Shown with the filter stored, switched in (an alignment's assisting
    // filter).
    Shown,
    // Closed, its switch off.
    Closed,
};

struct FilterWindows {
    FilterWindowChange active = FilterWindowChange::None;
    // Only closed: no solve switches the passive filter in.
    bool passiveClosed = false;
    bool operator==(const FilterWindows&) const = default;
};

struct CandidateSolution {
    // The project window's value boxes, numbered 0..19.
    static constexpr int kFieldCount = 20;

    // The boxes whose values the models took, and those they left marked
    // invalid. What the boxes show is the copy of the value boxes the models
    // wrote into (SolvedCandidate::shown).
    std::array<bool, kFieldCount> taken{};
    std::array<bool, kFieldCount> marked{};
    // The alignment entry to show, and whether the list's handler is held
    // off when it is chosen (it runs at the commit if not).
    std::optional<int> alignmentEntry;
    bool alignmentHandlerHeld = false;
    // The project menus follow the record's open mark.
    bool projectMenus = false;
    // The filter windows, as the solve left their switches.
    FilterWindows filterWindows;
    // The configured driver the configuration window is to show.
    // Held by pointer: a solution outside a candidate is made at each
    // computation, and a driver held in place would be zero-filled each time.
    std::shared_ptr<const clsLoudspeaker> configuration;

    // Whether the models refused the candidate, the input they refused (the
    // first one named) and what they said, in order.
    bool refused = false;
    RefusedInput refusedInput;
    std::vector<HeldMessage> words;

    // Names the input refused; the first one named stays.
    void Refuse(RefusedInput input) {
        if (refusedInput.kind == RefusedInput::Kind::None) refusedInput = input;
    }
};

}  // namespace zeph
