#pragma once
// The pictures of the input wizard, drawn by the program: the back and forward
// arrows (yellow when usable, grey when not) and the three lock pictures.
#include <QColor>
#include <QPixmap>

#include "driver-editor/state/wizard_view.h"

namespace zeph {

QPixmap ArrowPicture(bool forward, bool enabled, int size = 28);
QPixmap LockPicturePixmap(LockPicture picture, int size = 22);

}  // namespace zeph
