/*
 * Polls the screenshot key and, on the frame it goes down, builds a path from the screen size,
 * scene and frame number, makes the folder and passes the path to the capture.
 */
#include "ui/ScreenshotKey.hpp"

#include <filesystem>
#include <system_error>

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/ScreenCapture.hpp"
#include "platform/storage/DataFolder.hpp"
#include "ui/ScreenshotManager.hpp"

namespace Snarewood {

std::string ScreenshotKey::NextFileName()
{
    // A scene given as a file path names its file only.
    const std::string scene =
        Engine::HasCurrent() ? std::filesystem::path(Engine::Current().sceneName()).stem().string() : "game";
    // Scene `Cave` at frame 512 on an 800x600 screen gives Screenshots/800x600/Cave-512.png.
    return std::string(ScreenshotManager::kFolder) + "/" + ScreenshotManager::FolderForScreenSize() + "/" + scene +
           "-" + std::to_string(Time::frameCount()) + ".png";
}

void ScreenshotKey::Update()
{
    if (!Input::GetKeyDown(Key::Screenshot)) return;
    const std::string path = DataFolder::PersistentDataPath() + "/" + NextFileName();
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    // A folder that cannot be made is only logged; the capture is still requested with the same
    // path.
    if (ec) Log::Warning("ScreenshotKey: cannot create the folder for " + path + ": " + ec.message());
    ScreenCapture::CaptureScreenshot(path);
}

} // namespace Snarewood
