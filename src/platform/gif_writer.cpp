/*
 * Encodes a QImage as GIF bytes in memory with giflib. EncodeGif checks the size, reduces each
 * pixel to 24-bit RGB, and lets ReduceToPalette choose at most 256 colours and an index for each
 * pixel. It builds a power-of-two colour map from them, then streams the screen descriptor, image
 * descriptor and rows through a giflib handle. That handle's write callback, AppendBytes, appends
 * to a local string. The caller's `bytes` is replaced only on success, and each failure reports a
 * reason through SetError.
 */
#include "platform/gif_writer.h"

#include <gif_lib.h>

#include <QImage>
#include <algorithm>
#include <vector>

#include "common/palette.h"

namespace zeph {

namespace {

// This is giflib's write callback. UserData is the string given to EGifOpen, and returning
// `length` tells giflib that every byte was taken.
int AppendBytes(GifFileType* gif, const GifByteType* data, int length) {
    auto* out = static_cast<std::string*>(gif->UserData);
    out->append(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length));
    return length;
}

// The reason is optional, so a null `error` discards it.
void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

// For a code it has no text for, GifErrorString may return null, so the bare number is reported
// instead.
std::string GifReason(int code) {
    const char* text = GifErrorString(code);
    return text ? std::string(text) : "GIF error " + std::to_string(code);
}

}  // namespace

bool EncodeGif(const QImage& picture, std::string& bytes, std::string* error) {
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0) {
        SetError(error, "empty picture");
        return false;
    }
    // GIF stores width and height in 16 bits.
    if (picture.width() > 65535 || picture.height() > 65535) {
        SetError(error, "picture too large for GIF");
        return false;
    }
    // Format_RGB32 gives 0xffRRGGBB for every pixel whatever the source format. The mask below
    // drops the alpha byte, which is why transparency is lost.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    const int width = rgb.width();
    const int height = rgb.height();

    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < width; ++x) pixels.push_back(line[x] & 0xffffffu);
    }
    IndexedPicture indexed = ReduceToPalette(pixels, 256);

    // giflib wants a power-of-two colour table of at least 2 entries.
    const int bits = GifBitSize(static_cast<int>(std::max<std::size_t>(indexed.palette.size(), 2)));
    const int tableSize = 1 << bits;
    std::vector<GifColorType> colours(static_cast<std::size_t>(tableSize), GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < indexed.palette.size(); ++i) {
        std::uint32_t c = indexed.palette[i];
        colours[i] = GifColorType{static_cast<GifByteType>((c >> 16) & 0xff), static_cast<GifByteType>((c >> 8) & 0xff),
                                  static_cast<GifByteType>(c & 0xff)};
    }
    ColorMapObject* map = GifMakeMapObject(tableSize, colours.data());
    if (!map) {
        SetError(error, "out of memory");
        return false;
    }

    std::string out;
    int code = 0;
    GifFileType* gif = EGifOpen(&out, AppendBytes, &code);
    if (!gif) {
        GifFreeMapObject(map);
        SetError(error, GifReason(code));
        return false;
    }
    // The colour resolution is `bits` and the background index is 0. The image is not interlaced,
    // and with no local map it uses the global map.
    bool ok = EGifPutScreenDesc(gif, width, height, bits, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < height; ++y) {
        // Indices are row-major, `width` per row, so row y starts at y * width.
        GifPixelType* line = indexed.indices.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        ok = EGifPutLine(gif, line, width) == GIF_OK;
    }
    // The handle's error is read before EGifCloseFile, which frees the handle.
    if (!ok) code = gif->Error;
    int closeCode = 0;
    // Closing always runs. Its error is reported only when nothing failed before, so the first
    // failure's code is the one kept.
    if (EGifCloseFile(gif, &closeCode) != GIF_OK && ok) {
        ok = false;
        code = closeCode;
    }
    GifFreeMapObject(map);
    if (!ok) {
        SetError(error, GifReason(code));
        return false;
    }
    // Swapping hands over the encoded bytes without a copy.
    bytes.swap(out);
    return true;
}

}  // namespace zeph
