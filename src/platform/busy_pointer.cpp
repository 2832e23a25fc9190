/*
 * One count shared by every BusyPointer: the first one made sets the wait pointer, and the one
 * that brings the count back to zero restores it.
 */
#include "platform/busy_pointer.h"

#include <QApplication>
#include <QCursor>

namespace zeph {

namespace {
int g_depth = 0;
}

BusyPointer::BusyPointer() {
    if (g_depth++ == 0 && qApp) QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyPointer::~BusyPointer() {
    if (--g_depth == 0 && qApp) QApplication::restoreOverrideCursor();
}

int BusyPointer::Depth() { return g_depth; }

}  // namespace zeph
