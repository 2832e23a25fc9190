#pragma once
// The driver program's main window, started as the program starts it, with
// a woofer at hand to open.
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "common/numbers.h"
#include "driver-editor/procedures/kelvra_program_fixture.h"
#include "driver-editor/widgets/driver_wizard_panel.h"
#include "driver-editor/widgets/kelvra_main_form.h"
#include "shared-windows/widgets/properties_dialog_widget.h"
#include "support/modal_answer.h"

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

// The editor's box of `field` on the window.
inline QLineEdit* EditorBox(KelvraMainForm& form, int field) { return form.Editor().Box(field); }

// A number's text with the locale's decimal separator.
inline std::string WithLocaleSeparator(std::string text) {
    for (char& c : text)
        if (c == '.') c = LocaleDecimalSeparator();
    return text;
}

// Types into a box as the user does: the focus, the old text selected, keys.
inline void TypeKeys(QLineEdit* box, const std::string& text) {
    box->setFocus(Qt::MouseFocusReason);
    box->selectAll();
    QTest::keyClicks(box, QString::fromStdString(WithLocaleSeparator(text)));
}

// Runs `answer` on the modal properties dialog once it shows.
inline void AnswerProperties(const std::function<void(PropertiesDialogWidget&)>& answer, bool* seen = nullptr) {
    WhenModalOf<PropertiesDialogWidget>([answer, seen](PropertiesDialogWidget& dialog) {
        if (seen) *seen = true;
        answer(dialog);
    });
}

// The text typed by the user over the box's whole text.
inline void TypeInto(QLineEdit* box, const char* text) {
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

// Starts a new driver named `name` as the user does, with keys and clicks:
// Zn 8 and Dn 250 typed on the first page, then the forward arrow to the
// parameters page.
inline void StartNewDriverByKeys(KelvraMainForm& form, const char* name) {
    AnswerProperties([name](PropertiesDialogWidget& dialog) {
        TypeInto(dialog.NameBox(), name);
        dialog.cmdOk_Click();
    });
    form.Action("mnuAltoparlanteNuovo")->trigger();
    TypeKeys(EditorBox(form, parameter::Zn), "8");
    TypeKeys(EditorBox(form, parameter::Dn), "250");
    QTest::mouseClick(form.ForwardArrow(), Qt::LeftButton);
}

// A woofer's data sheet that Calcola takes: it opens a new driver's
// response panels and a measured driver's measurement panel.
inline const std::pair<int, const char*> kCalculableWoofer[] = {
    {parameter::D, "165"}, {parameter::Xmx, "5"},     {parameter::Re, "5.8"}, {parameter::Fs, "32"},
    {parameter::Vas, "40"}, {parameter::Qts, "0.38"}, {parameter::Qms, "3.5"}};

// Starts a driver with `command` (New or Measure) named `name`, gives the
// first page its Zn and Dn and goes on to the parameters page; with
// `calculate`, types the woofer's data sheet there and presses Calcola.
inline void StartDriverOnItsParameterPage(KelvraMainForm& form, const char* command, const char* name,
                                          bool calculate) {
    AnswerProperties([name](PropertiesDialogWidget& dialog) {
        TypeInto(dialog.NameBox(), name);
        dialog.cmdOk_Click();
    });
    form.Action(command)->trigger();
    TypeInto(form.Editor().Box(parameter::Zn), "8");
    TypeInto(form.Editor().Box(parameter::Dn), "200");
    form.ForwardArrow()->click();
    if (!calculate) return;
    for (const auto& [field, text] : kCalculableWoofer) {
        QLineEdit* box = form.Editor().Box(field);
        if (box->isEnabled()) TypeInto(box, QString(text).replace('.', LocaleDecimalSeparator()).toUtf8());
    }
    form.CalculateButton()->click();
}

}  // namespace zeph::testing
