#include "box-designer/procedures/tool_window_edit.h"

#include <cstddef>
#include <initializer_list>

#include "common/control_state.h"
#include "common/numbers.h"
#include "common/program_context.h"
#include "common/text_case.h"
#include "common/variant.h"
#include "data/project_record.h"
#include "data/project_value_limits.h"
#include "box-designer/models/active_filter.h"
#include "box-designer/models/passive_filter.h"
#include "box-designer/models/room_gain.h"
#include "box-designer/procedures/active_filter_switch.h"
#include "box-designer/procedures/project_session.h"

namespace zeph {

namespace {

// What the three windows' edits share, over the window's logic object.
template <typename Window, Window ProjectSession::*kWindow>
class EditOf : public ToolWindowEdit {
public:
    ToolWindowFrame& Frame(ProjectSession& s) const override { return Of(s).frame; }
    bool Loaded(const ProjectSession& s) const override { return Of(s).Loaded; }
    bool Waiting(const ProjectSession& s) const override { return Of(s).Loaded && Of(s).Waiting(); }

protected:
    static Window& Of(ProjectSession& s) { return s.*kWindow; }
    static const Window& Of(const ProjectSession& s) { return s.*kWindow; }
    const ImageState& OkImage(const ProjectSession& s) const override { return Of(s).imgOk; }
    ImageState& OkImage(ProjectSession& s) const override { return Of(s).imgOk; }

    // Box i's number into slot slots[i].
    void StoreBoxes(ProjectSession& s, const int* slots) const {
        for (int box = 0; box < BoxCount(); ++box)
            s.Slot(slots[static_cast<std::size_t>(box)]) = Variant(BoxNumber(Box(s, box)));
    }
};

// The two filter windows: two boxes, each a value of the project's.
template <typename Window, Window ProjectSession::*kWindow, int kFirstSlot, int kSecondSlot>
class FilterEditOf : public EditOf<Window, kWindow> {
public:
    int BoxCount() const override { return 2; }
    TextBoxState& Box(ProjectSession& s, int box) const override { return this->Of(s).Box(box); }
    std::string BoxLabel(const ProjectSession&, int box) const override {
        return Window::kBoxLabels[static_cast<std::size_t>(box)];
    }
    int BoxSlot(int box) const override { return kSlots[static_cast<std::size_t>(box)]; }
    bool InRange(int box, float value) const override { return TypedProjectValueTaken(BoxSlot(box), value); }
    void Store(ProjectSession& s) const override { this->StoreBoxes(s, kSlots); }

protected:
    // The boxes keep the numbers typed as the values in force. A box
    // emptied stands for 0 and shows it, as the window writes a stored 0
    // and as the project reopens.
    void ShowValuesTaken(ProjectSession& s) const override {
        for (int box = 0; box < BoxCount(); ++box) {
            TextBoxState& text = Box(s, box);
            const float number = BoxNumber(text);
            if (TrimBlanks(text.Text).empty()) WriteEnteredNumber(text, Variant(number), Window::kDecimals);
            else TakeTypedNumber(text, number);
        }
    }

private:
    static constexpr int kSlots[2] = {kFirstSlot, kSecondSlot};
};

class PassiveFilterEdit final
    : public FilterEditOf<PassiveFilterWindow, &ProjectSession::frmFiltroPassivo, slot::C, slot::L> {
public:
    EditStart Start() const override { return EditStart::PassiveFilter; }
    void Compute(ProjectSession& s) const override { CalcolaCurveFiltroPassivo(s); }
};

class ActiveFilterEdit final
    : public FilterEditOf<ActiveFilterWindow, &ProjectSession::frmFiltroAttivo, slot::Ft, slot::Qt> {
public:
    EditStart Start() const override { return EditStart::ActiveFilter; }
    bool ShowsProposal(const ProjectSession& s) const override { return Of(s).ShowsProposal; }
    void SetShowsProposal(ProjectSession& s, bool shows) const override { Of(s).ShowsProposal = shows; }
    void Store(ProjectSession& s) const override {
        FilterEditOf::Store(s);
        // The filter shown is the one taken, inverted or not as its box shows.
        s.Slot(slot::FiltroAttivoInvertito) = Variant(Of(s).chkInvert.Ticked());
    }
    void Compute(ProjectSession& s) const override {
        CalcolaFiltroAttivo(s);
        ActiveFilterChangedInBox(s);
    }

private:
    void ShowValuesTaken(ProjectSession& s) const override {
        FilterEditOf::ShowValuesTaken(s);
        Of(s).ShowsProposal = false;
    }
    // A proposal typed over is no value in force (its boxes were never
    // written as one, so they still wait): the window shows the project's
    // filter again, or its proposal, as when it opens.
    void AfterDrop(ProjectSession& s) const override {
        if (!Waiting(s)) return;
        Of(s).ShowValues(s.P());
        for (int box = 0; box < BoxCount(); ++box) EvidenziaCampo(Box(s, box), false);
        ProposeActiveFilter(s);
    }
};

class RoomEdit final : public EditOf<RoomWindow, &ProjectSession::frmAmbiente> {
public:
    EditStart Start() const override { return EditStart::Room; }
    int BoxCount() const override { return RoomWindow::kFieldCount; }
    TextBoxState& Box(ProjectSession& s, int box) const override {
        return Of(s).txtValue.at(static_cast<std::size_t>(box));
    }
    std::string BoxLabel(const ProjectSession& s, int box) const override {
        return Of(s).LblSigla.at(static_cast<std::size_t>(box)).Caption;
    }
    int BoxSlot(int box) const override { return RoomWindow::kFieldSlots.at(static_cast<std::size_t>(box)); }
    bool InRange(int box, float value) const override { return RoomWindow::Accepts(box, value); }
    void Store(ProjectSession& s) const override { StoreBoxes(s, RoomWindow::kFieldSlots.data()); }
    void Compute(ProjectSession& s) const override {
        CalcolaAmbiente(s);
        RoomChangedInBox(s);
    }

private:
    // The room's boxes show its values as the window writes them, the
    // volume and surface worked out again.
    void ShowValuesTaken(ProjectSession& s) const override {
        ScopedFlag<bool> busy(s.AggiornamentoInCorso, true);
        Of(s).VisualizzaValori(s.P());
    }
};

const PassiveFilterEdit kPassiveFilterEdit;
const ActiveFilterEdit kActiveFilterEdit;
const RoomEdit kRoomEdit;

}  // namespace

std::string ToolWindowEdit::OkPicture(const ProjectSession& s) const {
    return ShowsPending(s) ? kPictureOkRed : OkImage(s).Picture;
}

void ToolWindowEdit::ShowTaken(ProjectSession& s) const {
    for (int box = 0; box < BoxCount(); ++box) EvidenziaCampo(Box(s, box), false);
    OkImage(s).Picture = kPictureOkBlue;
    ShowValuesTaken(s);
}

void ToolWindowEdit::Drop(ProjectSession& s) const {
    if (!Waiting(s)) return;
    for (int box = 0; box < BoxCount(); ++box) DropTextNotTaken(Box(s, box));
    Frame(s).RefusedBox = -1;
    AfterDrop(s);
}

const std::array<const ToolWindowEdit*, 3>& ToolWindowEdits() {
    static constexpr std::array<const ToolWindowEdit*, 3> edits = {&kPassiveFilterEdit, &kActiveFilterEdit,
                                                                   &kRoomEdit};
    return edits;
}

const ToolWindowEdit& ToolEdit(ToolWindow window) { return *ToolWindowEdits().at(static_cast<std::size_t>(window)); }

void DropTextNotTaken(TextBoxState& box) {
    if (!ShowsTextNotTaken(box)) return;
    box.Text = box.WrittenText;
    EvidenziaCampo(box, false);
}

}  // namespace zeph
