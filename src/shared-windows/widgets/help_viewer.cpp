#include "shared-windows/widgets/help_viewer.h"

#include <QDialog>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <memory>

#include "common/help_page.h"
#include "common/shell.h"

namespace zeph {

namespace {

// The page in the program's own viewer: one per parent, raised again.
QWidget* ShowHelpViewer(ShellServices* shell, const HelpPage& page, QWidget* parent) {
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

}  // namespace

QWidget* ShowHelpPage(ShellServices* shell, const std::string& programFolder, const std::string& currentLanguage,
                      QWidget* parent) {
    const HelpPage page = ImpostaFileAiuto(programFolder, currentLanguage);
    if (!page.AiutoPresente) return nullptr;
    if (!shell) return ShowHelpViewer(shell, page, parent);
    // The desktop's opener may accept the page and then find no program for
    // it (no browser installed): the page is shown here all the same, then.
    struct Outcome {
        bool waiting = true;     // still inside OpenLocalFileOr
        QWidget* shown = nullptr;
    };
    auto outcome = std::make_shared<Outcome>();
    QPointer<QWidget> owner(parent);
    const bool hasParent = parent != nullptr;
    shell->OpenLocalFileOr(page.FileAiuto, [outcome, owner, hasParent, shell, page] {
        if (hasParent && !owner) return;  // the window closed meanwhile
        QWidget* viewer = ShowHelpViewer(shell, page, owner.data());
        if (outcome->waiting) outcome->shown = viewer;
    });
    outcome->waiting = false;
    return outcome->shown;
}

}  // namespace zeph
