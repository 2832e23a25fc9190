/*
 * Builds a strip in the frame colour with a bold white label carrying the given object name,
 * returned through the reference; the caller sizes and places both.
 */
#include "driver-editor/widgets/heading_strip.h"

#include <QFont>

#include "driver-editor/widgets/kelvra_main_form_look.h"

namespace zeph {

QWidget* HeadingStrip(QWidget* parent, QLabel*& label, const char* name) {
    auto* bar = new QWidget(parent);
    kelvra_look::SetBack(bar, kelvra_look::kFrame);
    label = new QLabel(bar);
    label->setObjectName(name);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    label->setStyleSheet("color: white");
    return bar;
}

}  // namespace zeph
