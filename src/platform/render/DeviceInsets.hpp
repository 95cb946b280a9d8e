#pragma once
#include <algorithm>
#include <optional>

#include "platform/render/Letterbox.hpp"
#include "platform/render/Screen.hpp"

// What of the window a phone's notch and rounded corners cover, as the
// browser reports it (env(safe-area-inset-*)); nothing on the desktop, where
// --notch simulates one instead.
class DeviceInsets {
public:
    struct Edges {
        int left = 0, top = 0, right = 0, bottom = 0; // output pixels of the window
        bool Any() const { return left > 0 || top > 0 || right > 0 || bottom > 0; }
    };
    static Edges Current();

    // The part of the letterboxed picture the edges leave free, in the
    // picture's pixels from its bottom-left; none when nothing is covered.
    static std::optional<SafeAreaRect> SafeArea(const Letterbox& box, const Edges& edges)
    {
        if (!edges.Any()) return std::nullopt;
        // The bars around the picture already keep it clear of part of each edge.
        const int left = std::max(0, edges.left - box.x);
        const int right = std::max(0, edges.right - box.x);
        const int top = std::max(0, edges.top - box.y);
        const int bottom = std::max(0, edges.bottom - box.y);
        return SafeAreaRect{static_cast<float>(left), static_cast<float>(bottom),
                            static_cast<float>(std::max(0, box.w - left - right)),
                            static_cast<float>(std::max(0, box.h - top - bottom))};
    }
};
