/*
 * Tests the update check from end to end: parsing the server's version file, comparing versions,
 * fetching the file and offering the download. CheckForUpdate asks a TextFetcher for
 * lastversion.txt under the base address, followed by the query. It parses the answer and returns
 * an UpdateOffer. OfferUpdate then asks the UI, unless the update is automatic, and hands the
 * https download address to the shell. The fixture wires a scripted UI, fetcher and shell, which
 * record what was asked, fetched and opened.
 */
#include <gtest/gtest.h>

#include "support/service_test_support.h"
#include "shared-windows/widgets/curl_text_fetcher.h"
#include "shared-windows/widgets/update_check.h"
#include "support/scripted_shell.h"

using namespace zeph;
using zeph::testing::ScriptedUi;

namespace {

// Values split at commas with optional spaces, or one per line with CR LF or LF ends; quotes
// around the installer are dropped. In the fourth case the blank second line is passed over, so 5,
// 0 and 14 fill the three numbers.
TEST(VersionFile, ReadsTheFourValuesInEitherLayout) {
    struct Case {
        const char* text;
        int major, minor, revision;
        const char* installer;
    } cases[] = {
        {"5,1,0,TundoSetup.exe", 5, 1, 0, "TundoSetup.exe"},
        {" 5 , 1 , 0 , \"TundoSetup.exe\" ", 5, 1, 0, "TundoSetup.exe"},
        {"5\r\n1\r\n0\r\n\"TundoSetup.exe\"\r\n", 5, 1, 0, "TundoSetup.exe"},
        {"5\n\n0\n14\nsetup-5.0.14.exe\n", 5, 0, 14, "setup-5.0.14.exe"},
        {"-1,32767,9,a_b.msi", -1, 32767, 9, "a_b.msi"},
    };
    for (const Case& c : cases) {
        ServerVersion v = ParseVersionFile(c.text);
        EXPECT_EQ(v.version.major, c.major) << c.text;
        EXPECT_EQ(v.version.minor, c.minor) << c.text;
        EXPECT_EQ(v.version.revision, c.revision) << c.text;
        EXPECT_EQ(v.installer, c.installer) << c.text;
    }
}

// Numbers must be whole and lie in a 16-bit signed range: 40000 and -32769 fail where 32767 and -1
// pass. The installer must be a bare file name, with no slash, query, space or "..".
TEST(VersionFile, RefusesShortBadOrUnsafeContents) {
    const char* bad[] = {
        "",
        "5,1,0",
        "5,x,0,setup.exe",
        "5,1.5,0,setup.exe",
        "5,40000,0,setup.exe",
        "5,1,-32769,setup.exe",
        "5,1,0,../../etc/passwd",
        "5,1,0,\"sub/setup.exe\"",
        "5,1,0,setup.exe?x=1",
        "5,1,0,\"a b.exe\"",
        "5,1,0,\"..\"",
    };
    for (const char* text : bad) EXPECT_THROW(ParseVersionFile(text), UpdateCheckError) << text;
}

// Major, then minor, then revision are compared as numbers, not as text: 5.0.140 is newer than
// 5.0.14, while 5.0.9 and an equal 5.0.14 are not.
TEST(VersionFile, ComparesNumberByNumber) {
    const ProgramVersion program{5, 0, 14};
    struct Case {
        ProgramVersion server;
        bool newer;
    } cases[] = {
        {{5, 1, 0}, true}, {{5, 0, 9}, false}, {{4, 9, 99}, false}, {{5, 0, 14}, false},
        {{5, 0, 15}, true}, {{6, 0, 0}, true}, {{5, 0, 140}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsNewerVersion(c.server, program), c.newer)
            << c.server.major << "." << c.server.minor << "." << c.server.revision;
}

// Records every address asked for; when ok is false it hands back an empty body along with false.
class ScriptedFetcher : public TextFetcher {
public:
    std::vector<std::string> requested;
    bool ok = true;
    std::string body;
    bool Fetch(const std::string& url, std::string& out) override {
        requested.push_back(url);
        out = ok ? body : "";
        return ok;
    }
};

class UpdateCheck : public ::testing::Test {
protected:
    // A fixed query keeps the fetched address predictable, unlike UpdateQuery's time-of-day text.
    void SetUp() override {
        ctx.Ui = &ui;
        shell.mayRun = false;  // the update check never runs a program
        options.enabled = true;
        options.baseAddress = "https://updates.example.org/tundo";
        options.program = {5, 0, 14};
        options.query = "?fakeParam=101500";
    }
    ProgramContext ctx;
    ScriptedUi ui;
    ScriptedFetcher fetcher;
    zeph::testing::ScriptedShell shell;
    UpdateCheckOptions options;
};

// Neither a switched-off check nor an empty base address reaches the fetcher.
TEST_F(UpdateCheck, SwitchedOffOrWithoutAddressAsksNothing) {
    options.enabled = false;
    EXPECT_FALSE(CheckForUpdate(ctx, fetcher, options).newer);
    options.enabled = true;
    options.baseAddress.clear();
    EXPECT_FALSE(CheckForUpdate(ctx, fetcher, options).newer);
    EXPECT_TRUE(fetcher.requested.empty());
    EXPECT_TRUE(ctx.ProceduraCorrente.empty());
}

TEST_F(UpdateCheck, AFailedFetchEndsSilentlyAndClearsTheErrorContext) {
    fetcher.ok = false;
    EXPECT_FALSE(CheckForUpdate(ctx, fetcher, options).newer);
    ASSERT_EQ(fetcher.requested.size(), 1u);
    // The address is the base, then "/lastversion.txt", then the query, unchanged.
    EXPECT_EQ(fetcher.requested[0], "https://updates.example.org/tundo/lastversion.txt?fakeParam=101500");
    EXPECT_TRUE(ctx.ProceduraCorrente.empty());
    EXPECT_TRUE(ctx.FileCorrente.empty());
    EXPECT_TRUE(ui.asked.empty());
}

TEST_F(UpdateCheck, ANewerVersionIsOfferedWithItsDownloadAddress) {
    fetcher.body = "5,1,0,\"Tundo-5.1.0.exe\"\r\n";
    UpdateOffer offer = CheckForUpdate(ctx, fetcher, options);
    ASSERT_TRUE(offer.newer);
    // The installer name, unquoted, joined to the base with one "/".
    EXPECT_EQ(offer.downloadAddress, "https://updates.example.org/tundo/Tundo-5.1.0.exe");
    EXPECT_EQ(fetcher.requested.size(), 1u);  // nothing else is downloaded
    EXPECT_TRUE(ctx.ProceduraCorrente.empty());

    // An equal version gives no offer.
    fetcher.body = "5,0,14,Tundo.exe";
    EXPECT_FALSE(CheckForUpdate(ctx, fetcher, options).newer);
}

// The server's answer is no update information when it is not a version
// file: whoever controls the answer must not put a box in front of every
// start, and the settings file's "damaged" wording does not belong to it.
TEST_F(UpdateCheck, AMalformedAnswerShowsNothingAndOffersNothing) {
    // Too few values, a web page, a path as installer, an out-of-range number and a run of 4000
    // commas must all fail without throwing.
    const std::string answers[] = {"5,1\r\n", "<html>gateway timeout</html>", "5,1,0,../setup.exe",
                                   "9,99999,0,a.exe", std::string(4000, ',')};
    for (const std::string& answer : answers) {
        SCOPED_TRACE(answer);
        fetcher.body = answer;
        UpdateOffer offer;
        EXPECT_NO_THROW(offer = CheckForUpdate(ctx, fetcher, options));
        EXPECT_FALSE(offer.newer);
        // The streamed message is built only when the check fails, that is when shown has an
        // entry, so index 0 exists.
        EXPECT_TRUE(ui.shown.empty()) << ui.shown[0].text;
        EXPECT_TRUE(ui.asked.empty());
        EXPECT_TRUE(ctx.ProceduraCorrente.empty());
        EXPECT_TRUE(ctx.FileCorrente.empty());
    }
}

// With false passed, the question is asked and a "no" opens nothing. With true, nothing is asked
// and the address is opened straight away, so the shell's count reaches 2.
TEST_F(UpdateCheck, TheOfferAsksUnlessAutomaticAndOnlyOpensTheAddress) {
    UpdateOffer offer;
    offer.newer = true;
    offer.downloadAddress = "https://updates.example.org/tundo/Tundo-5.1.0.exe";

    ui.answers = {false};
    EXPECT_FALSE(OfferUpdate(ctx, shell, offer, false, "New version?"));
    EXPECT_EQ(ui.asked, std::vector<std::string>{"New version?"});
    EXPECT_TRUE(shell.opened.empty());

    ui.answers = {true};
    EXPECT_TRUE(OfferUpdate(ctx, shell, offer, false, "New version?"));
    EXPECT_EQ(shell.opened, std::vector<std::string>{offer.downloadAddress});

    ui.asked.clear();
    EXPECT_TRUE(OfferUpdate(ctx, shell, offer, true, "New version?"));
    EXPECT_TRUE(ui.asked.empty());
    EXPECT_EQ(shell.opened.size(), 2u);

    // An address that is not https never reaches the browser.
    offer.downloadAddress = "file:///tmp/Tundo.exe";
    EXPECT_FALSE(OfferUpdate(ctx, shell, offer, true, "New version?"));
    EXPECT_EQ(shell.opened.size(), 2u);
}

// Refused addresses still empty the output body, overwriting "old".
TEST(CurlTextFetcherTest, RefusesAddressesThatAreNotHttps) {
    CurlTextFetcher fetcher;
    std::string body = "old";
    EXPECT_FALSE(fetcher.Fetch("http://127.0.0.1:9/lastversion.txt", body));
    EXPECT_FALSE(fetcher.Fetch("file:///etc/passwd", body));
    EXPECT_FALSE(fetcher.Fetch("ftp://example.org/x", body));
    EXPECT_TRUE(body.empty());
}

// Each of the three numbers is written as two digits, so 9, 5, 3 gives 090503.
TEST(UpdateQueryText, IsTheTimeOfDayAsDigits) { EXPECT_EQ(UpdateQuery(9, 5, 3), "?fakeParam=090503"); }

}  // namespace

namespace zeph {
namespace {

// A trailing slash is trimmed and the scheme's case is kept. An empty host, query, space, line end
// or backslash yields "", the same empty base that switches the check off.
TEST(UpdateFolder, OnlyAPlainHttpsAddressSwitchesTheCheckOn) {
    const struct {
        const char* given;
        const char* used;
    } cases[] = {
        {"https://updates.example.org/tundo", "https://updates.example.org/tundo"},
        {"HTTPS://updates.example.org/tundo/", "HTTPS://updates.example.org/tundo"},
        {"", ""},
        {"http://updates.example.org/tundo", ""},
        {"ftp://updates.example.org/tundo", ""},
        {"file:///tmp/tundo", ""},
        {"https://", ""},
        {"https:///", ""},
        {"https://updates.example.org/tundo?x=1", ""},
        {"https://updates.example.org/tun do", ""},
        {"https://updates.example.org/tundo\n", ""},
        {"https://updates.example.org\\tundo", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(UpdateFolderAddress(c.given), c.used) << c.given;
}

}  // namespace
}  // namespace zeph
