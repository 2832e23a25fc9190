// The print canvas on QPrinter, printing to a PDF file: the page's printable
// area, line advance, pen state, and a job that cannot start or has ended.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QPrinter>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <iterator>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/qt_print_canvas.h"
#include "support/temp_folder.h"

using namespace zeph;

namespace {

class PdfPrinter : public ::testing::Test {
protected:
    PdfPrinter() {
        folder = temp_.path();
        file = folder + "/page.pdf";
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(file));
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    }
    static std::string ReadAll(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The page contents of the file, inflated: the drawing operators.
    std::string PageContents() const {
        const std::string pdf = ReadAll(file);
        std::string contents;
        for (std::size_t at = pdf.find("stream\n"); at != std::string::npos; at = pdf.find("stream\n", at + 1)) {
            if (at >= 3 && pdf.compare(at - 3, 3, "end") == 0) continue;
            const std::size_t begin = at + 7, end = pdf.find("endstream", begin);
            if (end == std::string::npos) break;
            // A zlib stream, given the length prefix that qUncompress takes
            // (a hint: it grows its buffer as needed).
            QByteArray packed("\x00\x10\x00\x00", 4);
            packed.append(pdf.data() + begin, static_cast<qsizetype>(end - begin));
            contents += qUncompress(packed).toStdString();
        }
        return contents;
    }
    std::string Head() const {
        std::ifstream in(file, std::ios::binary);
        std::string head(5, '\0');
        in.read(head.data(), 5);
        return head;
    }
    zeph::testing::TempFolder temp_{"zeph-print"};
    std::string folder;
    std::string file;
    QPrinter printer{QPrinter::HighResolution};
};

TEST_F(PdfPrinter, PrintsOnTheA4PrintableAreaInMillimetres) {
    QtPrintCanvas canvas(printer);
    EXPECT_NEAR(canvas.PrintableWidth(), 190, 0.5);
    EXPECT_NEAR(canvas.PrintableHeight(), 277, 0.5);
    EXPECT_NEAR(canvas.TwipsPerPixelX(), 1440.0 / printer.resolution(), 1e-9);

    canvas.SetFont(PrintFont{"Verdana", 8, false});
    const double line = canvas.LineHeight();
    EXPECT_GT(line, 2.5);  // an 8-point line is about 3.4 mm
    EXPECT_LT(line, 4.5);
    canvas.CurrentX(12);
    canvas.PrintLine("Report text");
    EXPECT_DOUBLE_EQ(canvas.CurrentX(), 0);
    EXPECT_NEAR(canvas.CurrentY(), line, 1e-9);
    canvas.PrintText("Left ");
    EXPECT_NEAR(canvas.CurrentX(), canvas.TextWidth("Left "), 1e-9);
    EXPECT_GT(canvas.TextWidth("Left "), 0);

    canvas.DrawWidth(6);
    canvas.Rectangle(20, 20, 170, 120, 0x404040);
    canvas.PenMode(PrintPenMode::NoOp);
    canvas.LineTo(100, 100, 0xFF);
    EXPECT_DOUBLE_EQ(canvas.CurrentX(), 100);  // the pen moves even when nothing is drawn
    canvas.PenMode(PrintPenMode::CopyPen);
    canvas.SetPoint(50, 50, 0xC00000);
    canvas.NewPage();
    EXPECT_DOUBLE_EQ(canvas.CurrentY(), 0);
    canvas.PrintLine("Second page");
    canvas.EndDoc();
    canvas.EndDoc();
    EXPECT_EQ(Head(), "%PDF-");
    EXPECT_GT(std::filesystem::file_size(file), 500u);
    EXPECT_THROW(canvas.PrintLine("after the end"), std::logic_error);
}

// A curve printed a short line at a time, lying on a grid line: each line
// that starts where the one before ended joins it in one stroked path, so a
// viewer smooths the curve as one line and does not show it beaded or dashed
// where its joints overlap. A line in another colour, a point, a text or a
// jump of the pen starts a new path.
TEST_F(PdfPrinter, AConnectedCurveIsStrokedAsOnePath) {
    {
        QtPrintCanvas canvas(printer);
        canvas.DrawWidth(12);
        canvas.Line(20, 60, 170, 60, 0x999999);  // the grid line
        canvas.CurrentX(20);
        canvas.CurrentY(60);
        for (int i = 1; i <= 150; ++i) canvas.LineTo(20 + i, 60 + (i % 2) * 0.001, 0x733390);
        canvas.CurrentX(20);  // a jump: a second path
        canvas.CurrentY(80);
        for (int i = 1; i <= 150; ++i) canvas.LineTo(20 + i, 80, 0x733390);
        canvas.EndDoc();
    }
    const std::string contents = PageContents();
    ASSERT_FALSE(contents.empty());
    int paths = 0, lines = 0;
    for (std::size_t at = contents.find('\n'); at != std::string::npos; at = contents.find('\n', at + 1)) {
        if (at >= 2 && contents.compare(at - 2, 2, " m") == 0) ++paths;
        if (at >= 2 && contents.compare(at - 2, 2, " l") == 0) ++lines;
    }
    EXPECT_EQ(paths, 3) << "the grid line and two curve paths";
    EXPECT_EQ(lines, 301);
}

TEST_F(PdfPrinter, AJobThatCannotStartIsReported) {
    printer.setOutputFileName(QString::fromStdString(folder + "/missing/page.pdf"));
    EXPECT_THROW(QtPrintCanvas canvas(printer), std::runtime_error);
}

// A job whose file takes nothing (/dev/full stands in for a full disk)
// starts, but does not finish: the end of the job says so.
TEST_F(PdfPrinter, AJobThatCannotBeWrittenWholeIsReportedAtItsEnd) {
    printer.setOutputFileName("/dev/full");
    QtPrintCanvas canvas(printer);
    canvas.PrintLine("Report text");
    EXPECT_THROW(canvas.EndDoc(), std::runtime_error);
}

// A report printed again over a good one, when the disk takes only part of
// it (a file size limit stands in for a full disk): the job is reported as
// not finished, the good file stays whole, and nothing is left beside it. A
// read-only file is refused before anything is written.
TEST_F(PdfPrinter, AFailedJobLeavesTheFileItWouldReplaceAsItWas) {
    {
        QtPrintCanvas canvas(printer);
        canvas.PrintLine("The good report");
        canvas.EndDoc();
    }
    const std::string good = ReadAll(file);
    ASSERT_TRUE(PdfFileComplete(QString::fromStdString(file)));

    struct rlimit before {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    auto* previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = before;
    small.rlim_cur = 600;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    bool failed = false;
    {
        QtPrintCanvas canvas(printer);
        for (int i = 0; i < 200; ++i) canvas.PrintLine("A longer report that the disk cannot hold, line " + std::to_string(i));
        try {
            canvas.EndDoc();
        } catch (const std::runtime_error&) {
            failed = true;
        }
    }
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_TRUE(failed);
    EXPECT_TRUE(ReadAll(file) == good) << "the good report was replaced";
    EXPECT_EQ(printer.outputFileName().toStdString(), file);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);

    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    EXPECT_THROW(QtPrintCanvas canvas(printer), std::runtime_error);
    EXPECT_TRUE(ReadAll(file) == good);
}

// A whole PDF file ends with its trailer; a cut one, an empty one, a folder
// or a device does not count as written.
TEST_F(PdfPrinter, OnlyAWholePdfFileCountsAsWritten) {
    {
        QtPrintCanvas canvas(printer);
        canvas.PrintLine("Report text");
        canvas.EndDoc();
    }
    EXPECT_TRUE(PdfFileComplete(QString::fromStdString(file)));
    std::string whole;
    {
        std::ifstream in(file, std::ios::binary);
        whole.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::string cut = folder + "/cut.pdf", empty = folder + "/empty.pdf";
    std::ofstream(cut, std::ios::binary) << whole.substr(0, whole.size() * 2 / 3);
    std::ofstream(empty, std::ios::binary).flush();
    for (const std::string& path : {cut, empty, folder, std::string("/dev/full"), folder + "/none.pdf"})
        EXPECT_FALSE(PdfFileComplete(QString::fromStdString(path))) << path;
}

}  // namespace
