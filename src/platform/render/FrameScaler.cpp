#include "platform/render/FrameScaler.hpp"

#include <cstring>

#include "platform/render/FrameBuffer.hpp"

namespace {
uint32_t* RowAt(uint32_t* dst, size_t row, int pitchBytes)
{
    return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(dst) + row * static_cast<size_t>(pitchBytes));
}
} // namespace

void FrameScaler::Upscale(const FrameBuffer& frame, uint32_t* dst, int dstPitchBytes, int scale)
{
    if (scale < 1) return;
    const uint32_t* src = frame.Pixels();
    const int w = frame.Width();
    const size_t rowBytes = static_cast<size_t>(w) * scale * sizeof(uint32_t);
    for (int sy = 0; sy < frame.Height(); ++sy) {
        const uint32_t* in = src + static_cast<size_t>(sy) * w;
        uint32_t* row = RowAt(dst, static_cast<size_t>(sy) * scale, dstPitchBytes);
        if (scale == 2) {
            // The common window size: each pixel doubled with one wide store
            // into both rows at once, so the first is never read back.
            uint32_t* below = RowAt(row, 1, dstPitchBytes);
            for (int sx = 0; sx < w; ++sx) {
                const uint64_t pair = (static_cast<uint64_t>(in[sx]) << 32) | in[sx];
                std::memcpy(row + 2 * sx, &pair, sizeof pair);
                std::memcpy(below + 2 * sx, &pair, sizeof pair);
            }
            continue;
        }
        for (int sx = 0; sx < w; ++sx)
            for (int k = 0; k < scale; ++k) row[sx * scale + k] = in[sx];
        for (int k = 1; k < scale; ++k) std::memcpy(RowAt(row, static_cast<size_t>(k), dstPitchBytes), row, rowBytes);
    }
}
