/*
 * Tests the link and shell helpers. FindLink finds the earliest lowercase http, https or mailto
 * link in a text. ApriDocumento passes absolute paths and file URLs to the shell's file opener and
 * web or mail links to its URL opener, and refuses anything else. EvidenziaLink marks the found
 * link in a rich-text target. The help page is picked from the language file name and opened only
 * when it exists. ScriptedShell records each request, so the tests compare its lists afterwards.
 */
#include <gtest/gtest.h>

#include "common/help_page.h"
#include "common/shell.h"
#include "support/service_test_support.h"
#include "support/scripted_shell.h"

using namespace zeph;
using zeph::testing::TempFolder;

namespace {

// One FindLink case: the text and the link expected in it, where an empty link means none is
// found.
struct LinkCase {
    const char* name;
    std::string text;
    std::string link;
    std::size_t start;
};

class LinkFinder : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkFinder, FindsTheEarliestLink) {
    const LinkCase& k = GetParam();
    LinkMatch m = FindLink(k.text);
    // found is checked against a non-empty expected link, so a case with no link also requires
    // m.text to be empty.
    EXPECT_EQ(m.found, !k.link.empty());
    EXPECT_EQ(m.text, k.link);
    // Position and length are checked only when a link is found; cases without one leave start at
    // 0 unused.
    if (m.found) {
        EXPECT_EQ(m.start, k.start);
        EXPECT_EQ(m.length, k.link.size());
        // Checking the substring ties start and length to the real text, not just to each other.
        EXPECT_EQ(k.text.substr(m.start, m.length), k.link);
    }
}

// The lambda names each instance after LinkCase::name, so names must be unique and valid test
// identifiers.
INSTANTIATE_TEST_SUITE_P(
    Notes, LinkFinder,
    ::testing::Values(
        LinkCase{"None", "no link here", "", 0},
        LinkCase{"Empty", "", "", 0},
        LinkCase{"HttpsBeforeHttp", "see https://a.example/x then http://b.example", "https://a.example/x", 4},
        LinkCase{"MailBeforeWeb", "mail mailto:me@example.org or http://x.example", "mailto:me@example.org", 5},
        LinkCase{"AtEnd", "site: http://x.example/p?q=1", "http://x.example/p?q=1", 6},
        LinkCase{"EndsAtLineBreak", "http://x.example/a\r\nnext line", "http://x.example/a", 0},
        LinkCase{"EndsAtLoneLineFeed", "go http://x.example\nmore", "http://x.example", 3},
        LinkCase{"EndsAtTab", "http://x.example\tmore", "http://x.example", 0},
        LinkCase{"CapitalSchemeNotFound", "HTTP://x.example", "", 0},
        LinkCase{"UnknownSchemeNotFound", "ftp://x.example file:///etc/passwd", "", 0},
        LinkCase{"AfterUtf8Text", "perché https://x.example", "https://x.example", 8}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OpenDocument, OpensPathsAndTheThreeLinkSchemesOnly) {
    zeph::testing::ScriptedShell shell;
    EXPECT_TRUE(ApriDocumento(shell, "/home/x/My Docs/a b.pdf"));
    EXPECT_TRUE(ApriDocumento(shell, "file:///home/x/help.html"));
    EXPECT_TRUE(ApriDocumento(shell, "https://example.org/p"));
    EXPECT_TRUE(ApriDocumento(shell, "HTTP://example.org"));
    EXPECT_TRUE(ApriDocumento(shell, "mailto:me@example.org"));
    // Refused: empty text, other schemes, relative paths and a file: URL without an absolute path.
    for (const char* refused : {"", "javascript:alert(1)", "smb://host/share", "relative/file.txt", "file:relative",
                                "ftp://example.org"})
        EXPECT_FALSE(ApriDocumento(shell, refused)) << refused;
    // Refused inputs reach neither list, and the accepted ones keep their call order; the file URL
    // arrives as a plain path.
    EXPECT_EQ(shell.files, (std::vector<std::string>{"/home/x/My Docs/a b.pdf", "/home/x/help.html"}));
    EXPECT_EQ(shell.urls,
              (std::vector<std::string>{"https://example.org/p", "HTTP://example.org", "mailto:me@example.org"}));
}

// Fake target that records what EvidenziaLink asks of a rich-text box.
class FakeRichText : public LinkHighlightTarget {
public:
    std::string text;
    bool underlineCleared = false;
    std::size_t markStart = 0, markLength = 0;
    // Counts MarkLink calls, so a test can prove that none was made.
    int marks = 0;
    std::string PlainText() const override { return text; }
    void ClearUnderline() override { underlineCleared = true; }
    void MarkLink(std::size_t start, std::size_t length) override {
        markStart = start;
        markLength = length;
        ++marks;
    }
};

TEST(HighlightLink, MarksTheLinkOrLeavesTheBoxAlone) {
    FakeRichText box;
    box.text = "Designer notes\r\nhttp://zeph.example/box more";
    EXPECT_EQ(EvidenziaLink(box), "http://zeph.example/box");
    EXPECT_TRUE(box.underlineCleared);
    EXPECT_EQ(box.markStart, 16u);
    EXPECT_EQ(box.markLength, 23u);

    FakeRichText plain;
    plain.text = "nothing to see";
    EXPECT_EQ(EvidenziaLink(plain), "");
    // Without a link, the box's underline is not even cleared.
    EXPECT_FALSE(plain.underlineCleared);
    EXPECT_EQ(plain.marks, 0);
}

TEST(HelpPage, ChosenByLanguageAndOpenedOnlyWhenPresent) {
    TempFolder dir;
    zeph::testing::ScriptedShell shell;
    // The language file name is matched without regard to case; AiutoPresente is false because the
    // page is not written yet.
    HelpPage it = ImpostaFileAiuto(dir.path(), "Italiano.LNG");
    EXPECT_EQ(it.FileAiuto, dir / "help-it.html");
    EXPECT_FALSE(it.AiutoPresente);
    // A language without its own page falls back to the English one.
    EXPECT_EQ(ImpostaFileAiuto(dir.path(), "deutsch.lng").FileAiuto, dir / "help-en.html");
    // With no page on disk, MostraAiuto returns false and asks the shell for nothing.
    EXPECT_FALSE(MostraAiuto(shell, dir.path(), "italiano.lng"));
    EXPECT_TRUE(shell.files.empty());

    zeph::testing::WriteBytes(dir / "help-it.html", "<html></html>");
    EXPECT_TRUE(ImpostaFileAiuto(dir.path(), "italiano.lng").AiutoPresente);
    EXPECT_TRUE(MostraAiuto(shell, dir.path(), "italiano.lng"));
    EXPECT_EQ(shell.files, std::vector<std::string>{dir / "help-it.html"});
}

}  // namespace
