#pragma once
// The box models' view of the project window's value boxes (BoxFields) put
// over the boxes themselves: the window's own, or the copy an edit's
// candidate is solved on (SolveCandidate). A mark is the box painted red, a
// warning its figure written in red.
#include "box-designer/models/box_fields.h"
#include "box-designer/state/project_value_boxes.h"

namespace zeph {

class ValueBoxFields final : public BoxFields {
public:
    explicit ValueBoxFields(ProjectValueBoxes& boxes) : w_(boxes) {}
    ValueBoxFields(const ValueBoxFields&) = delete;
    ValueBoxFields& operator=(const ValueBoxFields&) = delete;

    float Value(int field) const override { return w_.Value(field); }
    Variant Entered(int field, const Variant& stored) override { return w_.Entered(field, stored); }
    void SetValue(int field, const Variant& value, int decimals) override { w_.SetValue(field, value, decimals); }
    void ClearValue(int field) override { w_.ClearText(field); }
    void EvidenziaCampo(int field, bool invalid) override { w_.EvidenziaCampo(field, invalid); }
    bool Marked(int field) const override;
    void ShowWarning(int field, bool warning) override;
    void ShowWarnings(const std::array<bool, kFieldCount>& warning) override { w_.ShowWarnings(warning); }
    void FocusWhenShown(int field) override { w_.FocusWhenShown(field); }
    bool IsInput(int field) const override { return w_.IsInput(field); }
    int EditedByUser() const override { return w_.EditedByUser; }
    bool Chamber1Filled() const override { return w_.Chamber1Filled(); }
    bool TypedSinceRefusal() const override { return w_.TypedSinceRefusal(); }
    int AlignmentEntry() const override { return w_.cmbAllineamento.ListIndex(); }
    void ChooseAlignmentEntry(int entry) override { w_.cmbAllineamento.SetListIndex(entry); }
    Looks KeepLooks() const override;
    void PutBackLooks(const Looks& looks) override;

private:
    ProjectValueBoxes& w_;
};

}  // namespace zeph
