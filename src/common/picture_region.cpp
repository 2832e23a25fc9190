/*
 * Cuts a picture into one-pixel-high rectangles that cover its non-transparent pixels, row by row.
 * ScanPictureRuns checks the size, resolves the transparent colour, and hands each row to
 * AppendRowRuns.
 */
#include "common/picture_region.h"

namespace zeph {

std::vector<RegionRect> ScanPictureRuns(const std::vector<std::int32_t>& colours, int width, int height,
                                        std::int32_t& transColor) {
    std::vector<RegionRect> runs;
    if (width <= 0 || height <= 0) return runs;
    if (colours.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) return runs;

    if (transColor == kTransparentFromPicture)
        transColor = colours[static_cast<std::size_t>(height - 1) * static_cast<std::size_t>(width)];

    for (int y = 0; y < height; ++y)
        AppendRowRuns(colours.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width), width, y,
                      transColor, runs);
    return runs;
}

void AppendRowRuns(const std::int32_t* row, int width, int y, std::int32_t transColor, std::vector<RegionRect>& runs) {
    int x = 0;
    while (x < width) {
        while (x < width && row[x] == transColor) ++x;
        if (x == width) break;
        int start = x;
        while (x < width && row[x] != transColor) ++x;
        // Each run ends at the first transparent pixel or at the row's end: the row T A A T B
        // gives {1, y, 3, y + 1} and {4, y, 5, y + 1}.
        runs.push_back({start, y, x, y + 1});
    }
}

}  // namespace zeph
