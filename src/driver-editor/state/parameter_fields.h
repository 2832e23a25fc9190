#pragma once
// The input boxes of the driver editor as the calculator, the checks and the
// panel binding see them: texts, enabled states, the type list and the coil
// list. The editor window implements this; the boxes are the working copy of
// the driver, so every routine here reads and writes their texts.
#include <map>
#include <string>

namespace zeph {

// Box txtValue(i) is field i and holds driver parameter i (0..50). These
// boxes have no parameter index of their own:
inline constexpr int kFieldFle = 1001;            // txtFle: FLe in Hz (the driver holds kHz)
inline constexpr int kFieldZ12 = 1002;            // txtZ12
inline constexpr int kFieldOffAxisAngle = 1003;   // txtAngoloFuoriAsse of the curve view

// Indexes of the type list: woofer 0, midrange 1, tweeter 2; kNoSelection
// when nothing is selected.
inline constexpr int kNoSelection = -1;
inline constexpr int kTypeWoofer = 0;

// What the coil list holds after it is rebuilt from the driver's coil flag:
// the three items (single coil, two coils parallel, two coils series), the
// single-coil item alone, or the two-coil item alone. Item 0 is selected.
enum class CoilList { ThreeItems, SingleCoilOnly, TwoCoilsOnly };

class ParameterFields {
public:
    virtual ~ParameterFields() = default;

    // Whether the editor has this box (txtValue indexes without a box: none).
    virtual bool HasField(int field) const = 0;
    // The box text; "" for a box that does not exist.
    virtual std::string Text(int field) const = 0;
    // Writing a box that does not exist does nothing.
    virtual void SetText(int field, const std::string& text) = 0;
    virtual bool IsEnabled(int field) const = 0;
    virtual void SetEnabled(int field, bool enabled) = 0;

    // The type list. SetTypeIndex only moves the selection: the type rule
    // (ApplyTypeRule) is run by whoever changes the type, never by this call.
    virtual int TypeIndex() const = 0;
    virtual void SetTypeIndex(int index) = 0;
    virtual void SetTypeListEnabled(bool enabled) = 0;

    // The coil list: rebuilt with item 0 selected, selection, enabled state.
    virtual int CoilIndex() const = 0;
    virtual void FillCoilList(CoilList items) = 0;
    virtual void SetCoilIndex(int index) = 0;
    virtual void SetCoilListEnabled(bool enabled) = 0;

    // Whether the specs panel (type, coils, name ...) is open.
    virtual bool SpecsPanelEnabled() const = 0;
};

// Plain in-memory boxes: every field exists, is enabled and empty until set.
// The editor window's logic state can hold one; tests use it directly.
class FieldTexts : public ParameterFields {
public:
    bool HasField(int) const override { return true; }
    std::string Text(int field) const override;
    void SetText(int field, const std::string& text) override;
    bool IsEnabled(int field) const override;
    void SetEnabled(int field, bool enabled) override;
    int TypeIndex() const override { return typeIndex_; }
    void SetTypeIndex(int index) override { typeIndex_ = index; }
    void SetTypeListEnabled(bool enabled) override { typeListEnabled_ = enabled; }
    int CoilIndex() const override { return coilIndex_; }
    void FillCoilList(CoilList items) override;
    void SetCoilIndex(int index) override { coilIndex_ = index; }
    void SetCoilListEnabled(bool enabled) override { coilListEnabled_ = enabled; }
    bool SpecsPanelEnabled() const override { return specsEnabled_; }

    void SetSpecsPanelEnabled(bool enabled) { specsEnabled_ = enabled; }
    bool TypeListEnabled() const { return typeListEnabled_; }
    bool CoilListEnabled() const { return coilListEnabled_; }
    CoilList CoilItems() const { return coilItems_; }
    int CoilListFills() const { return coilListFills_; }

private:
    std::map<int, std::string> texts_;
    std::map<int, bool> disabled_;
    int typeIndex_ = kNoSelection;
    int coilIndex_ = kNoSelection;
    bool typeListEnabled_ = true;
    bool coilListEnabled_ = true;
    bool specsEnabled_ = false;
    CoilList coilItems_ = CoilList::SingleCoilOnly;
    int coilListFills_ = 0;
};

// The number in a box (ParseNumber: "," or ".", 0 for an empty box).
float ReadField(const ParameterFields& fields, int field);
// Writes a number into a box with a fixed count of decimals (FormatNumber).
void WriteField(ParameterFields& fields, int field, float value, int decimals);
// Writes a number with at least `decimals` decimals, and with as many more,
// up to four, as it takes to read back as the same number: a driver's 6.5 mm
// shows 6.5 in a box of whole millimetres, not 7, so that the box, read back
// into the driver, gives it the same value.
void WriteFieldWhole(ParameterFields& fields, int field, float value, int decimals);

}  // namespace zeph
