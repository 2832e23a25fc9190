/*
 * Gives a text box the window state's colours through its palette: the background as its Base role
 * and the letters as its Text role.
 */
#include "platform/bgr_colour.h"

#include <QPalette>
#include <QWidget>

namespace zeph {

void ShowTextBoxColours(QWidget* box, std::int32_t backBgr, std::int32_t foreBgr) {
    QPalette p = box->palette();
    const QColor back = FromBgr(backBgr), fore = FromBgr(foreBgr);
    if (p.color(QPalette::Base) != back || p.color(QPalette::Text) != fore) {
        p.setColor(QPalette::Base, back);
        p.setColor(QPalette::Text, fore);
        box->setPalette(p);
    }
}

}  // namespace zeph
