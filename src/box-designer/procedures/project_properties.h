#pragma once
// The box designer's side of the properties dialog: the project's name,
// designer, date and notes (slots 0, 3, 2 and 7). On OK the main window's
// project-name label and the print titles of both graphs follow the name.
#include "shared-windows/state/properties_dialog.h"

namespace zeph {

struct ProjectSession;

class ProjectProperties : public PropertiesOwner {
public:
    explicit ProjectProperties(ProjectSession& session) : s_(session) {}

    // Name; designer (settings item 13 when the project has none); date as a
    // short date (today when the project has none); the notes' plain text.
    void CaricaDati(PropertiesDialog& dialog) override;
    // A blank name is refused (the name box is marked); a date that is not a
    // date is refused with a message, the box marked and keeping its text;
    // otherwise the four slots are stored: the trimmed name and designer, the
    // date as a date value and the trimmed notes as rich text. A change of a
    // calculated project marks it modified.
    void SalvaDati(PropertiesDialog& dialog) override;

private:
    ProjectSession& s_;
};

}  // namespace zeph
