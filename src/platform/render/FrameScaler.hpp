#pragma once
#include <cstdint>

class FrameBuffer;

// Nearest-neighbour scaling of the finished frame by a whole factor into a
// window's pixels: the last step of every frame in a software-drawn window.
class FrameScaler {
public:
    // Writes frame.Width() * scale by frame.Height() * scale pixels to `dst`,
    // whose rows are `dstPitchBytes` apart. scale < 1 draws nothing.
    static void Upscale(const FrameBuffer& frame, uint32_t* dst, int dstPitchBytes, int scale);
};
