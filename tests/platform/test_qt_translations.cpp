// Qt's own texts follow the program's language: the buttons of a message box
// and the file dialogs are Italian under the Italian language file and go
// back to English with the English one.
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include "platform/system_language_qt.h"

using namespace zeph;

namespace {

QString CancelButtonText() {
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    return box.button(QDialogButtonBox::Cancel)->text().remove('&');
}

TEST(QtTranslations, MessageBoxButtonsFollowTheLanguageFile) {
    ASSERT_TRUE(UseQtTranslations("italiano.lng")) << "Qt's Italian translation (qt6-translations-l10n) is installed";
    EXPECT_EQ(CancelButtonText(), "Annulla");
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:").remove('&'), "Nome del file:");
    // Chosen again: still one translator, still Italian.
    ASSERT_TRUE(UseQtTranslations("italiano.lng"));
    EXPECT_EQ(CancelButtonText(), "Annulla");

    ASSERT_TRUE(UseQtTranslations("english.lng"));
    EXPECT_EQ(CancelButtonText(), "Cancel");
}

}  // namespace
