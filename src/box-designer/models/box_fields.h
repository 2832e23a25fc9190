#pragma once
// What the box models share about the project window's value boxes.
#include <array>
#include <cstdint>

#include "common/numbers.h"
#include "common/variant.h"

namespace zeph {

// The project window's value boxes as the box models read and write them:
// numbers, marks and the focus, no text and no colour. The models reach them
// through their session (ModelSession::Fields); the procedures put them over
// the window's boxes, or over the copy an edit's candidate is solved on
// (box-designer/procedures/value_box_fields.h), so that a model knows no
// window. The twenty boxes are numbered 0..19 by panel row.
class BoxFields {
public:
    static constexpr int kFieldCount = 20;

    // The number box i shows: the value written into it at full precision
    // while it still shows that value's text, else the number of its text.
    virtual float Value(int field) const = 0;
    // The value box i gives the record when it is taken: `stored` itself,
    // kind and precision kept, while the box shows the value written from
    // it; else the number Value reads. The box then stands for that value.
    virtual Variant Entered(int field, const Variant& stored) = 0;
    // Shows a value with the given decimals (a null value as 0).
    virtual void SetValue(int field, const Variant& value, int decimals = 2) = 0;
    // Empties box i: it stands for no value.
    virtual void ClearValue(int field) = 0;
    // Marks box i invalid, or takes its mark away; an invalid box takes the
    // focus when it is the box the user is committing (EditedByUser). A
    // hidden box keeps its look.
    virtual void EvidenziaCampo(int field, bool invalid) = 0;
    // Whether box i is marked invalid.
    virtual bool Marked(int field) const = 0;
    // Box i, unless it is marked, shows its figure as a warning (red) or as
    // usual; so does every box, by `warning`.
    virtual void ShowWarning(int field, bool warning) = 0;
    virtual void ShowWarnings(const std::array<bool, kFieldCount>& warning) = 0;
    // Box i takes the focus when the window is shown.
    virtual void FocusWhenShown(int field) = 0;
    // Whether box i is an input of its panel, not a result.
    virtual bool IsInput(int field) const = 0;
    // The box whose value the user is committing; -1 none.
    virtual int EditedByUser() const = 0;
    // Whether chamber 1 is chosen filled with absorbent.
    virtual bool Chamber1Filled() const = 0;
    // Whether a box waits with a value typed since the last refusal.
    virtual bool TypedSinceRefusal() const = 0;
    // The entry the alignment list shows, and another one chosen (the list
    // keeps its entry for one it does not hold).
    virtual int AlignmentEntry() const = 0;
    virtual void ChooseAlignmentEntry(int entry) = 0;

    // How every box looks (its mark and warning), to be put back as it was
    // by a solve that is refused: what it holds is the window's own.
    struct Looks {
        std::array<std::uint64_t, kFieldCount> look{};
    };
    virtual Looks KeepLooks() const = 0;
    virtual void PutBackLooks(const Looks& looks) = 0;

protected:
    BoxFields() = default;
    BoxFields(const BoxFields&) = default;
    BoxFields& operator=(const BoxFields&) = default;
    ~BoxFields() = default;
};

// A stored value as a value box shows it (two decimals), read back. A value
// typed as it was shown therefore compares equal to the stored one, so that
// retyping it does not reset the chosen alignment.
inline float ShownValue(const Variant& stored) {
    return ParseNumber(FormatNumber(stored.isNull() ? Variant(0) : stored, 2, '.'));
}

// True when a value read from a box is neither the stored value as the box
// shows it (retyped as shown) nor the stored value itself (a box left as it
// was shown reads the stored value at its full precision). The stored value
// itself is asked first: it answers for every box left as it was, without
// forming the text.
inline bool DiffersFromStored(const Variant& stored, float read) {
    return (stored.isNull() ? 0.0f : FormattedNumber(stored)) != read && ShownValue(stored) != read;
}

}  // namespace zeph
