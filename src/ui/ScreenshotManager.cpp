/*
 * Runs a screenshot session as a sequence: Start stops the clock in this object's name, then the
 * sequence hides all screens and shows, captures and waits for them one by one. The folder naming
 * is static, so the screenshot key shares it without a manager in the scene.
 */
#include "ui/ScreenshotManager.hpp"

#include <filesystem>
#include <system_error>

#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/Screen.hpp"
#include "platform/render/ScreenCapture.hpp"
#include "platform/storage/DataFolder.hpp"

namespace {
struct StoreSize {
    int width, height;
    const char* prefix; // the store's name for the device class
};
// Matched on exact width and height, so a turned 1242x2688 screen gets the plain size without a
// prefix.
constexpr StoreSize kStoreSizes[] = {{2688, 1242, "6.5_"}, {2208, 1242, "5.5_"}};
} // namespace

ScreenshotManager::~ScreenshotManager() { Time::Resume(this); }

void ScreenshotManager::Fields(FieldVisitor& v)
{
    v("screens", screens);
    v("filePath", filePath);
}

void ScreenshotManager::Start()
{
    Time::Stop(this);
    StartSequence("TakeScreenshots", TakeScreenshots());
}

void ScreenshotManager::OnDestroy() { Time::Resume(this); }

std::string ScreenshotManager::FolderForScreenSize() { return FolderForScreenSize(Screen::width(), Screen::height()); }

std::string ScreenshotManager::FolderForScreenSize(int width, int height)
{
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    for (const StoreSize& s : kStoreSizes)
        if (s.width == width && s.height == height) return s.prefix + size;
    return size;
}

void ScreenshotManager::SetShown(int index, bool shown)
{
    // An empty entry is skipped but keeps its index, so the file numbers still follow the list.
    if (SceneObject* screen = screens[index].get()) screen->SetActive(shown);
}

Sequence ScreenshotManager::TakeScreenshots()
{
    filePath = std::string(kFolder) + "/" + FolderForScreenSize();
    const std::string folder = DataFolder::PersistentDataPath() + "/" + filePath;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) Log::Info("ScreenshotManager: cannot create " + folder + ": " + ec.message());

    const int count = static_cast<int>(screens.size());
    for (int i = 0; i < count; ++i) SetShown(i, false);
    for (int i = 0; i < count; ++i) {
        SetShown(i, true);
        // The first screen has no predecessor to hide.
        if (i > 0) SetShown(i - 1, false);
        ScreenCapture::CaptureScreenshot(folder + "/" + std::to_string(i) + ".png");
        // Real time, because Start has stopped the game clock.
        co_await WaitRealtime(kSecondsPerScreen);
    }
}
