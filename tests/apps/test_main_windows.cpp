#include <QMdiArea>
#include <QTest>
#include <gtest/gtest.h>

#include "Kelvra2/main_window.h"
#include "Tundo5/main_window.h"


TEST(MainWindows, DriverEditorShows) {
    zeph::KelvraMainWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), "Kelvra2");
}
