/*
 * Keeps one process-wide printer choice, builds a QPrinter from it, and turns a printer set up in
 * a dialog back into a choice. QtReportPrinterHost starts each job on the printer it was given, or
 * else on one it builds and owns from the stored choice. It checks that a printer or a named PDF
 * file exists, then opens a print canvas on it. ShowPrinterSetup runs the replaceable setup dialog
 * on a printer built from the choice and keeps the result only when the dialog is accepted.
 */
#include "box-designer/widgets/qt_report_printer_host.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinterInfo>

namespace zeph {

namespace {

PrinterSetupDialog& SetupDialog() {
    // A function-local static, so SetPrinterSetupDialog can replace this default Qt print dialog,
    // which also offers printing to a file.
    static PrinterSetupDialog dialog = [](QPrinter& printer, QWidget* parent) {
        QPrintDialog dialog(&printer, parent);
        dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
        return dialog.exec() == QDialog::Accepted;
    };
    return dialog;
}

bool WritesPdf(const QPrinter& printer) { return printer.outputFormat() == QPrinter::PdfFormat; }

}  // namespace

PrinterChoice& ReportPrinterChoice() {
    // Created on first use and shared by every caller.
    static PrinterChoice choice;
    return choice;
}

std::unique_ptr<QPrinter> MakeReportPrinter(const PrinterChoice& choice) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // Without a choice, Qt's default printer is used. A file name wins over a printer name, and
    // the page layout is applied only when valid.
    if (!choice.chosen) return printer;
    if (!choice.outputFile.isEmpty()) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(choice.outputFile);
    } else if (!choice.printerName.isEmpty()) {
        printer->setPrinterName(choice.printerName);
    }
    if (choice.pageLayout.isValid()) printer->setPageLayout(choice.pageLayout);
    printer->setCopyCount(choice.copies);
    printer->setColorMode(choice.colorMode);
    printer->setDuplex(choice.duplex);
    return printer;
}

PrinterChoice ChoiceFromPrinter(const QPrinter& printer) {
    PrinterChoice choice;
    choice.chosen = true;
    // A PDF printer keeps only its file name, so MakeReportPrinter builds a PDF printer again from
    // this choice.
    if (WritesPdf(printer)) choice.outputFile = printer.outputFileName();
    else choice.printerName = printer.printerName();
    choice.pageLayout = printer.pageLayout();
    choice.copies = printer.copyCount();
    choice.colorMode = printer.colorMode();
    choice.duplex = printer.duplex();
    return choice;
}

QtReportPrinterHost::QtReportPrinterHost() = default;

// fixed_ is not owned; it must outlive the host.
QtReportPrinterHost::QtReportPrinterHost(QPrinter& printer) : fixed_(&printer) {}

QtReportPrinterHost::~QtReportPrinterHost() { ShowBusy(false); }

PrintCanvas& QtReportPrinterHost::StartJob(const std::string& documentName) {
    // The previous job's canvas goes before own_ can be replaced, because that canvas was built on
    // the old printer.
    canvas_.reset();
    jobFile_.clear();
    QPrinter* printer = fixed_;
    if (!printer) {
        own_ = MakeReportPrinter(ReportPrinterChoice());
        printer = own_.get();
    }
    using Reason = PrintJobNotStarted::Reason;
    const std::string file = WritesPdf(*printer) ? printer->outputFileName().toStdString() : std::string();
    // Without any printer Qt falls back to a PDF file that has no name.
    if (WritesPdf(*printer) && file.empty()) throw PrintJobNotStarted(Reason::NoPrinter);
    // A real printer is refused when the system has no printers installed.
    if (!WritesPdf(*printer) && QPrinterInfo::availablePrinterNames().isEmpty())
        throw PrintJobNotStarted(Reason::NoPrinter);
    printer->setDocName(QString::fromStdString(documentName));
    try {
        canvas_ = std::make_unique<QtPrintCanvas>(*printer);
    } catch (const std::exception&) {
        if (!file.empty()) throw PrintJobNotStarted(Reason::FileNotWritable, file);
        throw PrintJobNotStarted(Reason::PrinterFailed);
    }
    jobFile_ = file;
    return *canvas_;
}

void QtReportPrinterHost::ShowBusy(bool busy) {
    // busy_ keeps the set and restore calls paired, since Qt stacks override cursors. The
    // destructor clears it, so no wait cursor is left behind.
    if (busy == busy_) return;
    busy_ = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void SetPrinterSetupDialog(PrinterSetupDialog dialog) { SetupDialog() = std::move(dialog); }

void ShowPrinterSetup(QWidget* parent) {
    if (!SetupDialog()) return;
    std::unique_ptr<QPrinter> printer = MakeReportPrinter(ReportPrinterChoice());
    // If the dialog is cancelled, the stored choice stays as it was.
    if (SetupDialog()(*printer, parent)) ReportPrinterChoice() = ChoiceFromPrinter(*printer);
}

}  // namespace zeph
