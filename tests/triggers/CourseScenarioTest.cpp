#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameHost.hpp"
#include "game/GameState.hpp"
#include "platform/render/FrameBuffer.hpp"
#include "triggers/DialogBlockController.hpp"
#include "triggers/LevelController.hpp"
#include "platform/ui/UIRect.hpp"
#include "platform/ui/UIText.hpp"
#include "ui/UIGameSceneController.hpp"
#include "support/LogCapture.hpp"
#include "support/TempDataFolder.hpp"

namespace {

using Json = nlohmann::json;

// The course opens with traps 3, 6, 1 and 4, then the checkpoint segment,
// then the about-turn tunnel (trap 16), whatever the seed draws for the rest.
const std::vector<std::string> kCourse = {"Trap_03", "Trap_06", "Trap_01", "Trap_04", "Segment_Checkpoint", "Trap_16"};
constexpr int kSeed = 1;
// Runs right through the first five segments, jumping each trap the way it
// wants, touches the checkpoint, then runs on after the beetle into the
// low tunnel, where it turns round into the player.
constexpr const char* kScript = R"(# frame event key
5    down Right
236  down Up   # trap 3: from the very edge, under the hidden block
258  up   Up
396  down Up   # trap 6: a hop onto the hot stone...
398  up   Up
428  down Up   # ...and off it before the spikes
450  up   Up
604  down Up   # trap 1: over the spikes before they are up
626  up   Up
802  down Up   # trap 4: a hop and a jump over the two pits
804  up   Up
835  down Up
855  up   Up
)";
constexpr int kFramesToFall = 1160;
constexpr int kPointsAtCheckpoint = 5; // the opening segment and four traps
constexpr float kCheckpointX = 84;     // units: segment at 78, checkpoint 6 into it

// Segment name -> x of its root, from a dump.
std::map<std::string, float> SegmentsIn(const Json& dump)
{
    std::map<std::string, float> at;
    for (const Json& o : dump["objects"])
        for (const Json& c : o["components"])
            if (c["type"] == "TrapController") at[o["name"]] = o["position"][0];
    return at;
}

const Json* Named(const Json& dump, const std::string& name)
{
    for (const Json& o : dump["objects"])
        if (o["name"] == name) return &o;
    return nullptr;
}

const Json* ComponentOf(const Json& object, const std::string& type)
{
    for (const Json& c : object["components"])
        if (c["type"] == type) return &c;
    return nullptr;
}

TEST(CourseScenarioTest, ACheckpointRestartPutsTheCourseBackAndKeepsTheCheckpointScore)
{
    TempDataFolder folder;
    LogCapture log;
    struct PinnedCourse {
        PinnedCourse()
        {
            QV::GameState::SetSeedOverride(kSeed);
            Snarewood::LevelController::pinnedOrder = kCourse;
        }
        ~PinnedCourse()
        {
            QV::GameState::ClearSeedOverride();
            Snarewood::LevelController::pinnedOrder.clear();
        }
    } pinned;
    GameHost host({});
    std::string error;
    ASSERT_TRUE(host.LoadScene("GameScene", error)) << error;
    ASSERT_TRUE(host.SetInputScriptText(kScript, error)) << error;
    host.RunFrames(kFramesToFall);

    Json before = Json::parse(host.Dump());
    const Json* player = Named(before, "Player");
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE((*ComponentOf(*player, "Player"))["isDead"].get<bool>()) << "met the beetle in the tunnel";
    const Json& state = *ComponentOf(*Named(before, "GameState"), "GameState");
    EXPECT_TRUE(state["checkpointReached"].get<bool>());
    EXPECT_EQ(state["checkpoint_score"], kPointsAtCheckpoint);
    EXPECT_EQ(state["current_score"], kPointsAtCheckpoint + 1) << "the checkpoint segment scored too";
    std::map<std::string, float> course = SegmentsIn(before);
    // Every listed segment, the checkpoint segment and the final one.
    const Json& listed = (*ComponentOf(*Named(before, "Course"), "LevelController"))["traps"];
    ASSERT_EQ(course.size(), listed.size() + 2);
    EXPECT_FLOAT_EQ(course["Segment_Checkpoint"], kCheckpointX - 6);

    QV::GameState::instance->RestartLevel(true); // what the HUD does once the restart is earned
    host.RunFrames(3);
    Json after = Json::parse(host.Dump());
    EXPECT_EQ(SegmentsIn(after), course) << "every segment stands where it stood";
    const Json& restarted = *ComponentOf(*Named(after, "GameState"), "GameState");
    EXPECT_EQ(restarted["current_score"], kPointsAtCheckpoint);
    EXPECT_FALSE(restarted["restartFromCheckpoint"].get<bool>()) << "the player took the restart";
    const Json* hero = Named(after, "Player");
    ASSERT_NE(hero, nullptr);
    EXPECT_NEAR(hero->at("position")[0].get<float>(), kCheckpointX, 0.01f) << "back at the checkpoint";
    EXPECT_FALSE((*ComponentOf(*hero, "Player"))["isDead"].get<bool>());
}

} // namespace

namespace {

constexpr uint32_t kNumberColour = 0xffffd83a; // the signs' yellow, 0xAARRGGBB
constexpr uint32_t kBubbleWhite = 0xffffffff;

int CountPixels(const FrameBuffer& f, uint32_t colour, int x0, int x1)
{
    int n = 0;
    for (int y = 0; y < f.Height(); ++y)
        for (int x = x0; x < x1; ++x) n += f.Pixels()[y * f.Width() + x] == colour;
    return n;
}

TEST(CourseScreenTest, SignsShowTheirNumbersAndTheBumpedBlockItsBubble)
{
    TempDataFolder folder;
    LogCapture log;
    GameHost host({});
    ASSERT_TRUE(host.LoadScene("GameScene"));
    host.RunFrames(2);
    host.Render();
    const FrameBuffer& f = host.frame();
    int half = f.Width() / 2;
    EXPECT_GT(CountPixels(f, kNumberColour, 0, half / 2), 20) << "the opening sign shows its number";
    EXPECT_GT(CountPixels(f, kNumberColour, half + half / 2, f.Width()), 20) << "so does the next segment's";
    int whiteBefore = CountPixels(f, kBubbleWhite, 0, f.Width());

    auto blocks = host.engine().FindObjectsOfType<QV::DialogBlockController>();
    ASSERT_FALSE(blocks.empty());
    blocks.front()->ShowDialogBox(false);
    host.RunFrames(40); // open, message showing
    host.Render();
    EXPECT_GT(CountPixels(host.frame(), kBubbleWhite, 0, f.Width()), whiteBefore + 2000) << "the speech bubble is up";
}

} // namespace

namespace {

// A run of the whole course scores once per segment passed: the opening one,
// every trap and the checkpoint. The HUD counts out of that, not a fixed number.
TEST(CourseScreenTest, TheScoreCountsOutOfTheSegmentsOfThisCourse)
{
    TempDataFolder folder;
    LogCapture log;
    GameHost host({});
    ASSERT_TRUE(host.LoadScene("GameScene"));
    host.RunFrames(2);
    auto* course = host.engine().FindObjectOfType<Snarewood::LevelController>();
    auto* hud = host.engine().FindObjectOfType<QV::UIGameSceneController>();
    ASSERT_NE(course, nullptr);
    ASSERT_NE(hud, nullptr);
    const int segments = static_cast<int>(course->traps.size()) + 1; // the listed ones and the checkpoint
    EXPECT_EQ(course->ScoredSegments(), segments);
    EXPECT_EQ(hud->currentScoreLabel->text, "0/" + std::to_string(segments));
    QV::GameState::instance->current_score = 3;
    host.RunFrame();
    EXPECT_EQ(hud->currentScoreLabel->text, "3/" + std::to_string(segments));
    EXPECT_EQ(hud->bestScoreLabel->text, std::to_string(QV::GameState::instance->gameData.bestScore) + "/" +
                                             std::to_string(segments));
}

} // namespace

namespace {

// The segment score and the best score are the course's: a level (no course
// in it) hides them and closes up the counters bar; the course keeps them.
TEST(CourseScreenTest, OnlyTheCourseShowsTheSegmentScoreAndTheBestScore)
{
    struct Case {
        const char* scene;
        bool shown;
    };
    for (const Case& c : {Case{"GameScene", true}, Case{"Level1", false}, Case{"Level4", false}}) {
        TempDataFolder folder;
        LogCapture log;
        GameHost host({});
        ASSERT_TRUE(host.LoadScene(c.scene)) << c.scene;
        host.RunFrames(2);
        auto* hud = host.engine().FindObjectOfType<QV::UIGameSceneController>();
        ASSERT_NE(hud, nullptr) << c.scene;
        ASSERT_TRUE(hud->currentScoreLabel && hud->bestScoreLabel && hud->coinCounterText);
        EXPECT_EQ(hud->currentScoreLabel->gameObject().activeInHierarchy(), c.shown) << c.scene;
        EXPECT_EQ(hud->bestScoreLabel->gameObject().activeInHierarchy(), c.shown) << c.scene;
        EXPECT_EQ(hud->courseScoreCounters.size(), 3u) << "the flag, its score, the crown's panel";
        for (const auto& counter : hud->courseScoreCounters)
            EXPECT_EQ(counter && counter->activeInHierarchy(), c.shown) << c.scene << ": " << counter->name;
        EXPECT_TRUE(hud->coinCounterText->gameObject().activeInHierarchy()) << c.scene << ": coins always";
        ASSERT_TRUE(hud->countersBar && hud->restartsCounter) << c.scene;
        // The restarts counter stays inside the bar, right after the coins when the score is gone.
        const float barWidth = hud->countersBar->size.x;
        const auto* restarts = hud->restartsCounter->gameObject().GetComponent<UIRect>();
        ASSERT_NE(restarts, nullptr);
        EXPECT_LE(restarts->position.x + restarts->size.x, barWidth) << c.scene;
        EXPECT_EQ(barWidth, c.shown ? 122 : 122 - hud->courseScoreWidth) << c.scene;
    }
}

} // namespace
