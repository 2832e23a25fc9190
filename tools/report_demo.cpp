// The project report and its dialogs for a look by eye.
//   report_demo pdf OUT.pdf PROJECT [LANGUAGE]  prints the report of a project file to a PDF file
//   report_demo print [PROJECT]                shows the print dialog (Cancel closes)
//   report_demo properties [PROJECT]           shows the project properties dialog
// Captions come from the language files in resources/Tundo5 ("english.lng" unless named).
#include <QApplication>
#include <QPrinter>
#include <cstdio>
#include <memory>
#include <string>

#include "common/language_support.h"
#include "common/numbers.h"
#include "common/program_context.h"
#include "common/settings_file.h"
#include "data/project_record.h"
#include "box-designer/procedures/project_open.h"
#include "box-designer/procedures/project_panels.h"
#include "box-designer/procedures/project_session.h"
#include "platform/qt_ui_services.h"
#include "box-designer/procedures/project_properties.h"
#include "box-designer/procedures/report_printing.h"
#include "shared-windows/widgets/properties_dialog_widget.h"
#include "box-designer/widgets/print_dialog_widget.h"
#include "box-designer/widgets/qt_report_printer_host.h"

using namespace zeph;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName("Tundo5");
    // A mode is required; exit code 2 marks a usage error.
    if (argc < 2) {
        std::fprintf(stderr, "usage: report_demo pdf OUT.pdf PROJECT [LANGUAGE] | print [PROJECT] | properties [PROJECT]\n");
        return 2;
    }
    const std::string mode = argv[1];
    const bool pdf = mode == "pdf";
    // In pdf mode argv[2] is the output file, so the project is argv[3]. The other modes take the
    // project from argv[2]. For example, "pdf out.pdf box.tundo" gives the project "box.tundo",
    // and an empty project skips the open.
    const std::string project = pdf ? (argc > 3 ? argv[3] : "") : (argc > 2 ? argv[2] : "");
    const std::string languageFile = pdf && argc > 4 ? argv[4] : "english.lng";

    ProgramContext ctx;
    ctx.Title = "Tundo5";
    ctx.VersioneProgramma = MakeVersionText(5, 0, 0);
    QtUiServices ui(nullptr, ctx.Title);
    ctx.Ui = &ui;
    // Held in a shared_ptr that the lambda copies, so the lookup in ctx.LanguageString keeps the
    // LanguageSupport alive for as long as it is held.
    auto language = std::make_shared<LanguageSupport>(ctx, std::string(ZEPH_SOURCE_DIR) + "/resources/Tundo5");
    language->Initialize();
    language->SetLanguage(languageFile);
    ctx.LanguageString = [language](int n) { return language->LanguageString(n); };
    // Fixes the decimal separator to '.' for this run, whatever the system locale gives.
    SetLocaleDecimalSeparator('.');
    SettingsArray environment{};
    for (const SettingDefault& d : TundoSettingDefaults()) environment[static_cast<std::size_t>(d.index)] = d.value;
    ProjectSession session(ctx, environment);
    InstallProjectWindowHandlers(session);
    InizializzaProgetto(session.P(), ctx, environment);
    if (!project.empty()) {
        std::string path = project;
        OpenProject(session, path, true);
        // An open that fails ends the program with 1 before any printing or dialog.
        if (ctx.ErroreCalcolo) {
            std::fprintf(stderr, "could not open %s\n", project.c_str());
            return 1;
        }
    }

    ReportHeaderInfo info;
    info.versionText = ctx.VersioneProgramma;
    // Read after SetLanguage, so it names the language actually loaded.
    info.languageFile = language->CurrentLanguage();
    if (pdf) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromLocal8Bit(argv[2]));
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageMargins(QMarginsF(3.4, 5, 3.4, 5), QPageLayout::Millimeter);
        QtReportPrinterHost host(printer);
        NullUiServices quiet;
        // Only the pdf run switches ctx.Ui to the NullUiServices. The dialog modes keep the
        // QtUiServices.
        ctx.Ui = &quiet;
        PrintDialog options;
        StampaProgetto(session, options, host, info, "Tundo5");
        // The exit code follows the error flag as it stands after printing.
        return ctx.ErroreCalcolo ? 1 : 0;
    }
    if (mode == "print") {
        PrintDialogWidget dialog(session, nullptr, info);
        return dialog.exec() == QDialog::Accepted ? 0 : 1;
    }
    // Any mode other than "pdf" or "print" reaches the properties dialog. Accepting it gives 0,
    // anything else gives 1.
    ProjectProperties owner(session);
    PropertiesDialogWidget dialog(ctx, owner, PropertiesCaptions::BoxDesigner());
    return dialog.exec() == QDialog::Accepted ? 0 : 1;
}
