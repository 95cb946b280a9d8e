/*
 * Enlarges a frame's 32-bit pixels by a whole factor into a destination whose rows may be padded.
 * Above scale 1 all the drawing goes through ScaleRow, and the methods differ in which source rows
 * they hand to it. Present remembers the frame it drew last, together with the destination, pitch,
 * scale and size: a mismatch in any of them means a full Upscale, a match lets it compare row by
 * row. Upscale and PresentRects are static and leave that memory untouched.
 */
#include "platform/render/FrameScaler.hpp"

#include <algorithm>
#include <cstring>

#include "platform/render/DirtyRects.hpp"
#include "platform/render/FrameBuffer.hpp"

namespace {
uint32_t* RowAt(uint32_t* dst, size_t row, int pitchBytes)
{
    // The pitch counts bytes and may exceed the row's pixels, so the step is taken on a byte
    // pointer. Multiplying in size_t keeps a large offset from overflowing int.
    return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(dst) + row * static_cast<size_t>(pitchBytes));
}

// One row of the frame, `scale` times as wide and as high.
void ScaleRow(const uint32_t* in, int w, uint32_t* row, int pitchBytes, int scale)
{
    if (scale == 1) {
        std::memcpy(row, in, static_cast<size_t>(w) * sizeof(uint32_t));
        return;
    }
    if (scale == 2) {
        // The common window size: each pixel doubled with one wide store
        // into both rows at once, so the first is never read back.
        uint32_t* below = RowAt(row, 1, pitchBytes);
        for (int sx = 0; sx < w; ++sx) {
            // Both halves hold the same pixel, so byte order does not matter. The memcpy below
            // also asks for no 8-byte alignment, which a row of 32-bit pixels need not have.
            const uint64_t pair = (static_cast<uint64_t>(in[sx]) << 32) | in[sx];
            std::memcpy(row + 2 * sx, &pair, sizeof pair);
            std::memcpy(below + 2 * sx, &pair, sizeof pair);
        }
        return;
    }
    // The first output row is built pixel by pixel and then copied to the rows beneath it. At
    // scale 3, source pixel 2 fills columns 6 to 8.
    for (int sx = 0; sx < w; ++sx)
        for (int k = 0; k < scale; ++k) row[sx * scale + k] = in[sx];
    const size_t rowBytes = static_cast<size_t>(w) * scale * sizeof(uint32_t);
    for (int k = 1; k < scale; ++k) std::memcpy(RowAt(row, static_cast<size_t>(k), pitchBytes), row, rowBytes);
}
} // namespace

void FrameScaler::Upscale(const FrameBuffer& frame, uint32_t* dst, int dstPitchBytes, int scale)
{
    if (scale < 1) return;
    const int w = frame.Width();
    for (int sy = 0; sy < frame.Height(); ++sy)
        ScaleRow(frame.Pixels() + static_cast<size_t>(sy) * w, w, RowAt(dst, static_cast<size_t>(sy) * scale, dstPitchBytes),
                 dstPitchBytes, scale);
}

void FrameScaler::Present(const FrameBuffer& frame, uint32_t* dst, int dstPitchBytes, int scale)
{
    if (scale < 1) return;
    const int w = frame.Width(), h = frame.Height();
    if (scale == 1) {
        // A frame already at the window's size: the window's own rows are
        // what to compare with, and no copy of them needs keeping.
        const size_t rowBytes = static_cast<size_t>(w) * sizeof(uint32_t);
        for (int sy = 0; sy < h; ++sy) {
            const uint32_t* in = frame.Pixels() + static_cast<size_t>(sy) * w;
            uint32_t* out = RowAt(dst, static_cast<size_t>(sy), dstPitchBytes);
            if (std::memcmp(in, out, rowBytes) != 0) std::memcpy(out, in, rowBytes);
        }
        // Nothing is kept at this scale, so a later call at a larger one must not match an old
        // copy and has to redraw in full.
        lastDst_ = nullptr;
        last_.clear();
        return;
    }
    const size_t pixels = static_cast<size_t>(w) * h;
    const bool same = dst == lastDst_ && dstPitchBytes == lastPitch_ && scale == lastScale_ && w == lastW_ &&
                      h == lastH_ && last_.size() == pixels;
    if (!same) {
        Upscale(frame, dst, dstPitchBytes, scale);
        last_.assign(frame.Pixels(), frame.Pixels() + pixels);
        lastDst_ = dst;
        lastPitch_ = dstPitchBytes;
        lastScale_ = scale;
        lastW_ = w;
        lastH_ = h;
        return;
    }
    const size_t rowBytes = static_cast<size_t>(w) * sizeof(uint32_t);
    for (int sy = 0; sy < h; ++sy) {
        const uint32_t* in = frame.Pixels() + static_cast<size_t>(sy) * w;
        uint32_t* kept = last_.data() + static_cast<size_t>(sy) * w;
        if (std::memcmp(in, kept, rowBytes) == 0) continue;
        ScaleRow(in, w, RowAt(dst, static_cast<size_t>(sy) * scale, dstPitchBytes), dstPitchBytes, scale);
        // Unchanged rows already equal their copy, so updating the drawn ones leaves last_ equal
        // to the whole frame.
        std::memcpy(kept, in, rowBytes);
    }
}

// Clearing the pointer is enough to fail the comparison in Present for a real destination, and
// last_ keeps its storage for the next assign.
void FrameScaler::Forget() { lastDst_ = nullptr; }

void FrameScaler::PresentRects(const FrameBuffer& frame, const DirtyRects& dirty, uint32_t* dst, int dstPitchBytes,
                               int scale)
{
    if (scale < 1) return;
    const int w = frame.Width();
    for (const DirtyRects::Rect& r : dirty.rects()) {
        // Both edges are clamped, so a rectangle hanging over the border is cut: in a frame 320
        // wide, one from -5 to 10 becomes 0 to 10. One wholly to the side ends with zero width.
        const int x0 = std::clamp(r.x, 0, w), x1 = std::clamp(r.right(), 0, w);
        const int y0 = std::clamp(r.y, 0, frame.Height()), y1 = std::clamp(r.bottom(), 0, frame.Height());
        for (int sy = y0; sy < y1; ++sy)
            ScaleRow(frame.Pixels() + static_cast<size_t>(sy) * w + x0, x1 - x0,
                     RowAt(dst, static_cast<size_t>(sy) * scale, dstPitchBytes) + static_cast<size_t>(x0) * scale,
                     dstPitchBytes, scale);
    }
}
