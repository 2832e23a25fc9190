#include "shared-windows/widgets/help_viewer.h"

#include <QDialog>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "common/help_page.h"
#include "common/shell.h"

namespace zeph {

QWidget* ShowHelpPage(ShellServices* shell, const std::string& programFolder, const std::string& currentLanguage,
                      QWidget* parent) {
    const HelpPage page = ImpostaFileAiuto(programFolder, currentLanguage);
    if (!page.AiutoPresente) return nullptr;
    if (shell && shell->OpenLocalFile(page.FileAiuto)) return nullptr;

    auto* viewer = parent ? parent->findChild<QDialog*>("frmHelpViewer", Qt::FindDirectChildrenOnly) : nullptr;
    QTextBrowser* browser = viewer ? viewer->findChild<QTextBrowser*>() : nullptr;
    if (!viewer || !browser) {
        viewer = new QDialog(parent, Qt::Window);
        viewer->setObjectName("frmHelpViewer");
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        browser = new QTextBrowser(viewer);
        // Pages of the help file are followed here; web and mail links go to
        // the desktop, which may open them even when it had nothing for a file.
        browser->setOpenLinks(false);
        QObject::connect(browser, &QTextBrowser::anchorClicked, browser, [browser, shell](const QUrl& url) {
            const QUrl target = browser->source().resolved(url);
            if (target.isLocalFile() || target.scheme().isEmpty()) browser->setSource(target);
            else if (shell) ApriDocumento(*shell, target.toString().toStdString());
        });
        auto* layout = new QVBoxLayout(viewer);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(browser);
        viewer->resize(720, 560);
    }
    const QString file = QString::fromStdString(page.FileAiuto);
    browser->setSource(QUrl::fromLocalFile(file));
    const QString title = browser->documentTitle();
    viewer->setWindowTitle(title.isEmpty() ? file : title + " - " + file);
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    return viewer;
}

}  // namespace zeph
