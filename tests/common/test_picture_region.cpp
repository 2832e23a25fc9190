#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/picture_region.h"

using namespace zeph;

namespace {

constexpr std::int32_t kWhite = 0xffffff;
constexpr std::int32_t kBlue = 0xff0000;  // blue in the high byte
constexpr std::int32_t kRed = 0x0000ff;

// A picture from rows of characters: '.' white, 'B' blue, 'R' red.
std::vector<std::int32_t> Picture(const std::vector<std::string>& rows) {
    std::vector<std::int32_t> pixels;
    for (const auto& row : rows)
        for (char c : row) pixels.push_back(c == '.' ? kWhite : c == 'B' ? kBlue : kRed);
    return pixels;
}

}  // namespace

TEST(PictureRegion, RunsOfASmallShape) {
    // Transparent corners, a filled middle that reaches the right edge on one
    // row, an empty row, and a transparent hole in the middle of a row.
    const std::vector<std::string> rows = {
        ".BB..",
        "BBBBB",
        ".....",
        "BR.RB",
        ".BBB.",
    };
    std::int32_t trans = kTransparentFromPicture;
    auto runs = ScanPictureRuns(Picture(rows), 5, 5, trans);
    EXPECT_EQ(trans, kWhite);  // bottom-left pixel
    const std::vector<RegionRect> expected = {
        {1, 0, 3, 1}, {0, 1, 5, 2}, {0, 3, 2, 4}, {3, 3, 5, 4}, {1, 4, 4, 5},
    };
    EXPECT_EQ(runs, expected);
}

TEST(PictureRegion, GivenColourAndBottomLeftColour) {
    const std::vector<std::string> rows = {
        "R.R",
        "RRB",
        "B.R",
    };
    // White given: every white pixel goes, also inside the picture.
    std::int32_t trans = kWhite;
    auto runs = ScanPictureRuns(Picture(rows), 3, 3, trans);
    EXPECT_EQ(trans, kWhite);
    EXPECT_EQ(runs, (std::vector<RegionRect>{{0, 0, 1, 1}, {2, 0, 3, 1}, {0, 1, 3, 2}, {0, 2, 1, 3}, {2, 2, 3, 3}}));

    // Taken from the picture: the bottom-left pixel is blue.
    trans = kTransparentFromPicture;
    runs = ScanPictureRuns(Picture(rows), 3, 3, trans);
    EXPECT_EQ(trans, kBlue);
    EXPECT_EQ(runs, (std::vector<RegionRect>{{0, 0, 3, 1}, {0, 1, 2, 2}, {1, 2, 3, 3}}));
}

TEST(PictureRegion, EmptyOrShortPicturesGiveNothing) {
    std::int32_t trans = kTransparentFromPicture;
    EXPECT_TRUE(ScanPictureRuns({}, 0, 0, trans).empty());
    EXPECT_TRUE(ScanPictureRuns({kRed, kRed}, 2, 2, trans).empty());
    EXPECT_EQ(trans, kTransparentFromPicture);
    // All transparent.
    EXPECT_TRUE(ScanPictureRuns(Picture({"...", "..."}), 3, 2, trans).empty());
    EXPECT_EQ(trans, kWhite);
}
