#pragma once
// What the input wizard of the driver editor shows besides the box texts:
// which panels are open (an open panel is drawn in the menu bar's colour, a
// closed one white), the arrows and the three buttons, the tabs, the two lock
// images, the red marks and the focus. The wizard keeps the looks as plain
// state and hands them to the view after every change; the view implements the
// boxes (ParameterFields), the marks and the focus.
#include <array>
#include <map>
#include <set>

#include "driver-editor/state/parameter_fields.h"

namespace zeph {

// The panels of the input panel, picTabPanel(0..2) and the panels on them.
enum class EditorPanel {
    TabSpecs,      // picTabPanel(0)
    Specifiche,    // picSpecifiche: type, coils, name, Zn, Dn ...
    TabParams,     // picTabPanel(1)
    Parametri,     // D, Xmx, Re, Fs and the Sd and Hb/Ht buttons
    Mms,           // Mms, Vas, Cms
    Qt,            // Qts, Qms, Qes, Bl, Spl
    Le,            // FLe, Le
    Risposta,      // Fa, Qa, Slope
    Misura,        // Zo, Z12, F1, F2, Ma, FMa
    TabCurves,     // picTabPanel(2), the imported curves
    Count,
};
inline constexpr int kPanelCount = static_cast<int>(EditorPanel::Count);

enum class LockPicture { Greyed, Locked, Unlocked };

struct PanelLook {
    bool enabled = false;
    bool highlighted = false;  // drawn in the menu bar's colour (else white)
    bool operator==(const PanelLook&) const = default;
};

struct LockLook {
    bool enabled = false;
    LockPicture picture = LockPicture::Greyed;
    bool operator==(const LockLook&) const = default;
};

// The looks of the input panel. An enabled arrow shows the yellow picture,
// an enabled button its highlight frame.
struct WizardLook {
    std::array<PanelLook, kPanelCount> panels{};
    bool inputButtonsHighlighted = false;  // cmdInputSd, cmdInputHbHt
    bool back = false, forward = false;
    bool calcola = false, ok = false, annulla = false;
    std::array<bool, 3> tabEnabled{true, false, true};
    int visibleTab = 0;
    // Counts the times the wizard opened visibleTab; a window with tabs of
    // its own opens the tab when the count moves, and otherwise leaves the
    // tab the user chose.
    int tabOpenings = 0;
    std::array<LockLook, 2> locks{};  // 0 over the Le panel, 1 over the response panel

    PanelLook& Panel(EditorPanel p) { return panels[static_cast<int>(p)]; }
    const PanelLook& Panel(EditorPanel p) const { return panels[static_cast<int>(p)]; }
    bool operator==(const WizardLook&) const = default;
};

// Box colours: normal (white, black text) or the error mark (red, white text).
enum class FieldMark { Normal = 0, Error = 2 };

class EditorView : public ParameterFields {
public:
    // Shows the looks; called after every change the wizard makes.
    virtual void ShowLook(const WizardLook& look) = 0;
    // EvidenziaCampo: changes only a box that is visible and enabled.
    virtual void SetMark(int field, FieldMark mark) = 0;
    virtual void SetFocus(int field) = 0;
    // The help pane is emptied.
    virtual void ClearHelp() {}
    // A box whose value the calculation derived is shown so (a text colour
    // of its own), one the user typed as usual.
    virtual void SetDerived(int field, bool derived) { (void)field, (void)derived; }
};

// In-memory view for tests and headless use: the boxes of FieldTexts, the
// last looks, the marks and the focus.
class EditorViewState : public FieldTexts, public EditorView {
public:
    bool HasField(int field) const override { return FieldTexts::HasField(field); }
    std::string Text(int field) const override { return FieldTexts::Text(field); }
    void SetText(int field, const std::string& text) override { FieldTexts::SetText(field, text); }
    bool IsEnabled(int field) const override { return FieldTexts::IsEnabled(field); }
    void SetEnabled(int field, bool enabled) override { FieldTexts::SetEnabled(field, enabled); }
    int TypeIndex() const override { return FieldTexts::TypeIndex(); }
    void SetTypeIndex(int index) override { FieldTexts::SetTypeIndex(index); }
    void SetTypeListEnabled(bool enabled) override { FieldTexts::SetTypeListEnabled(enabled); }
    int CoilIndex() const override { return FieldTexts::CoilIndex(); }
    void FillCoilList(CoilList items) override { FieldTexts::FillCoilList(items); }
    void SetCoilIndex(int index) override { FieldTexts::SetCoilIndex(index); }
    void SetCoilListEnabled(bool enabled) override { FieldTexts::SetCoilListEnabled(enabled); }
    bool SpecsPanelEnabled() const override { return look.Panel(EditorPanel::Specifiche).enabled; }

    void ShowLook(const WizardLook& l) override { look = l; }
    void SetMark(int field, FieldMark mark) override {
        if (IsEnabled(field)) marks[field] = mark;
    }
    void SetFocus(int field) override { focus = field; }
    void ClearHelp() override { ++helpCleared; }
    void SetDerived(int field, bool shown) override {
        if (shown) derived.insert(field);
        else derived.erase(field);
    }

    FieldMark Mark(int field) const {
        auto it = marks.find(field);
        return it == marks.end() ? FieldMark::Normal : it->second;
    }

    WizardLook look;
    std::map<int, FieldMark> marks;
    int focus = -1;
    int helpCleared = 0;
    std::set<int> derived;  // the boxes shown as derived
};

}  // namespace zeph
