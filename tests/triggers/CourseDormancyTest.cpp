#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameHost.hpp"
#include "camera/FollowTarget.hpp"
#include "game/GameState.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/render/Camera.hpp"
#include "support/LogCapture.hpp"
#include "support/TempDataFolder.hpp"
#include "triggers/LevelController.hpp"
#include "triggers/TrapController.hpp"

// The real course, its camera swept from the start to the end: far segments
// sleep, and every segment is awake while it is within half a view width of
// the view, so none is ever seen asleep or waking.

namespace {
constexpr int kSeed = 1;
constexpr float kSweepStep = 0.3f; // units a frame: faster than the player runs

std::vector<Snarewood::TrapController*> Segments(const Snarewood::LevelController& course)
{
    std::vector<Snarewood::TrapController*> out;
    for (const auto& t : course.traps)
        if (t) out.push_back(t.get());
    if (course.checkpoint) out.push_back(course.checkpoint.get());
    if (course.finalTrap) out.push_back(course.finalTrap.get());
    return out;
}
} // namespace

TEST(CourseDormancyTest, EverySegmentNearTheSweptViewIsAwake)
{
    LogCapture log;
    TempDataFolder folder;
    QV::GameState::SetSeedOverride(kSeed);
    Snarewood::LevelController::pinnedOrder = {"Trap_17", "Trap_03"};
    GameHost host({});
    std::string error;
    ASSERT_TRUE(host.LoadScene("GameScene", error)) << error;
    Snarewood::LevelController::pinnedOrder.clear();
    QV::GameState::ClearSeedOverride();
    auto* course = host.engine().FindObjectOfType<Snarewood::LevelController>();
    ASSERT_TRUE(course && course->finalTrap && course->finalTrap->end);
    host.RunFrame();
    EXPECT_FALSE(course->finalTrap->gameObject().activeSelf()) << "the far end of the course sleeps";

    Camera* camera = Camera::main();
    QV::FollowTarget* follow = QV::FollowTarget::OfMainCamera();
    ASSERT_TRUE(camera && follow);
    follow->target = nullptr; // the sweep moves the camera by hand
    const float endX = course->finalTrap->end->transform().position().x;
    Vector3 at = camera->transform().position();
    for (; at.x < endX; at.x += kSweepStep) {
        camera->transform().SetPosition(at);
        host.RunFrame();
        const Bounds view = camera->ViewBounds();
        const float near = 0.5f * view.size().x;
        for (const Snarewood::TrapController* s : Segments(*course)) {
            const float left = s->transform().position().x;
            const float right = s->end ? s->end->transform().position().x : left;
            if (right < view.min.x - near || left > view.max.x + near) continue;
            ASSERT_TRUE(s->gameObject().activeInHierarchy())
                << s->gameObject().name << " asleep with the view at x " << at.x;
        }
    }
}
