#pragma once
// The dark heading strip across the top of the driver program's panels and
// curve views.
#include <QLabel>
#include <QWidget>

namespace zeph {

// A strip in the frame colour over `parent` with a bold white label named
// `name`; the caller sizes the strip and places the label.
QWidget* HeadingStrip(QWidget* parent, QLabel*& label, const char* name);

}  // namespace zeph
