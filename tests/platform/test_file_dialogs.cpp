// The file dialogs and message boxes on Qt, driven through ShowFileDialog
// and ShowFileError as the windows use them.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QListView>
#include <QTreeView>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "common/files.h"
#include "common/program_context.h"
#include "support/modal_answer.h"
#include "platform/qt_ui_services.h"
#include "platform/system_language_qt.h"
#include "support/temp_folder.h"

using namespace zeph;
using zeph::testing::WhenModal;

namespace {

class QtFileDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = temp_.path();
        ui_ = std::make_unique<QtUiServices>(nullptr, "Tundo5");
        ctx.Ui = ui_.get();
        ctx.LanguageString = [](int n) {
            return n == 255 ? std::string("This file already exists.") : std::string("Do you want to replace it?");
        };
        existing_ = dir_ + "/box.pgt";
        ASSERT_TRUE(WriteFileAtomic(existing_, "original"));
        ASSERT_TRUE(WriteFileAtomic(dir_ + "/notes.txt", "n"));
        ASSERT_TRUE(WriteFileAtomic(dir_ + "/OTHER.PGT", "o"));
    }

    // The names the dialog lists in its current folder, once it has read it.
    static QStringList Listed(QFileDialog* dialog) {
        auto* view = dialog->findChild<QAbstractItemView*>("listView");
        QStringList names;
        if (!view) return names;
        // The folder is read in the background.
        for (int waited = 0; view->model()->rowCount(view->rootIndex()) < 2 && waited < 3000; waited += 20)
            QTest::qWait(20);
        QTest::qWait(50);
        for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r)
            names << view->model()->index(r, 0, view->rootIndex()).data().toString();
        names.sort();
        return names;
    }

    static void Choose(QWidget* w, const QString& name) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(edit, nullptr);
        edit->setText(name);
        static_cast<QDialog*>(dialog)->accept();  // as the dialog's own button does
    }

    static void Press(QWidget* w, QMessageBox::StandardButton which, QString* text = nullptr,
                      QMessageBox::Icon* icon = nullptr, QString* title = nullptr) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        if (text) *text = box->text();
        if (icon) *icon = box->icon();
        if (title) *title = box->windowTitle();
        QAbstractButton* button = box->button(which);
        ASSERT_NE(button, nullptr);
        button->click();
    }

    ProgramContext ctx;
    std::unique_ptr<QtUiServices> ui_;
    zeph::testing::TempFolder temp_{"zeph-qtdialog"};
    std::string dir_, existing_;
};

}  // namespace

TEST_F(QtFileDialogs, OpenDialogListsMatchingFilesInAnyCase) {
    QStringList listed, filters;
    QString title;
    WhenModal(QtUiServices::kOpenDialogName, [&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        listed = Listed(dialog);
        Choose(dialog, "box.pgt");
    });
    std::string folder = dir_, name;
    std::string chosen = ShowFileDialog(ctx, folder, name, FileDialogMode::Open,
                                        "Projects|*.PGT;*.PBP|Text|*.TXT", "*.PGT");
    EXPECT_EQ(chosen, existing_);
    EXPECT_EQ(name, existing_);
    EXPECT_FALSE(ctx.ErroreCalcolo);
    EXPECT_EQ(ctx.UltimaCartella, dir_ + "/");
    EXPECT_EQ(title, "Open");
    EXPECT_EQ(filters, QStringList({"Projects (*.PGT *.PBP)", "Text (*.TXT)"}));
    EXPECT_EQ(listed, QStringList({"OTHER.PGT", "box.pgt"}));
}

// A start folder not made yet opens the dialog in the nearest folder above
// it, not in the process's working folder; a whole name with a "/" in it is
// proposed as the name it is once made a file name.
TEST_F(QtFileDialogs, AFolderNotMadeYetStartsAtTheNearestOneAbove) {
    QString shown, proposed;
    WhenModal(QtUiServices::kOpenDialogName, [&](QWidget* w) {
        shown = qobject_cast<QFileDialog*>(w)->directory().absolutePath();
        qobject_cast<QDialog*>(w)->reject();
    });
    std::string folder = dir_ + "/Zeph/Speakers/", name;
    ShowFileDialog(ctx, folder, name, FileDialogMode::Open, "Drivers|*.SPK", "*.SPK");
    EXPECT_EQ(shown.toStdString(), dir_);

    WhenModal(QtUiServices::kSaveDialogName, [&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        shown = dialog->directory().absolutePath();
        proposed = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
        qobject_cast<QDialog*>(w)->reject();
    });
    folder = dir_ + "/";
    name = FileNameFromText("Fresh & <b>bold</b>") + ".tundo";
    ShowFileDialog(ctx, folder, name, FileDialogMode::Save, "Projects|*.TUNDO", "*.TUNDO");
    EXPECT_EQ(shown.toStdString(), dir_);
    EXPECT_EQ(proposed.toStdString(), "Fresh & _b_bold__b_.tundo");
}

// The last folder used, removed since, opens the next dialog at the nearest
// folder above it that is still there, and the proposed name stays; a folder
// that is not there at all (none given, a relative name) opens at the home
// folder, never at the process's working folder. Nothing fails either way.
TEST_F(QtFileDialogs, ALastFolderRemovedSinceStartsAtTheNearestOneAboveOrAtHome) {
    std::filesystem::create_directories(dir_ + "/drivers/old");
    std::string folder, name;
    ctx.UltimaCartella = dir_ + "/drivers/old/";
    std::filesystem::remove_all(dir_ + "/drivers");

    struct Case {
        const char* name;
        bool save;
        std::string folder;  // "" : the last folder used
        std::string proposed;
        QString expected;
    };
    const QString home = QDir::homePath();
    const Case cases[] = {
        {"open in the last folder", false, "", "", QString::fromStdString(dir_)},
        {"save in the last folder", true, "", "W20.spk", QString::fromStdString(dir_)},
        {"save beside a file whose folder has gone", true, dir_ + "/drivers/old/", dir_ + "/drivers/old/W20.spk",
         QString::fromStdString(dir_)},
        {"a relative folder", false, "drivers/old/", "", home},
        {"nothing of it there", false, "/zeph-none-such/drivers/", "", home},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString shown, proposed;
        WhenModal(c.save ? QtUiServices::kSaveDialogName : QtUiServices::kOpenDialogName, [&](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            shown = dialog->directory().absolutePath();
            proposed = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
            qobject_cast<QDialog*>(w)->reject();
        });
        folder = c.folder;
        name = c.proposed;
        ShowFileDialog(ctx, folder, name, c.save ? FileDialogMode::Save : FileDialogMode::Open, "Drivers|*.SPK",
                       "*.SPK");
        EXPECT_EQ(shown, c.expected);
        if (c.save) {
            EXPECT_EQ(proposed, "W20.spk");
        }
        EXPECT_TRUE(ctx.ErroreCalcolo);  // cancelled, nothing failed
    }

    // The desktop's dialog asked for no folder at all (a graph's picture
    // before any file dialog was used) opens at home.
    QString shown;
    WhenModal(QtUiServices::kSaveDialogName, [&](QWidget* w) {
        shown = qobject_cast<QFileDialog*>(w)->directory().absolutePath();
        qobject_cast<QDialog*>(w)->reject();
    });
    EXPECT_EQ(ui_->SaveFileDialog("", "", "Image|*.png", ""), "");
    EXPECT_EQ(shown, home);
}

TEST_F(QtFileDialogs, CancelGivesNothingAndSetsTheFlag) {
    WhenModal(QtUiServices::kOpenDialogName, [](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    std::string folder = dir_, name = "old.pgt";
    EXPECT_EQ(ShowFileDialog(ctx, folder, name, FileDialogMode::Open, "Projects|*.PGT", "*.PGT"), "");
    EXPECT_TRUE(ctx.ErroreCalcolo);
    EXPECT_EQ(name, "");

    WhenModal(QtUiServices::kSaveDialogName, [](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    name = "new.pgt";
    EXPECT_EQ(ShowFileDialog(ctx, folder, name, FileDialogMode::Save, "Projects|*.PGT", "*.PGT"), "");
    EXPECT_TRUE(ctx.ErroreCalcolo);
}

// The dialogs' titles speak the language of their labels: Italian while
// Qt's Italian texts are in use, English again after.
TEST_F(QtFileDialogs, TitlesFollowTheLanguageOfQtsTexts) {
    struct Case {
        const char* languageFile;
        QString open, save;
    };
    const Case cases[] = {{"italiano.lng", "Apri", "Salva come"}, {"english.lng", "Open", "Save As"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(UseQtTranslations(c.languageFile)) << c.languageFile;
        QString open, save;
        WhenModal(QtUiServices::kOpenDialogName, [&open](QWidget* w) {
            open = w->windowTitle();
            qobject_cast<QDialog*>(w)->reject();
        });
        std::string folder = dir_, name;
        ShowFileDialog(ctx, folder, name, FileDialogMode::Open, "Projects|*.PGT", "*.PGT");
        WhenModal(QtUiServices::kSaveDialogName, [&save](QWidget* w) {
            save = w->windowTitle();
            qobject_cast<QDialog*>(w)->reject();
        });
        name = "new.pgt";
        ShowFileDialog(ctx, folder, name, FileDialogMode::Save, "Projects|*.PGT", "*.PGT");
        EXPECT_EQ(open, c.open) << c.languageFile;
        EXPECT_EQ(save, c.save) << c.languageFile;
    }
}

// The list's size, type and date columns show their texts whole, in either
// language: a user comparing two files of a driver sees which is newer.
TEST_F(QtFileDialogs, TheListsColumnsShowTheirTextsWhole) {
    for (const char* languageFile : {"italiano.lng", "english.lng"}) {
        SCOPED_TRACE(languageFile);
        ASSERT_TRUE(UseQtTranslations(languageFile));
        std::vector<std::string> cut;
        WhenModal(QtUiServices::kOpenDialogName, [&cut](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            dialog->setViewMode(QFileDialog::Detail);
            Listed(dialog);
            auto* tree = dialog->findChild<QTreeView*>("treeView");
            if (!tree) {
                cut.push_back("no detail view");
            } else {
                dialog->show();
                QTest::qWait(50);
                const QHeaderView* header = tree->header();
                for (int c = 0; c < header->count(); ++c) {
                    if (header->isSectionHidden(c)) continue;
                    const QString title = tree->model()->headerData(c, Qt::Horizontal).toString();
                    const int titleWidth = header->fontMetrics().horizontalAdvance(title);
                    // The names may be shortened in a narrow window; the other columns never.
                    const int needed = c == 0 ? titleWidth : std::max(titleWidth, static_cast<QAbstractItemView*>(tree)->sizeHintForColumn(c));
                    if (header->sectionSize(c) < needed)
                        cut.push_back(title.toStdString() + " " + std::to_string(header->sectionSize(c)) + " < " +
                                      std::to_string(needed));
                }
            }
            auto* places = dialog->findChild<QListView*>("sidebar");
            if (places && places->viewport()->width() < static_cast<QAbstractItemView*>(places)->sizeHintForColumn(0))
                cut.push_back("places " + std::to_string(places->viewport()->width()));
            qobject_cast<QDialog*>(w)->reject();
        });
        std::string folder = dir_, name;
        ShowFileDialog(ctx, folder, name, FileDialogMode::Open, "Projects|*.PGT;*.TXT", "*.PGT");
        EXPECT_TRUE(cut.empty()) << ::testing::PrintToString(cut);
    }
}

TEST_F(QtFileDialogs, SavingOverAFileAsksAndNoKeepsIt) {
    QString question, title, proposed;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    WhenModal(QtUiServices::kSaveDialogName, [&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        EXPECT_EQ(dialog->windowTitle(), "Save As");
        proposed = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
        WhenModal(QtUiServices::kMessageBoxName,
                  [&](QWidget* box) { Press(box, QMessageBox::No, &question, &icon, &title); });
        Choose(dialog, "box.pgt");
    });
    std::string folder = dir_, name = "box.pgt";
    EXPECT_EQ(ShowFileDialog(ctx, folder, name, FileDialogMode::Save, "Projects|*.PGT", "*.PGT"), "");
    EXPECT_TRUE(ctx.ErroreCalcolo);
    EXPECT_EQ(name, existing_);  // the caller keeps the chosen name
    EXPECT_EQ(proposed, "box.pgt");
    EXPECT_EQ(question, QString::fromStdString(existing_ + "\nThis file already exists.\nDo you want to replace it?"));
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(title, "Tundo5");
    std::string content;
    ASSERT_TRUE(ReadFileBytes(existing_, content));
    EXPECT_EQ(content, "original");

    // Yes takes the name.
    WhenModal(QtUiServices::kSaveDialogName, [&](QWidget* w) {
        WhenModal(QtUiServices::kMessageBoxName, [&](QWidget* box) { Press(box, QMessageBox::Yes); });
        Choose(w, "box.pgt");
    });
    EXPECT_EQ(ShowFileDialog(ctx, folder, name, FileDialogMode::Save, "Projects|*.PGT", "*.PGT"), existing_);
    EXPECT_FALSE(ctx.ErroreCalcolo);
}

TEST_F(QtFileDialogs, SaveAddsTheDefaultExtensionToABareName) {
    WhenModal(QtUiServices::kSaveDialogName, [&](QWidget* w) { Choose(w, "newbox"); });
    std::string folder = dir_, name;
    EXPECT_EQ(ShowFileDialog(ctx, folder, name, FileDialogMode::Save, "Projects|*.PGT", "*.PGT"),
              dir_ + "/newbox.pgt");
    EXPECT_FALSE(ctx.ErroreCalcolo);
}

TEST_F(QtFileDialogs, ABareNameTakesTheExtensionOfTheFormatChosen) {
    struct Case {
        std::string proposed;
        int chooseFilter;  // -1: the one the dialog shows
        QString shownFilter;  // the format shown when the dialog opens
        std::string written;
    } cases[] = {
        {"", -1, "Tundo (*.TUNDO)", "/plain.tundo"},
        {"", 1, "Tundo (*.TUNDO)", "/plain.pgt"},
        // A proposed name shows its own format.
        {"box.pgt", -1, "Text (*.PGT)", "/plain.pgt"},
        {"box.pgt", 0, "Text (*.PGT)", "/plain.tundo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proposed + " " + std::to_string(c.chooseFilter));
        QString shown;
        WhenModal(QtUiServices::kSaveDialogName, [&](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            shown = dialog->selectedNameFilter();
            if (c.chooseFilter >= 0) {
                // As the user picks it in the list of formats.
                auto* formats = dialog->findChild<QComboBox*>("fileTypeCombo");
                ASSERT_NE(formats, nullptr);
                formats->setCurrentIndex(c.chooseFilter);
                emit formats->activated(c.chooseFilter);
                emit formats->textActivated(formats->itemText(c.chooseFilter));
            }
            // The folder is read in the background and may select the
            // proposed file when it is done: the name is typed after that.
            Listed(dialog);
            Choose(dialog, "plain");
        });
        std::string folder = dir_, name = c.proposed;
        EXPECT_EQ(ShowFileDialog(ctx, folder, name, FileDialogMode::Save, "Tundo|*.TUNDO|Text|*.PGT", "*.TUNDO"),
                  dir_ + c.written);
        EXPECT_EQ(shown, c.shownFilter);
    }
}

// A file or project name is shown as written, never read as markup: every
// kind of message box shows "<h1>" and "&amp;" literally.
TEST_F(QtFileDialogs, NamesInMessageBoxesAreShownAsPlainText) {
    const std::string name = "/tmp/<h1>Big</h1> &amp; <b>bold.tundo";
    const std::vector<std::function<void()>> asks = {
        [&] { ui_->ShowMessage(name, MessageIcon::Critical); },
        [&] { ui_->ShowTitledMessage(name, MessageIcon::None, "x"); },
        [&] { ui_->AskYesNo(name, MessageIcon::Question); },
        [&] { ui_->AskYesNoCancel(name, MessageIcon::Question); },
    };
    for (std::size_t i = 0; i < asks.size(); ++i) {
        SCOPED_TRACE(i);
        Qt::TextFormat format = Qt::AutoText;
        QString text;
        WhenModal(QtUiServices::kMessageBoxName, [&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            format = box->textFormat();
            text = box->text();
            box->done(0);
        });
        asks[i]();
        EXPECT_EQ(format, Qt::PlainText);
        EXPECT_EQ(text, QString::fromStdString(name));
    }
}

TEST_F(QtFileDialogs, FileErrorBoxShowsTheMessageAndTheFile) {
    ctx.ErrorTexts[13] = "The file is damaged.";
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    WhenModal(QtUiServices::kMessageBoxName, [&](QWidget* box) { Press(box, QMessageBox::Ok, &text, &icon, &title); });
    ShowFileError(ctx, 13, existing_);
    EXPECT_EQ(text, QString::fromStdString("The file is damaged.\nFile: " + existing_));
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(title, "Tundo5");
}
