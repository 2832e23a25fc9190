/*
 * Checks how a failure becomes an error box, a saved report file and an optional upload. ErrorInfo
 * carries number, description and source; the reporter adds the routine and file held in
 * ProgramContext, asks the user through the UI, and only on a yes saves the report under its data
 * folder and hands it to a ReportSender when an address is set. A fixed clock makes the saved
 * names predictable. Failures while saving or sending are shown to the user and never thrown.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "common/dates.h"
#include "common/error_report.h"
#include "common/language_support.h"
#include "common/files.h"
#include "common/settings_file.h"
#include "common/text_record.h"
#include "support/service_test_support.h"

using namespace zeph;
using zeph::testing::ReadBytes;
using zeph::testing::ScriptedUi;
using zeph::testing::TempFolder;

namespace {

const ErrorInfo kError{13, "Type mismatch, in field 4", "Tundo5"};

TEST(ErrorReportText, BoxAndFileForms) {
    std::string box = ErrorBoxText(kError, "CaricaEnvironment", "/home/u/Tundo.env", kReportQuestion);
    EXPECT_EQ(box,
              "\r\n- Software Error n°: 13\r\n- Description: Type mismatch, in field 4\r\n- Environment: Tundo5\r\n"
              "- Routine: CaricaEnvironment\r\n- File: /home/u/Tundo.env\r\n\r\n"
              "Do you want to keep a report of this error? It is saved on this computer; nothing is sent.");

    std::string file = ErrorReportText(kError, "CaricaEnvironment", "/home/u/Tundo.env");
    EXPECT_EQ(file,
              "\"Software Error n°:\",13\r\n\"Description:\",\"Type mismatch, in field 4\"\r\n"
              "\"Environment:\",\"Tundo5\"\r\n\"Routine:\",\"CaricaEnvironment\"\r\n"
              "\"File:\",\"/home/u/Tundo.env\"\r\n");
    // Each line reads back as one label and one value, commas and quotes included.
    ErrorInfo odd{5, "say \"no\", twice", "x"};
    // Commas survive because values are quoted, and the double quotes inside a description are
    // written as single quotes, so each value reads back whole.
    TextRecordReader r(ErrorReportText(odd, "R", "F"));
    EXPECT_EQ(r.ReadText(), "Software Error n°:");
    EXPECT_EQ(r.ReadNumber(), 5);
    EXPECT_EQ(r.ReadText(), "Description:");
    EXPECT_EQ(r.ReadText(), "say 'no', twice");
    EXPECT_EQ(r.ReadText(), "Environment:");
}

TEST(ErrorReportText, StampsAndRemoteNames) {
    double when = DateFromParts({2024, 3, 7, 9, 5, 1});
    // The stamp is day-month-year then hour.minute.second, two digits each; the remote name
    // lowercases the program name, adds the version and ends in .txt.
    EXPECT_EQ(ReportStamp(when), "07-03-2024 09.05.01");
    EXPECT_EQ(ReportRemoteName("Tundo", 5, "07-03-2024 09.05.01"), "/errors/tundo5/07-03-2024 09.05.01.txt");
    EXPECT_EQ(ReportRemoteName("Kelvra", 2, "x"), "/errors/kelvra2/x.txt");
}

TEST(ErrorReportText, ExceptionsCarryTheirNumbers) {
    // These two exception kinds map to fixed numbers; any other exception gets number 0, its own
    // message as description and the given source.
    EXPECT_EQ(ErrorFromException(std::out_of_range("index"), "Tundo5").number, 9);
    EXPECT_EQ(ErrorFromException(TextRecordError("end"), "Tundo5").number, 62);
    ErrorInfo plain = ErrorFromException(std::runtime_error("boom"), "Kelvra2");
    EXPECT_EQ(plain.number, 0);
    EXPECT_EQ(plain.description, "boom");
    EXPECT_EQ(plain.source, "Kelvra2");
}

// Records each call it accepts; with accept false it reports a sender error and returns false, and
// with throwInstead it throws before recording anything.
class FakeSender : public ReportSender {
public:
    bool accept = true;
    bool throwInstead = false;
    std::vector<std::string> addresses, names, bodies;
    bool Send(const std::string& address, const std::string& name, const std::string& body,
              std::string& error) override {
        if (throwInstead) throw std::runtime_error("network stack exploded");
        addresses.push_back(address);
        names.push_back(name);
        bodies.push_back(body);
        if (!accept) error = "HTTP 500";
        return accept;
    }
};

// The routine and file set here fill the Routine and File lines of every box these tests see.
class Reporter : public ::testing::Test {
protected:
    void SetUp() override {
        ctx.Ui = &ui;
        ctx.ProceduraCorrente = "CalcolaFiltroPassivo";
        ctx.FileCorrente = "box.pgt";
    }
    ErrorReporter Make(const std::string& address) {
        // The clock is fixed, so every report made here has the same stamp and therefore the same
        // saved name.
        return ErrorReporter(ctx, {"Tundo", 5, dir / "data/Tundo", address}, &sender,
                             [] { return DateFromParts({2024, 3, 7, 9, 5, 1}); });
    }
    TempFolder dir;
    ScriptedUi ui;
    ProgramContext ctx;
    FakeSender sender;
};

// The test relies on the scripted interface declining when no answer is queued.
TEST_F(Reporter, NoSendsNothingAndSavesNothing) {
    ErrorReporter r = Make("https://reports.example/post");
    r.SegnalaErrore(kError);
    ASSERT_EQ(ui.asked.size(), 1u);
    EXPECT_NE(ui.asked[0].find("- Routine: CalcolaFiltroPassivo\r\n- File: box.pgt\r\n\r\nDo you want"),
              std::string::npos);
    EXPECT_TRUE(sender.bodies.empty());
    // Declining does not even create the data folder.
    EXPECT_FALSE(FolderExists(dir / "data/Tundo"));
}

// A trap hands the reporter what it caught: a program file that could not be
// written is told plainly in the program's language, with no report offered;
// any other failure is a software error and gets the error box.
TEST_F(Reporter, AnUnwrittenFileIsToldPlainlyAndOtherFailuresAreReported) {
    // Only the unwritten-file text is given: %1 takes the path and %2 the reason.
    ctx.LanguageString = [](int n) {
        return n == file_texts::Unwritten ? std::string("Non scritto: %1 (%2).") : std::string();
    };
    ErrorReporter r = Make("");
    r.Report(SettingsWriteError("/home/u/.local/share/Zeph/Tundo/Tundo.env", "Spazio esaurito"), "Tundo5");
    // The write failure is shown, not asked: no report is offered for it.
    EXPECT_TRUE(ui.asked.empty());
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "Non scritto: /home/u/.local/share/Zeph/Tundo/Tundo.env (Spazio esaurito).");

    // Any other settings failure becomes a software error whose box carries the exception's text
    // and the environment given with it.
    r.Report(SettingsFileError("a settings file that is not a write failure"), "Tundo5");
    ASSERT_EQ(ui.asked.size(), 1u);
    EXPECT_NE(ui.asked[0].find("- Description: a settings file that is not a write failure"), std::string::npos);
    EXPECT_NE(ui.asked[0].find("- Environment: Tundo5"), std::string::npos);
}

TEST_F(Reporter, QuestionComesFromTheLanguage) {
    ctx.LanguageString = [](int n) { return n == kReportQuestionString ? std::string("Inviare?") : std::string(); };
    Make("").SegnalaErrore(kError);
    ASSERT_EQ(ui.asked.size(), 1u);
    // The last 10 characters are the line break (2) and the 8 of the language's question.
    EXPECT_EQ(ui.asked[0].substr(ui.asked[0].size() - 10), "\r\nInviare?");
}

// Reports are only saved unless the build names a report server: the box
// asked whether to send the report, and showed "Software Error n°: 0" for a
// failure without a number of its own.
TEST_F(Reporter, TheBoxOffersToKeepTheReportAndShowsNoNumberZero) {
    ErrorInfo unnumbered{0, "unknown failure", "Kelvra2"};
    Make("").SegnalaErrore(unnumbered);
    ASSERT_EQ(ui.asked.size(), 1u);
    // With number 0 the box has no Software Error line at all.
    EXPECT_EQ(ui.asked[0].find("Software Error"), std::string::npos) << ui.asked[0];
    // Without an address the question does not mention sending; its word sent does not contain
    // send.
    EXPECT_EQ(ui.asked[0].find("send"), std::string::npos) << ui.asked[0];
    EXPECT_NE(ui.asked[0].find(kReportQuestion), std::string::npos) << ui.asked[0];
    EXPECT_NE(ui.asked[0].find("- Description: unknown failure"), std::string::npos);

    // A numbered failure keeps its number.
    Make("").SegnalaErrore(kError);
    ASSERT_EQ(ui.asked.size(), 2u);
    EXPECT_NE(ui.asked[1].find("- Software Error n°: 13\r\n"), std::string::npos);
    // A build that sends reports says where.
    Make("https://reports.example/zeph").SegnalaErrore(kError);
    ASSERT_EQ(ui.asked.size(), 3u);
    // With an address the question names where the report goes.
    EXPECT_NE(ui.asked[2].find("send it to https://reports.example/zeph?"), std::string::npos) << ui.asked[2];

    // The shipped language files ask the same, in each language.
    for (const char* program : {"Tundo5", "Kelvra2"}) {
        for (const char* language : {"english.lng", "italiano.lng"}) {
            const std::string path = std::string(ZEPH_SOURCE_DIR) + "/resources/" + program + "/" + language;
            const std::string question = LanguageSupport::ReadLanguageFile(path, true).at(kReportQuestionString);
            EXPECT_EQ(question.find("send"), std::string::npos) << path;
            // In Italian the only mention of sending allowed is the one saying nothing is sent:
            // the first invia must be the start of inviato nulla, and in English both finds are
            // npos.
            EXPECT_EQ(question.find("invia"), question.find("inviato nulla")) << path;
        }
    }
}

TEST_F(Reporter, YesWithoutAddressSavesAndTellsWhere) {
    ui.answers = {true};
    Make("").SegnalaErrore(kError);
    // The report is saved under the data folder as the stamp plus .txt, with the routine and file
    // taken from the context.
    const std::string saved = dir / "data/Tundo/07-03-2024 09.05.01.txt";
    EXPECT_EQ(ReadBytes(saved), ErrorReportText(kError, "CalcolaFiltroPassivo", "box.pgt"));
    EXPECT_TRUE(sender.bodies.empty());
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_NE(ui.shown[0].text.find(saved), std::string::npos);

    // A second report in the same second does not replace the first.
    ReportOutcome again = Make("").InviaSegnalazione(kError, "R", "F");
    // The name taken by the first report gets a numbered suffix instead of being overwritten.
    EXPECT_EQ(again.savedPath, dir / "data/Tundo/07-03-2024 09.05.01 (2).txt");
    EXPECT_NE(ReadBytes(saved), ReadBytes(again.savedPath));
}

TEST_F(Reporter, WithAddressSavesAndSends) {
    ReportOutcome out = Make("https://reports.example/post").InviaSegnalazione(kError, "R", "F");
    EXPECT_TRUE(out.saved);
    EXPECT_TRUE(out.sent);
    ASSERT_EQ(sender.names.size(), 1u);
    EXPECT_EQ(sender.addresses[0], "https://reports.example/post");
    // The body sent is byte for byte the file just saved.
    EXPECT_EQ(sender.names[0], "/errors/tundo5/07-03-2024 09.05.01.txt");
    EXPECT_EQ(sender.bodies[0], ReadBytes(out.savedPath));
}

TEST_F(Reporter, FailuresAreToldAndNeverRaised) {
    // A refused send still leaves the report saved, and the sender's own error text reaches the
    // user.
    sender.accept = false;
    ReportOutcome refused = Make("https://reports.example/post").InviaSegnalazione(kError, "R", "F");
    EXPECT_TRUE(refused.saved);
    EXPECT_FALSE(refused.sent);
    ASSERT_FALSE(ui.shown.empty());
    EXPECT_NE(ui.shown.back().text.find("HTTP 500"), std::string::npos);

    // An exception from the sender is caught and its message kept in the outcome's error.
    sender.throwInstead = true;
    ReportOutcome thrown;
    EXPECT_NO_THROW(thrown = Make("https://reports.example/post").InviaSegnalazione(kError, "R", "F"));
    EXPECT_FALSE(thrown.sent);
    EXPECT_NE(thrown.error.find("exploded"), std::string::npos);

    // A data folder that cannot be made: nothing saved, the user told.
    zeph::testing::WriteBytes(dir / "blocked", "not a folder");
    ui.shown.clear();
    // Built without the fixed clock, since this case never reaches a saved name.
    ErrorReporter blocked(ctx, {"Tundo", 5, dir / "blocked/Tundo", ""}, &sender);
    ReportOutcome unsaved = blocked.InviaSegnalazione(kError, "R", "F");
    EXPECT_FALSE(unsaved.saved);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_NE(ui.shown[0].text.find("could not be saved"), std::string::npos);
}

}  // namespace
