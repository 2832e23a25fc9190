#pragma once
// Where a control stands in its window: the left and top of its corner, its
// width and its height, in the unit that the table holding it states
// (pixels or twips).

namespace zeph {

// The fixed scale the windows' twips tables were drawn at.
inline constexpr int kTwipsPerPixel = 15;

struct ControlPlace {
    int left = 0, top = 0, width = 0, height = 0;
    constexpr int Right() const { return left + width; }
    bool operator==(const ControlPlace&) const = default;
};

}  // namespace zeph
