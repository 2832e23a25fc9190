#pragma once
// The report's printer on the desktop. The printer set-up records the user's
// choice (printer, PDF file, page, copies, colour); every job builds its
// printer afresh from that choice, so a job that failed or was refused
// leaves nothing behind that could spoil the next one. Each job prints
// through a QtPrintCanvas. The hourglass is the application's override
// cursor.
#include <QPageLayout>
#include <QPrinter>
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "platform/qt_print_canvas.h"
#include "box-designer/procedures/print_helpers.h"

class QWidget;

namespace zeph {

// What the user chose in the printer set-up.
struct PrinterChoice {
    bool chosen = false;     // false: the system's default printer with its settings
    QString printerName;     // the printer ("" with a PDF file)
    QString outputFile;      // the PDF file, "" printing on the printer
    QPageLayout pageLayout;  // page size, orientation and margins
    int copies = 1;
    QPrinter::ColorMode colorMode = QPrinter::Color;
    QPrinter::DuplexMode duplex = QPrinter::DuplexNone;
};

// The choice of this run; the set-up changes it, the jobs read it.
PrinterChoice& ReportPrinterChoice();
// A new printer set up from a choice.
std::unique_ptr<QPrinter> MakeReportPrinter(const PrinterChoice& choice);
// The choice a set-up printer holds.
PrinterChoice ChoiceFromPrinter(const QPrinter& printer);

class QtReportPrinterHost : public ReportPrinterHost {
public:
    // Every job on a printer made afresh from ReportPrinterChoice().
    QtReportPrinterHost();
    // Every job on `printer`, which must outlive the host.
    explicit QtReportPrinterHost(QPrinter& printer);
    ~QtReportPrinterHost() override;

    // Throws PrintJobNotStarted: no printer to print on, a PDF file that
    // cannot be written, or a printer that refuses to start.
    PrintCanvas& StartJob(const std::string& documentName) override;
    std::string JobFile() const override { return jobFile_; }
    void ShowBusy(bool busy) override;

private:
    QPrinter* fixed_ = nullptr;
    std::unique_ptr<QPrinter> own_;
    std::unique_ptr<QtPrintCanvas> canvas_;
    std::string jobFile_;
    bool busy_ = false;
};

// The printer set-up: the platform's printer dialog over a printer made from
// the current choice; OK records the new choice, Cancel changes nothing.
// Tests replace the dialog: it returns true when the user accepted.
using PrinterSetupDialog = std::function<bool(QPrinter& printer, QWidget* parent)>;
void SetPrinterSetupDialog(PrinterSetupDialog dialog);
void ShowPrinterSetup(QWidget* parent);

}  // namespace zeph
