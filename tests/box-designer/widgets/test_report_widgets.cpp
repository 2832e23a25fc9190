// The print dialog on screen: defaults at every opening, Enter prints, Esc
// and Cancel close it printing nothing, the set-up button keeps it open; a
// report printed to a PDF file; and the registration of both dialogs.
#include <gtest/gtest.h>

#include <QScreen>

#include <QCheckBox>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "box-designer/models/project_session_fixture.h"
#include "common/language_support.h"
#include "box-designer/procedures/report_test_support.h"
#include "box-designer/widgets/child_windows.h"
#include "shared-windows/widgets/properties_dialog_widget.h"
#include "box-designer/widgets/print_dialog_widget.h"
#include "box-designer/widgets/qt_report_printer_host.h"
#include "box-designer/widgets/report_factory.h"
#include "support/temp_folder.h"

using namespace zeph;
using namespace zeph::testing;

namespace {

// Fixture for the print dialog: the woofer gives the report its data, and the set-up dialog is
// replaced by a function that only counts its calls and returns false, as a cancelled set-up
// would, so no real printer dialog ever opens.
class PrintDialogWindow : public SessionTest {
protected:
    PrintDialogWindow() {
        LoadWoofer();
        SetPrinterSetupDialog([this](QPrinter&, QWidget*) {
            ++setups;
            return false;
        });
    }
    // The counting function captures this, so it is cleared here; otherwise a later set-up call
    // would run it after the fixture is gone.
    ~PrintDialogWindow() override { SetPrinterSetupDialog({}); }

    // Takes the print jobs instead of a printer; the tests read its jobs, canvas and busy flag,
    // and its refuse flag makes a job fail to start.
    RecordingPrinterHost host;
    int setups = 0;
};

// The owner sits at the top-left corner, 300 by 200, so its centre (150, 100) is far from the
// screen's; the dialog must centre on the screen instead.
TEST_F(PrintDialogWindow, OpensInTheMiddleOfTheScreenWhereverItsOwnerStands) {
    QWidget owner;
    owner.setGeometry(0, 0, 300, 200);
    owner.show();
    PrintDialogWidget dialog(*session, &host, {});
    // Passing the dialog's own window flags keeps it a top-level window; setParent with a parent
    // alone would reset the flags and make it a child widget inside the owner.
    dialog.setParent(&owner, dialog.windowFlags());
    dialog.show();
    const QPoint middle = dialog.screen()->availableGeometry().center();
    // A tolerance of 2 pixels, measured as a Manhattan distance, allows for rounding when an odd
    // size is centred.
    EXPECT_LE((dialog.frameGeometry().center() - middle).manhattanLength(), 2);
}

TEST_F(PrintDialogWindow, EveryOpeningStartsFromTheDefaults) {
    PrintDialogWidget dialog(*session, &host, {});
    dialog.show();
    // Both changes must show in State() at once, so that the defaults checked after hide and show
    // come from the reopening, not from untouched state.
    dialog.Box(dialog.State().chkAltoparlante)->click();
    dialog.GridOption(0)->click();
    EXPECT_FALSE(dialog.State().chkAltoparlante.Ticked());
    EXPECT_EQ(dialog.State().Griglia(), 0);
    dialog.hide();
    dialog.show();
    EXPECT_TRUE(dialog.State().chkAltoparlante.Ticked());
    EXPECT_TRUE(dialog.Box(dialog.State().chkAltoparlante)->isChecked());
    EXPECT_TRUE(dialog.GridOption(2)->isChecked());
    // The expected captions are the fixture's numbered language strings; option 1 joins two of
    // them with a space.
    EXPECT_EQ(dialog.windowTitle(), "text 130");
    EXPECT_EQ(dialog.GridOption(1)->text(), "text 208 text 180");
}

// The captions of the boxes and options are whole in either language,
// inside their panels.
TEST_F(PrintDialogWindow, EveryCaptionFitsItsRoomInEitherLanguage) {
    // The real language files replace the numbered strings, so the widths checked are those of the
    // actual captions.
    LanguageSupport language(ctx, std::string(ZEPH_SOURCE_DIR) + "/resources/Tundo5");
    language.Initialize();
    ctx.LanguageString = [&language](int n) { return language.LanguageString(n); };
    for (const char* file : {"english.lng", "italiano.lng"}) {
        language.SetLanguage(file);
        PrintDialogWidget dialog(*session, &host, {});
        dialog.show();
        int buttons = 0;
        for (QAbstractButton* b : dialog.findChildren<QAbstractButton*>()) {
            // Only check boxes and radio buttons count; the push buttons are skipped, and exactly
            // 10 captions are expected.
            if (!qobject_cast<QCheckBox*>(b) && !qobject_cast<QRadioButton*>(b)) continue;
            ++buttons;
            SCOPED_TRACE(std::string(file) + ": " + b->text().toStdString());
            EXPECT_FALSE(b->text().isEmpty());
            // A size hint wider than the button would mean its text is clipped; right() is x +
            // width - 1, so the last pixel must lie within the parent.
            EXPECT_LE(b->sizeHint().width(), b->width());
            EXPECT_LE(b->geometry().right(), b->parentWidget()->width() - 1);
        }
        EXPECT_EQ(buttons, 10);
        // The grid options share one font, so no option was shrunk on its own to fit.
        EXPECT_EQ(dialog.GridOption(0)->font(), dialog.GridOption(2)->font());
    }
}

// Esc cancels, as in any dialog, wherever the focus is; the printer set-up
// is its button's alone and keeps the dialog open.
TEST_F(PrintDialogWindow, EscCancelsFromAnyControlAndTheSetupButtonKeepsTheDialog) {
    {
        PrintDialogWidget dialog(*session, &host, {});
        dialog.show();
        dialog.SetupButton()->click();
        EXPECT_EQ(setups, 1);
        EXPECT_TRUE(dialog.isVisible());
    }
    // Esc is sent both to the dialog and to a focused check box, since a focused child could take
    // the key before the dialog does.
    for (const bool onACheckBox : {false, true}) {
        PrintDialogWidget dialog(*session, &host, {});
        dialog.show();
        QWidget* target = &dialog;
        if (onACheckBox) {
            target = dialog.Box(dialog.State().chkImpedenza);
            target->setFocus(Qt::TabFocusReason);
        }
        QTest::keyClick(target, Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible()) << onACheckBox;
        EXPECT_EQ(dialog.result(), QDialog::Rejected) << onACheckBox;
    }
    // Still one set-up call, from the button alone, and no job: Esc neither opened the set-up nor
    // printed.
    EXPECT_EQ(setups, 1);
    EXPECT_TRUE(host.jobs.empty());
}

TEST_F(PrintDialogWindow, EnterPrintsWithTheChosenOptionsAndCloses) {
    PrintDialogWidget dialog(*session, &host, {});
    dialog.show();
    dialog.Box(dialog.State().chkImpedenza)->click();
    dialog.Box(dialog.State().chkAltoparlante)->click();
    // Return reaches the default button, which prints and accepts the dialog.
    QTest::keyClick(&dialog, Qt::Key_Return);
    ASSERT_EQ(host.jobs.size(), 1u);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(Printed(*host.canvas, "text 43"));
    EXPECT_FALSE(Printed(*host.canvas, "text 44"));
    // busy is false again, so the host was released after the job.
    EXPECT_FALSE(host.busy);
}

TEST_F(PrintDialogWindow, CancelPrintsNothing) {
    PrintDialogWidget dialog(*session, &host, {});
    dialog.show();
    dialog.CancelButton()->click();
    EXPECT_TRUE(host.jobs.empty());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(PrintDialogWindow, ThePrinterThatCannotStartStillClosesTheDialog) {
    // The host refuses to start the job; the dialog must still close, set the error flag and show
    // exactly one message.
    host.refuse = true;
    PrintDialogWidget dialog(*session, &host, {});
    dialog.show();
    dialog.OkButton()->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(ctx.ErroreCalcolo);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "text 458");
    EXPECT_FALSE(host.busy);
}

TEST_F(PrintDialogWindow, AReportPrintsToAPdfFile) {
    const zeph::testing::TempFolder temp("zeph-report");
    const std::string file = temp.path() + "/report.pdf";
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(file));
        printer.setPageSize(QPageSize(QPageSize::A4));
        // Margins in millimetres: left, top, right, bottom.
        printer.setPageMargins(QMarginsF(3.4, 5, 3.4, 5), QPageLayout::Millimeter);
        QtReportPrinterHost pdf(printer);
        PrintDialogWidget dialog(*session, &pdf, {});
        dialog.show();
        dialog.OkButton()->click();
        EXPECT_FALSE(ctx.ErroreCalcolo);
        // The document name given to the printer is the text of slot 0.
        EXPECT_EQ(printer.docName().toStdString(), session->Slot(0).toText());
    }
    std::ifstream in(file, std::ios::binary);
    // Reads the whole file into a string through stream iterators, so the header and page-count
    // markers can be searched as text.
    std::string pdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    // Two pages: the text sections, then the graphs.
    EXPECT_NE(pdf.find("/Count 2"), std::string::npos);
}

// A report to a PDF file that cannot be written whole (/dev/full stands in
// for a full disk) is a failure, never "written to the file".
TEST_F(PrintDialogWindow, AReportThatCannotBeWrittenWholeIsAFailure) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // Every write to /dev/full fails, so the PDF cannot be finished.
    printer.setOutputFileName("/dev/full");
    QtReportPrinterHost pdf(printer);
    PrintDialogWidget dialog(*session, &pdf, {});
    dialog.show();
    dialog.OkButton()->click();
    EXPECT_TRUE(ctx.ErroreCalcolo);
    ASSERT_FALSE(ui.shown.empty());
    EXPECT_EQ(ui.shown.back().text, "text 445\n/dev/full");
    // No message may be the success text, which later tests show as "text 459" followed by the
    // file.
    for (const auto& m : ui.shown) EXPECT_EQ(m.text.find("text 459"), std::string::npos) << m.text;
}

TEST_F(PrintDialogWindow, AGraphsOnlyReportHasNoEmptyFirstSheet) {
    const zeph::testing::TempFolder temp("zeph-report");
    const std::string file = temp.path() + "/graphs.pdf";
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(file));
        QtReportPrinterHost pdf(printer);
        PrintDialogWidget dialog(*session, &pdf, {});
        dialog.show();
        // Unticking these two boxes leaves only the graphs, which must make a single page, with no
        // blank one before it.
        dialog.Box(dialog.State().chkAltoparlante)->click();
        dialog.Box(dialog.State().chkProgetto)->click();
        dialog.OkButton()->click();
    }
    std::ifstream in(file, std::ios::binary);
    std::string pdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(pdf.find("/Count 1"), std::string::npos);
}

// Every job builds its printer from the last choice of the set-up, so a
// refused job leaves nothing behind that spoils the next one.
TEST_F(PrintDialogWindow, AJobAfterARefusedOneWritesItsPdf) {
    const zeph::testing::TempFolder temp("zeph-report");
    const std::string missingFolder = temp.path() + "/missing/report.pdf";
    const std::string file = temp.path() + "/report.pdf";
    // The first set-up points into a folder that does not exist, so that job must fail to open its
    // file.
    std::string setupFile = missingFolder;
    SetPrinterSetupDialog([&setupFile](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(setupFile));
        return true;
    });
    // The printer choice is shared state across tests; it is saved here and restored at the end.
    const PrinterChoice before = ReportPrinterChoice();
    {
        // With no host given, the dialog builds its printer from the shared choice, which the
        // set-up button has just changed.
        PrintDialogWidget dialog(*session, nullptr, {});
        dialog.show();
        dialog.SetupButton()->click();
        dialog.OkButton()->click();
    }
    EXPECT_TRUE(ctx.ErroreCalcolo);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "text 457\n" + missingFolder);
    // The failed job must not have created the folder or the file.
    EXPECT_FALSE(std::filesystem::exists(missingFolder));

    // A cancelled set-up keeps the choice; a new one serves the next job.
    SetPrinterSetupDialog([](QPrinter& printer, QWidget*) {
        // This set-up changes the file name but returns false, as a cancel; the choice must keep
        // the earlier path.
        printer.setOutputFileName("/somewhere/else.pdf");
        return false;
    });
    ShowPrinterSetup(nullptr);
    EXPECT_EQ(ReportPrinterChoice().outputFile.toStdString(), missingFolder);
    // The lambda holds setupFile by reference, so the next set-up writes to the good path.
    setupFile = file;
    SetPrinterSetupDialog([&setupFile](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(setupFile));
        return true;
    });
    // Clearing the messages lets the count below cover the second job only.
    ui.shown.clear();
    {
        PrintDialogWidget dialog(*session, nullptr, {});
        dialog.show();
        dialog.SetupButton()->click();
        dialog.OkButton()->click();
    }
    EXPECT_FALSE(ctx.ErroreCalcolo);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "text 459\n" + file);
    std::ifstream in(file, std::ios::binary);
    std::string pdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");

    // Restores the saved choice, so later tests do not print to this temporary folder.
    ReportPrinterChoice() = before;
}

TEST_F(PrintDialogWindow, RegistrationGivesBothDialogs) {
    // Registration takes a function that gives the language file's name.
    RegisterReportWidgets([] { return std::string("italiano.lng"); });
    EXPECT_TRUE(HasChildWindow(ChildWindow::Print));
    EXPECT_TRUE(HasChildWindow(ChildWindow::Properties));
    std::unique_ptr<QWidget> print(CreateChildWindow(ChildWindow::Print, *session, nullptr));
    EXPECT_NE(dynamic_cast<PrintDialogWidget*>(print.get()), nullptr);
    std::unique_ptr<QWidget> properties(CreateChildWindow(ChildWindow::Properties, *session, nullptr));
    auto* dialog = dynamic_cast<PropertiesDialogWidget*>(properties.get());
    ASSERT_NE(dialog, nullptr);
    // The properties dialog opens filled from the session: its title string and the name from slot
    // 0.
    EXPECT_EQ(dialog->windowTitle(), "text 205");
    EXPECT_EQ(dialog->NameBox()->text().toStdString(), session->Slot(0).toText());
    dialog->CancelButton()->click();
    // Cancelling the properties dialog sets the error flag.
    EXPECT_TRUE(ctx.ErroreCalcolo);
}

}  // namespace
