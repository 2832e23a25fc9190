#pragma once
// GIF encoding with giflib (Qt reads GIF but cannot write it).
#include <string>

class QImage;

namespace zeph {

// Encodes the picture as a GIF with a palette of at most 256 colours that
// keeps the picture's own colours (see ReduceToPalette). Transparency is
// dropped. False with a reason in `error` when the picture is empty, too
// large for the format (65535 pixels a side) or giflib fails.
bool EncodeGif(const QImage& picture, std::string& bytes, std::string* error = nullptr);

}  // namespace zeph
