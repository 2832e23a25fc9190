// The image-file writer: every format it is asked for, read back.
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "common/files.h"
#include "platform/gif_writer.h"
#include "platform/image_file.h"
#include "support/temp_folder.h"

using namespace zeph;

namespace {

// A picture like an exported graph: 800 x 480, white, a grey grid, two
// smooth curves and a caption.
QImage GraphPicture(bool antialiased = true) {
    // RGB32 carries no alpha. The lossless test converts read-back images to this same format
    // before comparing them.
    QImage picture(800, 480, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing, antialiased);
    p.setPen(QColor(192, 192, 192));
    // Vertical lines start at x = 40 and come every 76 pixels. Horizontal lines come every 42
    // pixels from y = 20 through y = 440, which gives 11 lines.
    for (int x = 40; x < 800; x += 76) p.drawLine(x, 20, x, 440);
    for (int y = 20; y <= 440; y += 42) p.drawLine(40, y, 780, y);
    QPolygonF red, blue;
    for (int x = 40; x < 780; ++x) {
        // The red curve is centred at x = 300 and stays within 240 ± 150. The blue one stays
        // within 300 ± 60.
        red << QPointF(x, 240 - 150 * std::tanh((x - 300) / 80.0));
        blue << QPointF(x, 300 + 60 * std::sin(x / 50.0));
    }
    p.setPen(QPen(QColor(208, 0, 0), 2));
    p.drawPolyline(red);
    p.setPen(QPen(QColor(0, 0, 160), 1));
    p.drawPolyline(blue);
    // Only the antialiased picture gets the caption. The plain picture keeps to the few pen
    // colours on white that the exactness checks depend on.
    if (antialiased) {
        p.setPen(Qt::black);
        p.drawText(QRect(0, 445, 800, 30), Qt::AlignCenter, "Frequency response");
    }
    return picture;
}

class ImageFiles : public ::testing::Test {
protected:
    // Each error event the writer raises is stored as a (status, text) pair, so tests can count
    // the events and check their contents.
    void SetUp() override {
        dir_ = temp_.path();
        writer.Error = [this](int status, const std::string& text) { errors.emplace_back(status, text); };
    }
    std::string Path(const std::string& name) const { return dir_ + "/" + name; }
    // Reads the whole file and keeps its first n bytes. The result is shorter than n if the file
    // is shorter.
    static std::string Head(const std::string& path, std::size_t n) {
        std::string bytes;
        ReadFileBytes(path, bytes);
        return bytes.substr(0, n);
    }

    ImageFileWriter writer;
    std::vector<std::pair<int, std::string>> errors;
    zeph::testing::TempFolder temp_{"zeph-images"};
    std::string dir_;
};

}  // namespace

// The extension picks the format regardless of its case. PictureBoxToFile returns -1 on success.
TEST_F(ImageFiles, EachFormatIsWrittenAndReadsBackAtItsSize) {
    struct Case {
        const char* name;
        const char* format;  // as QImageReader names it
        std::string magic;
    };
    const Case cases[] = {
        {"graph.png", "png", "\x89PNG"},        {"graph.PNG", "png", "\x89PNG"},
        {"graph.Png", "png", "\x89PNG"},        {"graph.jpg", "jpeg", "\xFF\xD8\xFF"},
        {"graph.JPEG", "jpeg", "\xFF\xD8\xFF"}, {"graph.tif", "tiff", "II*"},
        {"graph.TIFF", "tiff", "II*"},          {"graph.gif", "gif", "GIF8"},
        {"graph.bmp", "bmp", "BM"},
    };
    const QImage picture = GraphPicture();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(writer.PictureBoxToFile(picture, Path(c.name)), -1);
        // The file's first bytes must be the ones the expected format's files begin with.
        EXPECT_EQ(Head(Path(c.name), c.magic.size()), c.magic);
        QImageReader reader(QString::fromStdString(Path(c.name)));
        // Makes the reader name the format from the bytes it reads, not from the file name.
        reader.setDecideFormatFromContent(true);
        EXPECT_EQ(reader.format().toStdString(), c.format);
        QImage back = reader.read();
        ASSERT_FALSE(back.isNull()) << reader.errorString().toStdString();
        EXPECT_EQ(back.size(), QSize(800, 480));
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(ImageFiles, LosslessFormatsKeepTheGraphColours) {
    // Without anti-aliasing a graph has few colours: PNG, TIFF and GIF must
    // give every pixel back exactly.
    const QImage picture = GraphPicture(false);
    for (const char* name : {"exact.png", "exact.tif", "exact.gif"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(writer.PictureBoxToFile(picture, Path(name)), -1);
        // Converting to RGB32 makes QImage equality compare pixel values in the same format as the
        // original.
        QImage back = QImage(QString::fromStdString(Path(name))).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(back, picture);
    }
    // With anti-aliasing the GIF keeps the frequent colours exactly.
    const QImage smooth = GraphPicture(true);
    ASSERT_EQ(writer.PictureBoxToFile(smooth, Path("smooth.gif")), -1);
    QImage back = QImage(QString::fromStdString(Path("smooth.gif"))).convertToFormat(QImage::Format_RGB32);
    // The points sit on the background, on the vertical grid line at x = 116, and where the lines
    // x = 40 and y = 62 cross.
    for (QPoint p : {QPoint(5, 5), QPoint(116, 100), QPoint(40, 62)}) EXPECT_EQ(back.pixel(p), smooth.pixel(p));
}

TEST_F(ImageFiles, JpegQualityFollowsTheJRule) {
    const QImage picture = GraphPicture();
    ASSERT_EQ(writer.PictureBoxToFile(picture, Path("default.jpg")), -1);
    // ".jpe" and ".jfif" go to the JPEG encoder too. Byte-equal output for the default call and
    // this one shows that an omitted quality means 85.
    ASSERT_EQ(writer.PictureBoxToFile(picture, Path("q85.jpe")), -1);
    ASSERT_EQ(writer.PictureBoxToFile(picture, Path("q20.jfif"), 20), -1);
    std::string d, q85, q20;
    ReadFileBytes(Path("default.jpg"), d);
    ReadFileBytes(Path("q85.jpe"), q85);
    ReadFileBytes(Path("q20.jfif"), q20);
    EXPECT_EQ(d, q85);  // quality 85 when left out
    EXPECT_LT(q20.size(), q85.size());
    // A quality the encoder cannot take is refused through the error path;
    // other formats take no quality at all.
    EXPECT_EQ(writer.PictureBoxToFile(picture, Path("bad.jpg"), 101), 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], std::make_pair(2, std::string("Invalid Parameter")));
    EXPECT_FALSE(FileExists(Path("bad.jpg")));
    // PNG ignores the quality argument, so 101 still succeeds there.
    EXPECT_EQ(writer.PictureBoxToFile(picture, Path("any.png"), 101), -1);
}

TEST_F(ImageFiles, NamesWithoutAnEncoderReturnZeroWithoutAnEvent) {
    const QImage picture = GraphPicture(false);
    // "graph" has no dot, and "graph." has an empty extension. In "dir.png/graph" the dot is only
    // in the folder name, so the extension is taken from the last path component alone.
    for (const std::string name : {"graph.xyz", "graph", "graph.", "dir.png/graph"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(writer.PictureBoxToFile(picture, Path(name)), 0);
        EXPECT_FALSE(FileExists(Path(name)));
    }
    // Unlike a failed write, a name with no encoder returns 0 without raising any error event.
    EXPECT_TRUE(errors.empty());
}

TEST_F(ImageFiles, FailuresRaiseTheErrorEventAndKeepTheOldFile) {
    ASSERT_TRUE(WriteFileAtomic(Path("keep.png"), "old picture"));
    // A null picture is refused as an invalid parameter before keep.png is touched. A missing
    // folder gives the File Not Found status instead.
    EXPECT_EQ(writer.PictureBoxToFile(QImage(), Path("keep.png")), 0);
    EXPECT_EQ(writer.PictureBoxToFile(GraphPicture(false), Path("missing/graph.gif")), 0);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], std::make_pair(2, std::string("Invalid Parameter")));
    EXPECT_EQ(errors[1], std::make_pair(10, std::string("File Not Found")));
    std::string bytes;
    ReadFileBytes(Path("keep.png"), bytes);
    EXPECT_EQ(bytes, "old picture");
}

// An image saved over a read-only one, a folder or a pipe (or a link to
// one) replaces nothing and says why; a writable one is replaced.
TEST_F(ImageFiles, PlacesThatMayNotBeReplacedAreKept) {
    ASSERT_TRUE(WriteFileAtomic(Path("locked.png"), "old picture"));
    ASSERT_EQ(::chmod(Path("locked.png").c_str(), 0444), 0);
    ASSERT_EQ(::mkdir(Path("folder.png").c_str(), 0700), 0);
    ASSERT_EQ(::mkfifo(Path("pipe.png").c_str(), 0600), 0);
    ASSERT_EQ(::symlink(Path("pipe.png").c_str(), Path("link.png").c_str()), 0);
    for (const char* name : {"locked.png", "folder.png", "pipe.png", "link.png"}) {
        SCOPED_TRACE(name);
        struct stat before {};
        // lstat does not follow the link, so the inode compared is that of link.png itself. An
        // unchanged inode shows the entry was not replaced.
        ASSERT_EQ(::lstat(Path(name).c_str(), &before), 0);
        errors.clear();
        EXPECT_EQ(writer.PictureBoxToFile(GraphPicture(false), Path(name)), 0);
        EXPECT_EQ(errors.size(), 1u);
        EXPECT_FALSE(writer.WriteFailure().empty());
        struct stat after {};
        ASSERT_EQ(::lstat(Path(name).c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
    }
    std::string bytes;
    ReadFileBytes(Path("locked.png"), bytes);
    EXPECT_EQ(bytes, "old picture");
    ASSERT_EQ(::chmod(Path("locked.png").c_str(), 0644), 0);
    // Once the file is writable again, the save replaces its text with PNG bytes.
    EXPECT_EQ(writer.PictureBoxToFile(GraphPicture(false), Path("locked.png")), -1);
    EXPECT_EQ(Head(Path("locked.png"), 4), "\x89PNG");
}

TEST_F(ImageFiles, EncoderPatternsAndLoading) {
    // Every pattern belongs to one encoder, whatever its case.
    EXPECT_EQ(writer.EncoderIndex("*.jpg"), writer.EncoderIndex("*.JPEG"));
    EXPECT_EQ(writer.EncoderIndex("*.Jfif"), writer.EncoderIndex("*.JPE"));
    EXPECT_NE(writer.EncoderIndex("*.gif"), writer.EncoderIndex("*.png"));
    EXPECT_TRUE(writer.Encoders()[static_cast<std::size_t>(writer.EncoderIndex("*.GIF"))].giflib);
    // An unknown or empty extension gives -1.
    EXPECT_EQ(writer.EncoderIndex("*.xyz"), -1);
    EXPECT_EQ(writer.EncoderIndex("*."), -1);
    // FileExtension returns the text after the last dot of the last path component, with its case
    // kept, or "" when that component has no dot.
    EXPECT_EQ(ImageFileWriter::FileExtension("/a/b.c/name"), "");
    EXPECT_EQ(ImageFileWriter::FileExtension("/a/name.Tiff"), "Tiff");

    ASSERT_EQ(writer.PictureBoxToFile(GraphPicture(false), Path("load.png")), -1);
    QImage loaded = writer.FilenameToIPicture(Path("load.png"));
    EXPECT_EQ(loaded.size(), QSize(800, 480));
    // Loading a missing file returns a null image and raises one error event with status 10.
    EXPECT_TRUE(writer.FilenameToIPicture(Path("none.png")).isNull());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].first, 10);
}

TEST(GdiStatusText, KnownAndUnknownNumbers) {
    EXPECT_EQ(ImageFileWriter::GdiErrorString(1), "Generic Error");
    EXPECT_EQ(ImageFileWriter::GdiErrorString(13), "Unknown Image Format");
    EXPECT_EQ(ImageFileWriter::GdiErrorString(20), "Property Not Supported");
    // Numbers outside the table, whether below or above it, all get the same unknown-error text.
    for (int unknown : {0, 21, -1}) EXPECT_EQ(ImageFileWriter::GdiErrorString(unknown), "Unknown GDI+ Error");
}

TEST(GifEncoding, TinyAndEmptyPictures) {
    std::string bytes, error;
    QImage dot(1, 1, QImage::Format_RGB32);
    dot.fill(QColor(10, 20, 30));
    // A single pixel must round-trip through the encoder with its exact colour. A null image makes
    // EncodeGif fail and fill the error text it is given.
    ASSERT_TRUE(EncodeGif(dot, bytes));
    QImage back;
    ASSERT_TRUE(back.loadFromData(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), "GIF"));
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32).pixel(0, 0), dot.pixel(0, 0));
    EXPECT_FALSE(EncodeGif(QImage(), bytes, &error));
    EXPECT_FALSE(error.empty());
}
