#pragma once
// The image-file writer: saves a picture in the format its file name's
// extension names. PNG, JPEG, TIFF, BMP and the other formats Qt can write go
// through QImageWriter, GIF through giflib. Every file is written through a
// temporary file and renamed over the target, so a failed save never damages
// an existing file.
#include <QImage>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zeph {

// Writes pictures to image files (and reads them back) through Qt's image
// writers and giflib.
class ImageFileWriter {
public:
    // Status numbers passed with the Error event.
    enum Status {
        Ok = 0,
        GenericError = 1,
        InvalidParameter = 2,
        Win32Error = 7,
        FileNotFound = 10,
        AccessDenied = 12,
        UnknownImageFormat = 13,
    };

    struct Encoder {
        std::string format;      // Qt's format name ("png"), or "gif" for giflib
        std::string extensions;  // its patterns, "*.JPG;*.JPEG;*.JPE;*.JFIF"
        bool giflib = false;
    };

    // Learns the installed encoders and the patterns each one handles.
    ImageFileWriter();

    // Loads an image file; transparent pixels become black. A null image on
    // failure (with an Error event).
    QImage FilenameToIPicture(const std::string& sFilename);

    // Writes `pic` to `sFilename` in the format of its extension ("*." plus
    // the extension, letter case ignored). JPEG extensions (those beginning
    // with "J") are written with `lQuality` (0..100). -1 when the file was
    // written, 0 otherwise: an extension that no encoder handles returns 0
    // without an Error event; every other failure raises Error first.
    int PictureBoxToFile(const QImage& pic, const std::string& sFilename, int lQuality = 85);

    // The name of a status number ("Unknown GDI+ Error" for unknown ones).
    static std::string GdiErrorString(int lError);

    // The Error event: status and its name.
    std::function<void(int lGdiError, const std::string& sErrorDesc)> Error;
    // Why the last PictureBoxToFile did not write the file, in the system's
    // words where the system said why ("No space left on device"); "" after
    // a file that was written and for an extension no encoder handles.
    const std::string& WriteFailure() const { return writeFailure_; }

    const std::vector<Encoder>& Encoders() const { return encoders_; }
    // Index of the encoder for a pattern such as "*.png" (any case); -1 if none.
    int EncoderIndex(const std::string& pattern) const;
    // The text after the last "." of a file name; "" when there is none or a
    // "/" follows it.
    static std::string FileExtension(const std::string& name);

private:
    void LoadEncoders();
    void AddExtensions(const std::string& list, char separator, int index);
    void RaiseError(int status);

    std::vector<Encoder> encoders_;
    std::map<std::string, int> patternIndex_;  // upper-case pattern -> encoder
    std::string writeFailure_;
};

}  // namespace zeph
