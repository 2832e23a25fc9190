#pragma once
// The outline of a picture-shaped window: the picture's rows cut into runs of
// pixels that are not of the transparent colour.
#include <cstdint>
#include <vector>

namespace zeph {

// A rectangle in pixels, right and bottom exclusive.
struct RegionRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const RegionRect&) const = default;
};

// The transparent-colour value that means "take the picture's bottom-left
// pixel". The colour 1 itself can therefore never be the transparent one.
constexpr std::int32_t kTransparentFromPicture = 1;

// Scans a picture of width x height pixels, given row by row from the top as
// colours red + 256*green + 65536*blue, and returns one rectangle one pixel
// high per maximal run of pixels that differ from `transColor`, rows from the
// top, runs from the left. When `transColor` is kTransparentFromPicture it is
// replaced by the colour of the bottom-left pixel first, and the caller's
// variable receives the colour used. An empty picture (or one with fewer
// pixels than width x height) gives no rectangles.
std::vector<RegionRect> ScanPictureRuns(const std::vector<std::int32_t>& colours, int width, int height,
                                        std::int32_t& transColor);

// The runs of one row of `width` colours, as ScanPictureRuns gives them for
// the row `y` (with `transColor` already a colour), added to `runs`.
void AppendRowRuns(const std::int32_t* row, int width, int y, std::int32_t transColor, std::vector<RegionRect>& runs);

}  // namespace zeph
