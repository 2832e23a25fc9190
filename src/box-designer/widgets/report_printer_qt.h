#pragma once
// The report's printer on the desktop: one QPrinter for the whole run, so
// that the printer and settings chosen in the printer set-up serve every
// later job; each job prints through a QtPrintCanvas. The hourglass is the
// application's override cursor.
#include <QPrinter>
#include <functional>
#include <memory>
#include <string>

#include "platform/qt_print_canvas.h"
#include "box-designer/state/print_helpers.h"

class QWidget;

namespace zeph {

class QtReportPrinterHost : public ReportPrinterHost {
public:
    // Prints on `printer`, which must outlive the host.
    explicit QtReportPrinterHost(QPrinter& printer);
    ~QtReportPrinterHost() override;

    PrintCanvas& StartJob(const std::string& documentName) override;
    void ShowBusy(bool busy) override;

    QPrinter& Printer() { return printer_; }

private:
    QPrinter& printer_;
    std::unique_ptr<QtPrintCanvas> canvas_;
    bool busy_ = false;
};

// The program's printer, created on first use (the system's default printer).
QPrinter& ReportPrinter();

// The printer set-up: the platform's printer dialog over the report's
// printer. Cancel changes nothing. Tests replace the dialog.
using PrinterSetupDialog = std::function<void(QPrinter& printer, QWidget* parent)>;
void SetPrinterSetupDialog(PrinterSetupDialog dialog);
void ShowPrinterSetup(QPrinter& printer, QWidget* parent);

}  // namespace zeph
