#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"

class SceneObject;

// A tool (the "Screenshots" scene): stops the game clock, shows the prepared
// `screens` one after another and saves a screenshot of each, a second of
// real time apart, as Screenshots/<WxH>/<i>.png in the data folder. The last
// screen stays shown and the clock stays stopped.
class ScreenshotManager final : public Behaviour {
    SNW_COMPONENT(ScreenshotManager)
public:
    std::vector<Ref<SceneObject>> screens;
    std::string filePath; // the folder in use, under the data folder

    static constexpr const char* kFolder = "Screenshots";
    static constexpr float kSecondsPerScreen = 1; // s of real time

    ~ScreenshotManager() override;
    void Fields(FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

    Sequence TakeScreenshots();
    // "6.5_2688x1242" and "5.5_2208x1242" for the two store sizes, else "WxH".
    static std::string FolderForScreenSize();
    static std::string FolderForScreenSize(int width, int height);

private:
    void SetShown(int index, bool shown);
};

