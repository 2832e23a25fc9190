#pragma once
// Reduction of a true-colour picture to an indexed one for palette image
// formats, keeping the picture's own colours where it has few of them.
#include <cstdint>
#include <vector>

namespace zeph {

struct IndexedPicture {
    // Colours 0xRRGGBB; at most the size asked for.
    std::vector<std::uint32_t> palette;
    // One palette index per pixel, in the order of the input.
    std::vector<std::uint8_t> indices;
};

// Maps pixels 0xRRGGBB (the top byte is ignored) to a palette of at most
// `maxColours` (1..256) entries. A picture with no more colours than that
// keeps every colour exactly. Otherwise the most frequent colours, which in
// a graph are its background, grid, text and curve colours, are kept exactly
// (ties go to the colour met first) and every other colour takes the nearest
// kept one (smallest squared distance in red, green and blue).
IndexedPicture ReduceToPalette(const std::vector<std::uint32_t>& pixels, int maxColours = 256);

}  // namespace zeph
