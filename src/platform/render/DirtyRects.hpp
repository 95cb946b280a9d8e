#pragma once
#include <cstddef>
#include <vector>

// What changed in a frame since the one presented before it, in the frame's
// pixels: the present path uploads only these (the window surface, a
// texture, the web canvas). Empty: nothing changed, nothing to upload.
class DirtyRects {
public:
    struct Rect {
        int x = 0, y = 0, w = 0, h = 0;
        int right() const { return x + w; }
        int bottom() const { return y + h; }
    };
    static constexpr size_t kMaxRects = 8; // more are merged into their bounding box

    // Clipped to width x height; an empty rectangle is dropped.
    void Add(Rect r, int width, int height);
    // The whole width x height frame.
    void SetAll(int width, int height);
    void Clear() { rects_.clear(); }
    bool empty() const { return rects_.empty(); }
    const std::vector<Rect>& rects() const { return rects_; }
    // Each rectangle `scale` times as large.
    DirtyRects Scaled(int scale) const;

private:
    std::vector<Rect> rects_;
};
