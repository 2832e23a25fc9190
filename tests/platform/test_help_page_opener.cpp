// The help page goes to the desktop as a file address, and only when it exists.
#include <QDesktopServices>
#include <QObject>
#include <QUrl>
#include <cstdlib>
#include <gtest/gtest.h>

#include "common/files.h"
#include "platform/help_page_opener.h"

namespace {

// Stands in for the desktop's opener of file addresses.
class FileOpener : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

}  // namespace

TEST(HelpPage, OpensAnExistingPageAsAFileAddress) {
    char pattern[] = "/tmp/zeph-help-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    const std::string page = dir + "/help en#1.html";
    ASSERT_TRUE(zeph::WriteFileAtomic(page, "<html></html>"));

    FileOpener opener;
    QDesktopServices::setUrlHandler("file", &opener, "open");
    EXPECT_TRUE(zeph::OpenHelpPage(page));
    EXPECT_FALSE(zeph::OpenHelpPage(dir + "/help-it.html"));
    EXPECT_FALSE(zeph::OpenHelpPage(""));
    QDesktopServices::unsetUrlHandler("file");

    ASSERT_EQ(opener.opened.size(), 1);
    EXPECT_TRUE(opener.opened[0].isLocalFile());
    EXPECT_EQ(opener.opened[0].toLocalFile().toStdString(), page);  // "#" stays part of the name
    std::system(("rm -rf '" + dir + "'").c_str());
}

#include "test_help_page_opener.moc"
