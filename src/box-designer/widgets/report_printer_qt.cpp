#include "box-designer/widgets/report_printer_qt.h"

#include <QApplication>
#include <QPrintDialog>

namespace zeph {

namespace {

PrinterSetupDialog& SetupDialog() {
    static PrinterSetupDialog dialog = [](QPrinter& printer, QWidget* parent) {
        QPrintDialog dialog(&printer, parent);
        dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
        dialog.exec();  // OK keeps the chosen printer in `printer`; Cancel changes nothing
    };
    return dialog;
}

}  // namespace

QtReportPrinterHost::QtReportPrinterHost(QPrinter& printer) : printer_(printer) {}

QtReportPrinterHost::~QtReportPrinterHost() { ShowBusy(false); }

PrintCanvas& QtReportPrinterHost::StartJob(const std::string& documentName) {
    canvas_.reset();
    printer_.setDocName(QString::fromStdString(documentName));
    canvas_ = std::make_unique<QtPrintCanvas>(printer_);  // throws when the printer cannot start
    return *canvas_;
}

void QtReportPrinterHost::ShowBusy(bool busy) {
    if (busy == busy_) return;
    busy_ = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

QPrinter& ReportPrinter() {
    // Made once and kept to the end of the run (never destroyed after the application).
    static QPrinter* printer = new QPrinter(QPrinter::HighResolution);
    return *printer;
}

void SetPrinterSetupDialog(PrinterSetupDialog dialog) { SetupDialog() = std::move(dialog); }

void ShowPrinterSetup(QPrinter& printer, QWidget* parent) {
    if (SetupDialog()) SetupDialog()(printer, parent);
}

}  // namespace zeph
