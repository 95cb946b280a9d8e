#pragma once
#include <string>

#include "platform/core/Behaviour.hpp"

namespace Snarewood {

// F12 saves one screenshot of the game as it is, into the data folder's
// Screenshots/<WxH>/ beside the ScreenshotManager's, named after the scene
// and the frame.
class ScreenshotKey final : public Behaviour {
    SNW_COMPONENT(ScreenshotKey)
public:
    void Update() override;
    // The file the next F12 writes, under the data folder.
    static std::string NextFileName();
};

} // namespace Snarewood
