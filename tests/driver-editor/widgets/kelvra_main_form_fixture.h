#pragma once
// The driver program's main window, started as the program starts it, with
// a woofer at hand to open.
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "driver-editor/procedures/kelvra_program_fixture.h"
#include "driver-editor/widgets/kelvra_main_form.h"

namespace zeph::testing {

class KelvraMainFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(run.Start());
        form = std::make_unique<KelvraMainForm>(s(), nullptr);
        form->PrepareStartUp();
    }
    KelvraSession& s() { return *run.session; }
    std::string Text(int n) { return s().language->LanguageString(n); }
    std::string LoadWoofer() {
        const std::string file = run.WriteDriver(run.root.path() + "/docs/W20.spk");
        std::string name = file;
        EXPECT_TRUE(CaricaAltoparlante(s(), name, true));
        form->Refresh();
        return file;
    }
    KelvraRun run;
    std::unique_ptr<KelvraMainForm> form;
};

// The text typed by the user over the box's whole text.
inline void TypeInto(QLineEdit* box, const char* text) {
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

}  // namespace zeph::testing
