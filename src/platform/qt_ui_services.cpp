#include "platform/qt_ui_services.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QListView>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTreeView>
#include <QWidget>
#include <algorithm>

#include "common/file_filter.h"
#include "platform/choice_dialog.h"

namespace zeph {

namespace {

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

// File, project and driver names go into messages as they are: the text is
// never read as markup, so "<h1>" in a name shows as written.
void PrepareBox(QMessageBox& box) {
    box.setObjectName(QtUiServices::kMessageBoxName);
    box.setTextFormat(Qt::PlainText);
}

QMessageBox::Icon ToQtIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Critical: return QMessageBox::Critical;
        case MessageIcon::Question: return QMessageBox::Question;
        case MessageIcon::Exclamation: return QMessageBox::Warning;
        case MessageIcon::Information: return QMessageBox::Information;
        case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

// Message texts use CR, LF or CR LF for their line breaks.
QString MessageText(const std::string& text) {
    QString t = FromUtf8(text);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

}  // namespace

QtUiServices::QtUiServices(QWidget* owner, std::string title) : owner_(owner), title_(std::move(title)) {}

QWidget* QtUiServices::Owner() const {
    if (owner_) return owner_.data();
    return QApplication::activeWindow();
}

QString QtUiServices::Title() const {
    if (!title_.empty()) return FromUtf8(title_);
    return QGuiApplication::applicationDisplayName();
}

std::string QtUiServices::RunFileDialog(bool save, const std::string& folder, const std::string& proposedName,
                                        const std::string& filter, const std::string& defaultExtension) {
    // The title in the language of Qt's own texts, as the dialog's labels are.
    QFileDialog dialog(Owner(), save ? QFileDialog::tr("Save As") : QFileDialog::tr("Open"));
    dialog.setObjectName(save ? kSaveDialogName : kOpenDialogName);
    // Qt's own dialog matches the patterns without regard to letter case, so
    // "*.PGT" also lists "box.pgt"; the desktop's dialog might not.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);

    QString nameFilter = FromUtf8(ConvertFileFilter(filter));
    if (!nameFilter.isEmpty()) dialog.setNameFilters(nameFilter.split(QStringLiteral(";;")));
    QString suffix = FromUtf8(DefaultSuffix(defaultExtension));
    if (!suffix.isEmpty()) dialog.setDefaultSuffix(suffix);
    if (save && dialog.nameFilters().size() > 1) {
        // A name typed without an extension takes the one of the format chosen.
        auto patterns = [](const QString& nameFilter) {
            const qsizetype open = nameFilter.lastIndexOf(QLatin1Char('('));
            QString inside = open < 0 ? nameFilter : nameFilter.mid(open + 1);
            inside.chop(inside.endsWith(QLatin1Char(')')) ? 1 : 0);
            return inside.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        };
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, patterns](const QString& chosen) {
            const QStringList list = patterns(chosen);
            if (list.size() != 1) return;
            const QString chosenSuffix = FromUtf8(DefaultSuffix(list.first().toStdString()));
            if (!chosenSuffix.isEmpty()) dialog.setDefaultSuffix(chosenSuffix);
        });
        // A proposed name shows the format it is in.
        const QString proposedSuffix = QFileInfo(FromUtf8(proposedName)).suffix().toLower();
        for (const QString& nameFilter : dialog.nameFilters()) {
            const QStringList list = patterns(nameFilter);
            if (!proposedSuffix.isEmpty() && list.size() == 1 &&
                FromUtf8(DefaultSuffix(list.first().toStdString())) == proposedSuffix) {
                dialog.selectNameFilter(nameFilter);
                dialog.setDefaultSuffix(proposedSuffix);
                break;
            }
        }
    }

    // A folder not made yet (a program's documents folder before its first
    // file) or removed since (the last folder used) opens at the nearest
    // folder above it that is there; none given, a relative one, or one of
    // which nothing below the root is there, at the home folder: never in
    // the process's working folder.
    QString startFolder = QDir::cleanPath(FromUtf8(folder));
    if (!QDir::isAbsolutePath(startFolder)) startFolder.clear();
    while (!startFolder.isEmpty() && !QFileInfo(startFolder).isDir()) {
        const qsizetype slash = startFolder.lastIndexOf(QLatin1Char('/'));
        startFolder = slash > 0 ? startFolder.left(slash) : QString();
    }
    dialog.setDirectory(startFolder.isEmpty() ? QDir::homePath() : startFolder);
    if (save && !proposedName.empty()) {
        // A proposed name with a folder of its own opens in that folder.
        QFileInfo proposed(FromUtf8(proposedName));
        if (FromUtf8(proposedName).contains(QLatin1Char('/')) && proposed.dir().exists())
            dialog.setDirectory(proposed.dir());
        dialog.selectFile(proposed.fileName());
    }

    // The size, type and date of each file show whole, whatever the language
    // and the face: those columns fit their texts and the names take the rest.
    // The dialog opens wide enough for that, as far as the screen allows.
    if (auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = tree->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        constexpr int kWideDialog = 860, kTallDialog = 520;
        const QRect screen = dialog.screen() ? dialog.screen()->availableGeometry() : QRect();
        const int width = screen.isValid() ? std::min(kWideDialog, screen.width() * 9 / 10) : kWideDialog;
        const int height = screen.isValid() ? std::min(kTallDialog, screen.height() * 9 / 10) : kTallDialog;
        dialog.resize(std::max(dialog.width(), width), std::max(dialog.height(), height));
    }
    // The places on the left (the home folder's name among them) show whole.
    auto* places = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
    auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter"));
    if (places && splitter && splitter->count() == 2) {
        const int needed = static_cast<QAbstractItemView*>(places)->sizeHintForColumn(0) + 2 * places->frameWidth() +
                           places->verticalScrollBar()->sizeHint().width();
        // Before the dialog is shown the splitter has no sizes yet: it shares
        // the dialog's width, and the files keep the larger part.
        const QList<int> sizes = splitter->sizes();
        int total = sizes.size() == 2 ? sizes[0] + sizes[1] : 0;
        if (total < dialog.width() / 2) total = dialog.width();
        if ((sizes.size() != 2 || sizes[0] < needed) && total > 3 * needed)
            splitter->setSizes({needed, total - needed});
    }

    if (dialog.exec() != QDialog::Accepted) return std::string();
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) return std::string();
    return files.first().toStdString();
}

std::string QtUiServices::OpenFileDialog(const std::string& folder, const std::string& filter,
                                         const std::string& defaultExtension) {
    return RunFileDialog(false, folder, std::string(), filter, defaultExtension);
}

std::string QtUiServices::SaveFileDialog(const std::string& folder, const std::string& proposedName,
                                         const std::string& filter, const std::string& defaultExtension) {
    return RunFileDialog(true, folder, proposedName, filter, defaultExtension);
}

void QtUiServices::ShowMessage(const std::string& text, MessageIcon icon) {
    QMessageBox box(ToQtIcon(icon), Title(), MessageText(text), QMessageBox::Ok, Owner());
    PrepareBox(box);
    box.exec();
}

void QtUiServices::ShowTitledMessage(const std::string& text, MessageIcon icon, const std::string& title) {
    QMessageBox box(ToQtIcon(icon), title.empty() ? Title() : FromUtf8(title), MessageText(text), QMessageBox::Ok,
                    Owner());
    PrepareBox(box);
    box.exec();
}

bool QtUiServices::AskYesNo(const std::string& text, MessageIcon icon) {
    QMessageBox box(ToQtIcon(icon), Title(), MessageText(text), QMessageBox::Yes | QMessageBox::No, Owner());
    PrepareBox(box);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

MessageAnswer QtUiServices::AskYesNoCancel(const std::string& text, MessageIcon icon) {
    QMessageBox box(ToQtIcon(icon), Title(), MessageText(text),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, Owner());
    PrepareBox(box);
    box.setDefaultButton(QMessageBox::Yes);
    switch (box.exec()) {
        case QMessageBox::Yes: return MessageAnswer::Yes;
        case QMessageBox::No: return MessageAnswer::No;
        default: return MessageAnswer::Cancel;
    }
}

int QtUiServices::AskChoice(const ChoiceQuestion& question) {
    // A few whole answers with no list to choose from: a button each.
    if (question.take.empty()) {
        QMessageBox box(QMessageBox::Warning, Title(), MessageText(question.text), QMessageBox::NoButton, Owner());
        PrepareBox(box);
        box.setObjectName("choiceQuestion");
        std::vector<QAbstractButton*> buttons;
        for (const std::string& choice : question.choices)
            buttons.push_back(box.addButton(FromUtf8(choice), QMessageBox::AcceptRole));
        QPushButton* cancel = box.addButton(question.cancel.empty() ? QString("Cancel") : FromUtf8(question.cancel),
                                            QMessageBox::RejectRole);
        // Return, like Esc and closing the box, gives the answer that loses
        // nothing; Qt would make the first answer the default.
        box.setDefaultButton(cancel);
        box.setEscapeButton(cancel);
        box.exec();
        for (std::size_t i = 0; i < buttons.size(); ++i)
            if (box.clickedButton() == buttons[i]) return static_cast<int>(i);
        return -1;
    }
    ChoiceDialog dialog(question, Title(), Owner());
    return dialog.exec() == QDialog::Accepted ? dialog.Chosen() : -1;
}

void QtUiServices::Beep() { QApplication::beep(); }

void QtUiServices::RestorePointer() {
    // A wait pointer shown by a busy scope gives way to the arrow while the
    // user reads the message; the scope still restores it when it ends.
    if (QApplication::overrideCursor()) QApplication::changeOverrideCursor(QCursor(Qt::ArrowCursor));
}

}  // namespace zeph
