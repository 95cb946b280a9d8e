#include "platform/render/FrameScaler.hpp"

#include <cstring>

#include "platform/render/FrameBuffer.hpp"

void FrameScaler::Upscale(const FrameBuffer& frame, uint32_t* dst, int dstPitchBytes, int scale)
{
    if (scale < 1) return;
    const uint32_t* src = frame.Pixels();
    const int w = frame.Width();
    const size_t rowBytes = static_cast<size_t>(w) * scale * sizeof(uint32_t);
    for (int sy = 0; sy < frame.Height(); ++sy) {
        auto* row = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(dst) +
                                                static_cast<size_t>(sy) * scale * dstPitchBytes);
        const uint32_t* in = src + static_cast<size_t>(sy) * w;
        for (int sx = 0; sx < w; ++sx)
            for (int k = 0; k < scale; ++k) row[sx * scale + k] = in[sx];
        for (int k = 1; k < scale; ++k)
            std::memcpy(reinterpret_cast<uint8_t*>(row) + static_cast<size_t>(k) * dstPitchBytes, row, rowBytes);
    }
}
