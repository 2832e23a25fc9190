/*
 * Maps file-name extensions to image encoders, writes pictures through them, and reads images
 * back. The constructor builds encoders_, first from kFamilies and then from every other format
 * QImageWriter reports. patternIndex_ maps each upper-case "*.EXT" pattern to the first encoder
 * that claimed it. PictureBoxToFile picks an encoder by extension and encodes into memory with
 * QImageWriter or EncodeGif. It stops when WriteProtectedReason gives a reason, and otherwise
 * writes through WriteFileAtomic. Each failure after a known extension goes through RaiseError,
 * which keeps the first reason in writeFailure_ and fires Error. FilenameToIPicture reads with
 * QImageReader and flattens onto black.
 */
#include "platform/image_file.h"

#include <unistd.h>

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <algorithm>
#include <cctype>

#include "common/files.h"
#include "common/text_case.h"
#include "platform/gif_writer.h"

namespace zeph {

namespace {

// The cast to unsigned char keeps toupper defined for bytes above 127.
std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The usual encoders first, each with the patterns of its family; the
// first encoder that claims a pattern keeps it.
struct Family {
    const char* format;
    const char* extensions;
    bool giflib;
};
// These families are added before Qt's own list, so their patterns stay with them. The GIF entry
// is added even when no Qt plugin can write GIF.
constexpr Family kFamilies[] = {
    {"bmp", "*.BMP;*.DIB;*.RLE", false},
    {"jpeg", "*.JPG;*.JPEG;*.JPE;*.JFIF", false},
    {"gif", "*.GIF", true},
    {"tiff", "*.TIF;*.TIFF", false},
    {"png", "*.PNG", false},
};

int StatusOfWriterError(QImageWriter::ImageWriterError error) {
    switch (error) {
        case QImageWriter::UnsupportedFormatError: return ImageFileWriter::UnknownImageFormat;
        case QImageWriter::InvalidImageError: return ImageFileWriter::InvalidParameter;
        case QImageWriter::DeviceError: return ImageFileWriter::Win32Error;
        default: return ImageFileWriter::GenericError;
    }
}

// Why a file could not be written in its folder.
int StatusOfFileFailure(const std::string& path) {
    std::string folder = GetFilePath(path);
    // A bare file name lives in the current folder.
    if (folder.empty()) folder = ".";
    if (!FolderExists(folder)) return ImageFileWriter::FileNotFound;
    // If the folder exists and is writable, the cause is unknown, so the status falls back to
    // Win32Error.
    if (access(folder.c_str(), W_OK) != 0) return ImageFileWriter::AccessDenied;
    return ImageFileWriter::Win32Error;
}

}  // namespace

ImageFileWriter::ImageFileWriter() { LoadEncoders(); }

void ImageFileWriter::LoadEncoders() {
    // Clearing both containers first keeps a repeated LoadEncoders call from adding duplicates.
    encoders_.clear();
    patternIndex_.clear();
    const QList<QByteArray> writable = QImageWriter::supportedImageFormats();
    auto canWrite = [&](const std::string& format) {
        return std::any_of(writable.begin(), writable.end(),
                           [&](const QByteArray& f) { return f.toLower().toStdString() == format; });
    };
    auto add = [&](Encoder encoder) {
        encoders_.push_back(std::move(encoder));
        AddExtensions(encoders_.back().extensions, ';', static_cast<int>(encoders_.size() - 1));
    };
    for (const Family& family : kFamilies) {
        // A family that Qt writes is skipped when no installed plugin supports it.
        if (!family.giflib && !canWrite(family.format)) continue;
        add({family.format, family.extensions, family.giflib});
    }
    // Whatever else Qt's plugins can write ("webp", "ppm", ...), one pattern
    // per format name, unless a family above already handles that name.
    for (const QByteArray& f : writable) {
        std::string format = f.toLower().toStdString();
        std::string pattern = "*." + Upper(format);
        // For example, Qt's "jpg" gives "*.JPG", which the jpeg family already claims, so it is
        // skipped. An unclaimed name becomes an encoder of its own.
        if (EncoderIndex(pattern) < 0) add({format, pattern, false});
    }
}

void ImageFileWriter::AddExtensions(const std::string& list, char separator, int index) {
    std::string::size_type start = 0;
    while (true) {
        auto end = list.find(separator, start);
        // Only the last piece is trimmed of spaces.
        std::string key = end == std::string::npos ? TrimSpaces(list.substr(start)) : list.substr(start, end - start);
        // A pattern that an earlier encoder claimed stays with it.
        if (!(end == std::string::npos && key.empty())) patternIndex_.emplace(Upper(key), index);
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

int ImageFileWriter::EncoderIndex(const std::string& pattern) const {
    // Both sides are upper-cased, so "*.png" and "*.PNG" find the same encoder.
    auto it = patternIndex_.find(Upper(pattern));
    return it == patternIndex_.end() ? -1 : it->second;
}

std::string ImageFileWriter::FileExtension(const std::string& name) {
    auto dot = name.rfind('.');
    if (dot == std::string::npos) return std::string();
    // A dot followed by '/' belongs to a folder name. For "dir.v2/file" the result is "".
    if (name.find('/', dot) != std::string::npos) return std::string();
    return name.substr(dot + 1);
}

void ImageFileWriter::RaiseError(int status) {
    // The first reason wins. A system reason already set by WriteFileAtomic or
    // WriteProtectedReason is kept, and only otherwise is the status name stored.
    if (writeFailure_.empty()) writeFailure_ = GdiErrorString(status);
    if (Error) Error(status, GdiErrorString(status));
}

int ImageFileWriter::PictureBoxToFile(const QImage& pic, const std::string& sFilename, int lQuality) {
    writeFailure_.clear();
    const std::string extension = FileExtension(sFilename);
    // A name without an extension looks up "*.", which no encoder claims, so the call returns 0
    // without an event.
    const int index = EncoderIndex("*." + extension);
    if (index < 0) return 0;
    if (pic.isNull()) {
        RaiseError(InvalidParameter);
        return 0;
    }
    const Encoder& encoder = encoders_[static_cast<std::size_t>(index)];
    // JPEG is decided by the extension's first letter, so the 0..100 check applies to every
    // extension starting with J.
    const bool jpeg = !extension.empty() && (extension[0] == 'J' || extension[0] == 'j');
    if (jpeg && (lQuality < 0 || lQuality > 100)) {
        RaiseError(InvalidParameter);
        return 0;
    }

    std::string bytes;
    if (encoder.giflib) {
        if (!EncodeGif(pic, bytes)) {
            RaiseError(GenericError);
            return 0;
        }
    } else {
        QByteArray data;
        QBuffer buffer(&data);
        // The encoder writes into `data` in memory, so nothing touches the target before encoding
        // has succeeded.
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, QByteArray::fromStdString(encoder.format));
        if (jpeg) writer.setQuality(lQuality);
        if (!writer.write(pic)) {
            RaiseError(StatusOfWriterError(writer.error()));
            return 0;
        }
        bytes.assign(data.constData(), static_cast<std::size_t>(data.size()));
    }

    // A read-only image is not replaced, as a read-only project is not.
    writeFailure_ = WriteProtectedReason(sFilename);
    // RaiseError keeps this reason, because writeFailure_ is no longer empty.
    if (!writeFailure_.empty()) {
        RaiseError(AccessDenied);
        return 0;
    }
    // On failure WriteFileAtomic fills writeFailure_ with the system's reason. StatusOfFileFailure
    // only chooses the status number from the folder's state.
    if (!WriteFileAtomic(sFilename, bytes, &writeFailure_)) {
        RaiseError(StatusOfFileFailure(sFilename));
        return 0;
    }
    return -1;
}

QImage ImageFileWriter::FilenameToIPicture(const std::string& sFilename) {
    const QString path = QString::fromStdString(sFilename);
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull()) {
        int status = GenericError;
        // A missing file is checked first, so it reports FileNotFound whatever error the reader
        // gave.
        if (!QFile::exists(path)) status = FileNotFound;
        else if (reader.error() == QImageReader::UnsupportedFormatError) status = UnknownImageFormat;
        else if (reader.error() == QImageReader::FileNotFoundError) status = FileNotFound;
        RaiseError(status);
        return QImage();
    }
    // Painting onto a canvas filled with black blends transparent and partly transparent pixels
    // onto black.
    QImage opaque(image.size(), QImage::Format_RGB32);
    opaque.fill(Qt::black);
    QPainter painter(&opaque);
    painter.drawImage(0, 0, image);
    painter.end();
    return opaque;
}

std::string ImageFileWriter::GdiErrorString(int lError) {
    static const char* const kTexts[] = {
        "Generic Error",          "Invalid Parameter",   "Out Of Memory",         "Object Busy",
        "Insufficient Buffer",    "Not Implemented",     "Win32 Error",           "Wrong State",
        "Aborted",                "File Not Found",      "Value Overflow",        "Access Denied",
        "Unknown Image Format",   "FontFamily Not Found", "FontStyle Not Found",  "Not TrueType Font",
        "Unsupported Gdiplus Version", "Gdiplus Not Initialized", "Property Not Found", "Property Not Supported",
    };
    // Status n is the table's entry n-1. 0 (Ok) and numbers above 20 get the fallback text.
    if (lError >= 1 && lError <= 20) return kTexts[lError - 1];
    return "Unknown GDI+ Error";
}

}  // namespace zeph
