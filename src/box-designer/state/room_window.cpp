/*
 * Keeps the room window's state in step with the project record. Show loads the window once per
 * load: it clears the switch box without running its handler, turns the OK image blue and fills
 * the eight boxes from their record slots. Unload releases the window through the main window's
 * host. Waiting, Accepts and FirstRefusedInRecord check only the typed boxes and pass over boxes 3
 * and 4. The size labels come from the language strings, and the position labels are fixed by
 * axis.
 */
#include "box-designer/state/room_window.h"

#include <utility>

#include "common/numbers.h"
#include "data/project_record.h"
#include "data/project_value_limits.h"
#include "box-designer/state/graph_window.h"
#include "box-designer/state/main_window.h"

namespace zeph {

namespace {
// The language strings of the labels of boxes 0 to 4, in box order.
constexpr int kFirstSizeLabelString = 477;
}  // namespace

RoomWindow::RoomWindow() {
    // Boxes 3 and 4 are results; the others are typed into.
    for (int i = 0; i < kFieldCount; ++i) txtValue[static_cast<std::size_t>(i)].Bold = Editable(i);
}

void RoomWindow::Show(const Progetto& project, GraphWindow&, MainWindow& main) {
    if (!Loaded) {
        Loaded = true;
        LayoutOrder = 20;
        RememberedBox = 0;
        // The box starts clear at every load; clearing it is no user's click.
        std::function<void()> click = std::move(chkEnabled.Click);
        chkEnabled.SetValue(0);
        chkEnabled.Click = std::move(click);
        imgOk.Picture = imgOkBlue.Picture;
        VisualizzaValori(project);
    }
    Visible = true;
    main.ShowWindow(ChildWindow::Room);
}

bool RoomWindow::Waiting() const {
    for (int i = 0; i < kFieldCount; ++i)
        if (Editable(i) && ShowsTextNotTaken(txtValue[static_cast<std::size_t>(i)])) return true;
    return false;
}

void RoomWindow::Unload(GraphWindow&, MainWindow& main) {
    // Unloading a window that is not loaded returns at once, so the host is asked only once.
    if (!Loaded) return;
    Loaded = false;
    Visible = false;
    main.UnloadWindow(ChildWindow::Room);
}

void RoomWindow::InizializzaCaptions(const LanguageText& text) {
    frame.lblCaption.Caption = text(275);
    frame.lblAggiorna.Caption = text(201);
    frame.imgCloseToolTip = text(133);
    lblCaptionAmbiente.Caption = text(275);
    lblCaptionPosizione.Caption = text(16);
    // Width, height, depth, volume and surface; the axes need no words.
    for (int i = 0; i < 5; ++i) LblSigla[static_cast<std::size_t>(i)].Caption = text(kFirstSizeLabelString + i);
    const char* const axes[] = {"X (cm):", "Y (cm):", "Z (cm):"};
    for (int i = 5; i < kFieldCount; ++i) LblSigla[static_cast<std::size_t>(i)].Caption = axes[i - 5];
}

bool RoomWindow::Accepts(int box, float value) {
    // A result box takes any value. A typed box is checked against its record slot: box 5, for
    // example, goes through slot 153.
    return !Editable(box) || TypedProjectValueTaken(kFieldSlots.at(static_cast<std::size_t>(box)), value);
}

int RoomWindow::FirstRefusedInRecord(const Progetto& project) {
    for (int i = 0; i < kFieldCount; ++i) {
        const Variant& value = project.Valori[static_cast<std::size_t>(kFieldSlots[static_cast<std::size_t>(i)])];
        // The first refused box ends the scan, so the lowest index is the one reported.
        if (!Accepts(i, value.toSingle())) return i;
    }
    return -1;
}

void RoomWindow::VisualizzaValori(const Progetto& project) {
    for (int i = 0; i < kFieldCount; ++i) {
        const Variant& value = project.Valori[static_cast<std::size_t>(kFieldSlots[static_cast<std::size_t>(i)])];
        WriteNumber(txtValue[static_cast<std::size_t>(i)], value, 2);
    }
}

}  // namespace zeph
