/*
 * Divides the usable area by the picture on both axes and keeps the smaller whole result.
 */
#include "platform/render/WindowStartSize.hpp"

#include <algorithm>

int WindowStartSize::Scale(int usableW, int usableH, int pictureW, int pictureH)
{
    if (pictureW <= 0 || pictureH <= 0) return 1;
    const int across = usableW / pictureW;
    const int down = (usableH - kTitleBarRoom) / pictureH;
    return std::max(1, std::min(across, down));
}
