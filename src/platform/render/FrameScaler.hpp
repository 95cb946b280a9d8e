#pragma once
#include <cstdint>
#include <vector>

class DirtyRects;
class FrameBuffer;

// Nearest-neighbour scaling of the finished frame by a whole factor into a
// window's pixels: the last step of every frame in a software-drawn window.
class FrameScaler {
public:
    // Writes frame.Width() * scale by frame.Height() * scale pixels to `dst`,
    // whose rows are `dstPitchBytes` apart. scale < 1 draws nothing.
    static void Upscale(const FrameBuffer& frame, uint32_t* dst, int dstPitchBytes, int scale);

    // The same, but rows equal to the frame this scaler presented last into
    // the same place are left as they are: a window keeps its pixels, and the
    // sky and the HUD rarely change. Writing the window's megabytes is most of
    // what a frame costs the processor.
    void Present(const FrameBuffer& frame, uint32_t* dst, int dstPitchBytes, int scale);
    // The next Present writes every row (the window's pixels were lost or replaced).
    void Forget();

    // Writes only the frame's dirty rectangles, scaled, to `dst`, which holds
    // the frame as presented before: no row is compared, the renderer said what changed.
    static void PresentRects(const FrameBuffer& frame, const DirtyRects& dirty, uint32_t* dst, int dstPitchBytes,
                             int scale);

private:
    std::vector<uint32_t> last_; // the frame presented last
    const uint32_t* lastDst_ = nullptr;
    int lastPitch_ = 0, lastScale_ = 0, lastW_ = 0, lastH_ = 0;
};
