#pragma once
// One edit of the project, whatever starts it. A box of a window waits when
// it shows a text that is not the value in force (typed, pasted, deleted,
// stepped, or refused and left in it); each window's logic object says which
// of its boxes wait, and their OK images are drawn from that. An edit takes
// every waiting box of every window (the project window's value and
// drive-level boxes, the configuration window's Ra and Ma, the open tool
// windows) into the project at once: the ranges are checked first, then the
// values are stored, the project is solved once (configured driver, box
// model, filters, room) and the edit is committed as a whole, with one undo
// copy; or it is refused as
// a whole, with one message naming the box and its value (of several
// values, the first one the models refuse on its own), and everything
// stays as it was, the waiting texts still waiting and marked.
//
// Every path that commits comes here: Enter, the OK and Update images, the
// step buttons and the wheel, the arrangement and coil options, the
// absorbent lists and the empty/filled options, and every command (Save,
// Exit, Open, New Project, Print, a graph's picture copied or saved).
#include <functional>
#include <string>
#include <vector>

#include "common/held_messages.h"

#include "box-designer/procedures/edit_start.h"

namespace zeph {

struct ProjectSession;

// Whether any window holds a waiting box (the active filter's proposal not
// typed over is no waiting box: it stays a proposal).
bool AnythingWaiting(const ProjectSession& s);

// What waits in every window is taken back: each waiting box shows the
// value in force again, unmarked (an active filter's proposal typed over
// shows as the window opens); nothing is stored or computed.
void DropWaitingTexts(ProjectSession& s);

// The edit. A value out of its range is marked red and asked to take the
// focus; a message names it unless it is in the window that started the edit
// and `markOwnRangeRefusal` (the window's own Enter, which marks only).
// A value the models refuse is told by the model's own message when the
// project window started the edit, else by one message that names it and
// says the command stopped. True when committed, or when nothing waited and
// a command started it; false when refused. The project window's Return or
// OK that changes nothing (nothing waits, no refusal shows, no arrow step
// since the last commit) solves nothing and takes no undo copy.
bool CommitEdit(ProjectSession& s, EditStart start, bool markOwnRangeRefusal = false);

// The project in force becomes the undo copy, which Esc and the undo image
// restore, and the undo image is disabled: after every commit that changes
// the project, an alignment, a box type, a switch or an arrangement chosen
// included, so that taking back a later typing never takes back a design
// accepted before it.
void TakeUndoCopy(ProjectSession& s);
// A switch or choice of the user's made outside the value boxes (a filter or
// the room switched, another arrangement or coils, the sealed box's other
// column): `make` runs it, and when it changed slot `changed` the project it
// leaves in force takes the undo copy (TakeUndoCopy).
void MakeChange(ProjectSession& s, int changed, const std::function<void()>& make);

// "/c": whether the file the project is handed back into is also the
// project's own file, the one Save writes: what is written into it (a
// commit, the exit's hand-back) is then the project saved.
bool CommandLineFileIsOwn(const ProjectSession& s);

// The edited-field slot of the current box type takes `field` (the double
// reflex has none).
void StoreEditedField(ProjectSession& s, int field);
// The box type's edited field becomes the field its shown values were
// solved from, as a save would store it (a vented alignment waiting for its
// commit keeps waiting).
void KeepComputedFromField(ProjectSession& s);

// Held over a restore of the project window (Esc, the undo image): what the
// other windows hold waiting, and the active filter's proposal, stays in
// their boxes. A tool window's text refused and marked goes at once (it can
// never be taken): the window shows what is in force.
class OtherWindowsKeepTheirTexts {
public:
    explicit OtherWindowsKeepTheirTexts(ProjectSession& s);
    ~OtherWindowsKeepTheirTexts();
    OtherWindowsKeepTheirTexts(const OtherWindowsKeepTheirTexts&) = delete;
    OtherWindowsKeepTheirTexts& operator=(const OtherWindowsKeepTheirTexts&) = delete;

private:
    struct Kept;
    ProjectSession& s_;
    Kept* kept_;
};

}  // namespace zeph
