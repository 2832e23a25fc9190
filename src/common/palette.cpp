/*
 * Builds an indexed picture from 0xRRGGBB pixels in three passes. The first counts each colour in
 * order of first appearance, and the second keeps the most frequent colours up to the palette
 * size. The third maps each pixel to its own colour's index or, for a dropped colour, to the
 * nearest kept one. The top byte is masked away before every lookup, so pixels that differ only
 * there share one entry.
 */
#include "common/palette.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

namespace zeph {

namespace {

// Squared distance over the three 8-bit channels; at most 3 * 255^2, well within int.
int Distance(std::uint32_t a, std::uint32_t b) {
    int dr = static_cast<int>((a >> 16) & 0xff) - static_cast<int>((b >> 16) & 0xff);
    int dg = static_cast<int>((a >> 8) & 0xff) - static_cast<int>((b >> 8) & 0xff);
    int db = static_cast<int>(a & 0xff) - static_cast<int>(b & 0xff);
    return dr * dr + dg * dg + db * db;
}

}  // namespace

IndexedPicture ReduceToPalette(const std::vector<std::uint32_t>& pixels, int maxColours) {
    // Requests outside 1..256 are clamped; 256 is the most that uint8 indices can address.
    maxColours = std::clamp(maxColours, 1, 256);
    IndexedPicture result;
    result.indices.resize(pixels.size());

    // Colours in order of first appearance, with their counts.
    struct Entry {
        std::uint32_t colour;
        std::size_t count;
        std::size_t first;
    };
    std::vector<Entry> entries;
    std::unordered_map<std::uint32_t, std::size_t> slot;  // colour -> entry
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        std::uint32_t c = pixels[i] & 0xffffffu;
        // A new colour takes the next entry slot; the count is then raised for new and known
        // colours alike.
        auto [it, added] = slot.try_emplace(c, entries.size());
        if (added) entries.push_back({c, 0, i});
        ++entries[it->second].count;
    }

    if (entries.size() > static_cast<std::size_t>(maxColours)) {
        // stable_sort keeps first-appearance order among equal counts, so ties go to the colour
        // met first.
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry& a, const Entry& b) { return a.count > b.count; });
        entries.resize(static_cast<std::size_t>(maxColours));
    }

    std::unordered_map<std::uint32_t, std::uint8_t> index;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        result.palette.push_back(entries[k].colour);
        index.emplace(entries[k].colour, static_cast<std::uint8_t>(k));
    }

    for (std::size_t i = 0; i < pixels.size(); ++i) {
        std::uint32_t c = pixels[i] & 0xffffffu;
        auto it = index.find(c);
        if (it == index.end()) {
            // The strict < below picks the lowest palette index among equally near colours. A
            // non-empty picture always has at least one kept colour, because maxColours is at
            // least 1.
            int best = std::numeric_limits<int>::max();
            std::uint8_t bestIndex = 0;
            for (std::size_t k = 0; k < result.palette.size(); ++k) {
                int d = Distance(c, result.palette[k]);
                if (d < best) {
                    best = d;
                    bestIndex = static_cast<std::uint8_t>(k);
                }
            }
            it = index.emplace(c, bestIndex).first;  // remembered for the next pixel of that colour
        }
        result.indices[i] = it->second;
    }
    return result;
}

}  // namespace zeph
