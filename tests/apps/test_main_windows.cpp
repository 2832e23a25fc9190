/*
 * Opens the driver editor's main window, waits until it is on screen, and checks that its title is
 * Kelvra2.
 */
#include <QMdiArea>
#include <QTest>
#include <gtest/gtest.h>

#include "driver-editor/widgets/kelvra_main_window.h"
#include "box-designer/widgets/main_window_widget.h"


TEST(MainWindows, DriverEditorShows) {
    zeph::KelvraMainWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), "Kelvra2");
}
