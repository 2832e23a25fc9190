#pragma once
// The plain state of the controls that window logic objects hold: text
// boxes, lists, check boxes, option buttons, images and menu items. A widget
// mirrors this state with its signals blocked; models and other windows read
// and write it directly, so the same code runs in a test and on screen.
//
// A list, check box or option runs its change handler only when its value
// really changes, whoever sets it. Clearing or filling a list selects nothing.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zeph {

// Window colours in the blue-green-red order of the layouts.
inline constexpr std::int32_t kColorBlack = 0x000000;
inline constexpr std::int32_t kColorWhite = 0xFFFFFF;
inline constexpr std::int32_t kColorRed = 0x0000FF;

struct TextBoxState {
    std::string Text;
    // The number a window last wrote into the box (numbers.h: WriteNumber)
    // and the text it wrote for it.
    bool Written = false;
    float WrittenNumber = 0;
    std::string WrittenText;
    std::int32_t ForeColor = kColorBlack;
    std::int32_t BackColor = kColorWhite;
    bool Visible = true;
    bool Enabled = true;
    bool Bold = false;
};

// Paints a box as valid (white background, black text) or invalid (red
// background, white text). A hidden box is left as it is. Returns true when
// an invalid box should take the focus (it is visible and enabled); the
// window that owns the box moves its focus.
inline bool EvidenziaCampo(TextBoxState& box, bool invalid) {
    if (!box.Visible) return false;
    if (!invalid) {
        box.BackColor = kColorWhite;
        box.ForeColor = kColorBlack;
        return false;
    }
    box.BackColor = kColorRed;
    box.ForeColor = kColorWhite;
    return box.Enabled;
}

class ComboBoxState {
public:
    // Runs after ListIndex has changed to a new value.
    std::function<void()> Click;
    bool Enabled = true;
    bool Visible = true;

    int ListIndex() const { return listIndex_; }
    int ListCount() const { return static_cast<int>(items_.size()); }
    const std::string& List(int index) const { return items_.at(static_cast<std::size_t>(index)); }
    const std::vector<std::string>& Items() const { return items_; }

    // Selects entry `index` (-1: nothing) and runs Click when the selection
    // changed. An index outside the list changes nothing and returns false.
    bool SetListIndex(int index) {
        if (index < -1 || index >= ListCount()) return false;
        if (index == listIndex_) return true;
        listIndex_ = index;
        if (Click) Click();
        return true;
    }
    // Empties the list; nothing is selected afterwards and Click does not run.
    void Clear() {
        items_.clear();
        listIndex_ = -1;
    }
    void AddItem(std::string text) { items_.push_back(std::move(text)); }

private:
    std::vector<std::string> items_;
    int listIndex_ = -1;
};

class CheckBoxState {
public:
    // Runs after Value has changed to a new value.
    std::function<void()> Click;
    bool Enabled = true;
    bool Visible = true;

    // 0 clear, 1 ticked.
    int Value() const { return value_; }
    bool Ticked() const { return value_ > 0; }
    void SetValue(int value) {
        if (value == value_) return;
        value_ = value;
        if (Click) Click();
    }
    void SetTicked(bool ticked) { SetValue(ticked ? 1 : 0); }

private:
    int value_ = 0;
};

// One option button of a group. Setting it True clears the others of its
// group (the owner does that); Click runs when it turns True.
class OptionState {
public:
    std::function<void()> Click;
    bool Enabled = true;
    bool Visible = true;

    bool Value() const { return value_; }
    void SetValue(bool value) {
        if (value == value_) return;
        value_ = value;
        if (value_ && Click) Click();
    }

private:
    bool value_ = false;
};

// An image control: the name of the picture it shows and its state.
struct ImageState {
    std::string Picture;
    bool Enabled = true;
    bool Visible = true;
};

struct MenuItemState {
    bool Enabled = true;
    bool Checked = false;
    bool Visible = true;
};

struct LabelState {
    std::string Caption;
    bool Visible = true;
    bool Enabled = true;
};

}  // namespace zeph
