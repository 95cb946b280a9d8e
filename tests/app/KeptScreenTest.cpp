// The window's picture is kept between frames: the HUD layer is drawn again
// only where an element changed and the window gets only the rectangles
// RenderScreen reports. Played frame by frame, the kept picture must equal
// one drawn from scratch, and a window that copied only the reported
// rectangles must hold it too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ComponentCatalog.hpp"
#include "app/GameHost.hpp"
#include "platform/core/Colour.hpp"
#include "platform/core/FrameSchedule.hpp"
#include "platform/render/DirtyRects.hpp"
#include "platform/render/FrameBuffer.hpp"
#include "platform/render/RenderMetrics.hpp"
#include "platform/render/SceneRenderer.hpp"
#include "support/LogCapture.hpp"
#include "support/TempDataFolder.hpp"
#include "triggers/LevelController.hpp"

namespace {
constexpr int kScale = 2;

struct KeptCase {
    const char* name;
    const char* scene;
    const char* script;
    int frames;
};

void PrintTo(const KeptCase& c, std::ostream* os) { *os << c.name; }

// Menus walked with keys (the selection outline moves), the course run,
// jumped, paused and resumed, and a death under the overlay.
const KeptCase kCases[] = {
    {"MenuWalkedWithKeys", "MainMenu", "20 down Down\n22 up Down\n40 down Down\n42 up Down\n60 down Up\n62 up Up\n", 90},
    {"CourseRunPausedAndResumed", "GameScene",
     "2 down Right\n60 down Up\n80 up Up\n100 down Pause\n102 up Pause\n130 down Down\n132 up Down\n"
     "160 down Pause\n162 up Pause\n",
     220},
    {"CourseRunIntoTheFirstTrap", "GameScene", "2 down Right\n", 420},
};

std::vector<uint32_t> Copy(const FrameBuffer& f)
{
    return {f.Pixels(), f.Pixels() + static_cast<size_t>(f.Width()) * f.Height()};
}

// The picture as drawn before any of it was kept: the world, then the whole HUD over it.
std::vector<uint32_t> DrawnFromScratch(GameHost& host)
{
    FrameBuffer world(RenderMetrics::LogicalWidth * kScale, RenderMetrics::LogicalHeight * kScale);
    SceneRenderer renderer;
    renderer.Render(world, kScale);
    FrameBuffer hud(RenderMetrics::LogicalWidth, RenderMetrics::LogicalHeight);
    hud.Clear(Colour::Clear());
    ComponentCatalog::DrawOverlays(host.engine(), hud);
    world.DrawLayer(hud, kScale);
    return Copy(world);
}

// Plays the case, drawing a picture every `framesPerPicture` frames (an
// idle window loop runs several frames a picture) and holding each picture
// against one drawn from scratch and against what a window that copied only
// the reported rectangles holds. `stillPictures`, given, counts those that changed nothing.
void PlayAndCompare(const KeptCase& c, int framesPerPicture, int* stillPictures = nullptr)
{
    TempDataFolder folder;
    LogCapture log;
    Snarewood::LevelController::pinnedOrder = {"Trap_01", "Trap_02"};
    GameHost host({});
    ASSERT_TRUE(host.LoadScene(c.scene));
    Snarewood::LevelController::pinnedOrder.clear();
    std::string error;
    ASSERT_TRUE(host.SetInputScriptText(c.script, error)) << error;
    std::vector<uint32_t> window;
    for (int frame = 1; frame <= c.frames; ++frame) {
        host.RunFrame();
        if (frame % framesPerPicture != 0) continue;
        const FrameBuffer& shown = host.RenderScreen(kScale);
        if (window.empty()) window.assign(Copy(shown).size(), 0);
        // What a window keeps: only the reported rectangles are copied in.
        for (const DirtyRects::Rect& r : host.screenDamage().rects())
            for (int y = r.y; y < r.bottom(); ++y)
                for (int x = r.x; x < r.right(); ++x) {
                    const size_t i = static_cast<size_t>(y) * shown.Width() + x;
                    window[i] = shown.Pixels()[i];
                }
        if (stillPictures && host.screenDamage().empty()) ++*stillPictures;
        ASSERT_EQ(Copy(shown), DrawnFromScratch(host)) << c.name << ", frame " << frame;
        ASSERT_EQ(window, Copy(shown)) << c.name << ", frame " << frame << ": a change was not reported";
    }
}

class KeptScreenTest : public ::testing::TestWithParam<KeptCase> {};

TEST_P(KeptScreenTest, EveryFrameEqualsOneDrawnFromScratchAndTheWindowGetsAllOfIt)
{
    int stillFrames = 0;
    PlayAndCompare(GetParam(), 1, &stillFrames);
    RecordProperty("stillFrames", stillFrames);
}

TEST_P(KeptScreenTest, PicturesOnlyAtIdleWakesStillShowEverythingThatChanged)
{
    PlayAndCompare(GetParam(), FrameSchedule::kIdleFrames);
}

INSTANTIATE_TEST_SUITE_P(Scenes, KeptScreenTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<KeptCase>& param) { return std::string(param.param.name); });
} // namespace
