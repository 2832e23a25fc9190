#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/palette.h"

using namespace zeph;

TEST(Palette, FewColoursAreKeptExactly) {
    const std::vector<std::uint32_t> pixels = {0xffffff, 0x0000ff, 0xff000000u | 0xffffff, 0x008000, 0x0000ff};
    IndexedPicture p = ReduceToPalette(pixels);
    ASSERT_EQ(p.palette, (std::vector<std::uint32_t>{0xffffff, 0x0000ff, 0x008000}));
    EXPECT_EQ(p.indices, (std::vector<std::uint8_t>{0, 1, 0, 2, 1}));
}

TEST(Palette, ManyColoursKeepTheFrequentOnesAndMapTheRestToTheNearest) {
    // A graph-like picture: a white background, a grey grid, a red curve, and
    // 400 shades (anti-aliasing) that appear once each.
    std::vector<std::uint32_t> pixels(5000, 0xffffff);
    for (std::size_t i = 0; i < 300; ++i) pixels[i] = 0xc0c0c0;
    for (std::size_t i = 300; i < 500; ++i) pixels[i] = 0xd00000;
    for (std::uint32_t v = 0; v < 200; ++v) {
        pixels[600 + v] = 0xd00000u | ((v + 1) << 8);
        pixels[800 + v] = (v << 16) | (v << 8) | v;
    }
    IndexedPicture p = ReduceToPalette(pixels, 256);
    ASSERT_EQ(p.palette.size(), 256u);
    EXPECT_EQ(p.palette[0], 0xffffffu);
    EXPECT_EQ(p.palette[1], 0xc0c0c0u);
    EXPECT_EQ(p.palette[2], 0xd00000u);
    ASSERT_EQ(p.indices.size(), pixels.size());
    auto distance = [](std::uint32_t a, std::uint32_t b) {
        int dr = int((a >> 16) & 0xff) - int((b >> 16) & 0xff);
        int dg = int((a >> 8) & 0xff) - int((b >> 8) & 0xff);
        int db = int(a & 0xff) - int(b & 0xff);
        return dr * dr + dg * dg + db * db;
    };
    int exact = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        std::uint32_t shown = p.palette[p.indices[i]];
        if (i < 600 || i >= 1000) {
            EXPECT_EQ(shown, pixels[i]) << i;  // the graph's own colours stay exact
        }
        int best = 1 << 30;
        for (std::uint32_t c : p.palette) best = std::min(best, distance(c, pixels[i]));
        EXPECT_EQ(distance(shown, pixels[i]), best) << i;  // never a worse colour than needed
        if (shown == pixels[i]) ++exact;
    }
    // 402 colours (grey 192 is the grid's): the 253 single shades met first
    // keep their slots, the other 146 greys are shown by a neighbour.
    EXPECT_EQ(exact, 5000 - 146);
}

TEST(Palette, SmallLimit) {
    IndexedPicture p = ReduceToPalette({0x000000, 0x000000, 0xffffff, 0x101010, 0xf0f0f0}, 2);
    EXPECT_EQ(p.palette, (std::vector<std::uint32_t>{0x000000, 0xffffff}));
    EXPECT_EQ(p.indices, (std::vector<std::uint8_t>{0, 0, 1, 0, 1}));
}
