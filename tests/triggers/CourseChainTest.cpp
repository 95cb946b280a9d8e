#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameHost.hpp"
#include "app/SolutionRun.hpp"
#include "game/GameState.hpp"
#include "motion/Player.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/input/InputScript.hpp"
#include "platform/core/Time.hpp"
#include "support/LogCapture.hpp"
#include "support/TempDataFolder.hpp"
#include "triggers/LevelController.hpp"
#include "triggers/TrapController.hpp"
#include "ui/UIGameSceneController.hpp"

// The whole course in one run, the way a player who knows every trap plays
// it: each segment's own solution takes over as the player steps into that
// segment, on twenty course orders. Every segment must be passed, 30 of 30,
// and the ending reached, whatever comes before or after a segment.

namespace {

const std::string kAssets = SNW_ASSET_DIR;
constexpr int kOrders = 20;
constexpr int kSeed = 1;
constexpr int kCoinsAtCheckpointMin = 80;  // about the 100 a checkpoint restart costs
constexpr int kCoinsAtCheckpointMax = 130;
constexpr long long kFrameBudget = 60 * 60 * 6; // 6 minutes of play at most
const std::set<Key> kMovementKeys = {Key::Left, Key::Right, Key::Up, Key::Down, Key::Shoot};

// A segment's solution from the frame the player steps into the segment in
// its own replay: the keys held then and the events after it.
struct SegmentPlay {
    std::set<Key> held;
    std::vector<InputScript::Entry> rest; // frames counted from the entry frame
};

InputEvent KeyEvent(InputEvent::Type type, Key key)
{
    InputEvent e;
    e.type = type;
    e.key = key;
    return e;
}

// The last stretch has no solution of its own: a jump over the pole's base onto the pole.
SegmentPlay LastStretch()
{
    constexpr long long kJumpFrame = 50; // frames from the stretch's start at a run: 1.5 units before the pole
    constexpr long long kJumpHold = 20;
    return {{Key::Right},
            {{kJumpFrame, KeyEvent(InputEvent::Type::KeyDown, Key::Up)},
             {kJumpFrame + kJumpHold, KeyEvent(InputEvent::Type::KeyUp, Key::Up)}}};
}

// Plays the segment's solution alone (pinned after the opening segment) up to
// the frame its player crosses the segment's start.
bool LearnSegment(const SolutionTarget& target, SegmentPlay& play, std::string& error)
{
    InputScript script;
    if (!script.Load(SolutionRun::ScriptPath(kAssets, target), error)) return false;
    TempDataFolder folder;
    QV::GameState::SetSeedOverride(kSeed);
    Random::InitState(kSeed);
    Snarewood::LevelController::pinnedOrder = target.course;
    GameHost host({});
    bool ok = host.LoadScene(target.scene, error) && host.SetInputScriptText(SolutionRun::Retimed(script, 0), error);
    Snarewood::LevelController::pinnedOrder.clear();
    QV::GameState::ClearSeedOverride();
    if (!ok) return false;
    SceneObject* segment = host.engine().Find(target.name);
    auto* player = host.engine().FindObjectOfType<QV::Player>();
    if (!segment || !player) {
        error = target.name + ": no segment or no player in the course";
        return false;
    }
    auto* trap = segment->GetComponent<Snarewood::TrapController>();
    if (!trap || !trap->end) {
        error = target.name + ": no TrapController with an end marker";
        return false;
    }
    const float startX = segment->transform().position().x;
    const float endX = trap->end->transform().position().x;
    long long entry = 0, exit = 0;
    while (player->transform().position().x < endX && exit < script.LastFrame()) {
        host.RunFrame();
        ++exit;
        if (player->transform().position().x < startX) entry = exit + 1; // it crosses in the frame after
    }
    // What the script does past the segment's end (its stop) is the next segment's business.
    for (const auto& e : script.entries()) {
        if (e.frame > exit) break;
        if (e.frame <= entry) {
            if (e.event.type == InputEvent::Type::KeyDown) play.held.insert(e.event.key);
            if (e.event.type == InputEvent::Type::KeyUp) play.held.erase(e.event.key);
        } else {
            play.rest.push_back({e.frame - entry, e.event});
        }
    }
    return true;
}

// Drives one course run: the segment under the player picks the script.
class ChainedRun {
public:
    ChainedRun(GameHost& host, const std::map<std::string, SegmentPlay>& plays) : host_(host), plays_(plays) {}

    void Frame(const Snarewood::LevelController& course, const QV::Player& player)
    {
        const Snarewood::TrapController* under = course.SegmentAt(player.transform().position().x);
        const std::string name = under ? under->gameObject().name : "";
        if (name != current_) Enter(name);
        ++sinceEntry_;
        if (play_) {
            for (const auto& e : play_->rest)
                if (e.frame == sinceEntry_) Send(e.event);
            if (sinceEntry_ > play_->rest.back().frame) Hold({Key::Right}); // script done: run on
        }
        host_.RunFrame();
    }

private:
    void Enter(const std::string& name)
    {
        current_ = name;
        sinceEntry_ = 0;
        auto it = plays_.find(name);
        play_ = it == plays_.end() || it->second.rest.empty() ? nullptr : &it->second;
        // A segment without a solution (the checkpoint, the last stretch) is run through.
        Hold(play_ ? play_->held : std::set<Key>{Key::Right});
    }
    void Hold(const std::set<Key>& keys)
    {
        for (Key k : kMovementKeys) {
            const bool want = keys.count(k) > 0;
            if (want != (held_.count(k) > 0)) Send(KeyEvent(want ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, k));
        }
    }
    void Send(const InputEvent& e)
    {
        if (e.type == InputEvent::Type::KeyDown) held_.insert(e.key);
        if (e.type == InputEvent::Type::KeyUp) held_.erase(e.key);
        host_.Queue(e);
    }

    GameHost& host_;
    const std::map<std::string, SegmentPlay>& plays_;
    const SegmentPlay* play_ = nullptr;
    std::string current_ = "-";
    long long sinceEntry_ = 0;
    std::set<Key> held_;
};

class CourseChainTest : public ::testing::Test {
protected:
    LogCapture log_;
};

TEST_F(CourseChainTest, EverySolutionInTurnPassesTheWholeCourseOnTwentyOrders)
{
    std::vector<SolutionTarget> targets;
    std::string error;
    ASSERT_TRUE(SolutionRun::CourseTargets(kAssets, targets, error)) << error;
    std::map<std::string, SegmentPlay> plays;
    std::vector<std::string> names;
    for (const SolutionTarget& t : targets) {
        ASSERT_TRUE(LearnSegment(t, plays[t.name], error)) << error;
        names.push_back(t.name);
    }
    plays["Segment_Final"] = LastStretch();

    for (int order = 0; order < kOrders; ++order) {
        std::mt19937 draw(static_cast<unsigned>(order));
        std::shuffle(names.begin(), names.end(), draw);
        TempDataFolder folder;
        QV::GameState::SetSeedOverride(kSeed);
        Random::InitState(kSeed);
        Snarewood::LevelController::pinnedOrder = names;
        GameHost host({});
        ASSERT_TRUE(host.LoadScene("GameScene", error)) << error;
        Snarewood::LevelController::pinnedOrder.clear();
        QV::GameState::ClearSeedOverride();
        auto* course = host.engine().FindObjectOfType<Snarewood::LevelController>();
        auto* player = host.engine().FindObjectOfType<QV::Player>();
        auto* hud = host.engine().FindObjectOfType<QV::UIGameSceneController>();
        ASSERT_TRUE(course && player && hud);
        const int segments = course->ScoredSegments();

        ChainedRun run(host, plays);
        QV::GameState& state = *QV::GameState::instance;
        long long frame = 0;
        int coinsAtCheckpoint = -1;
        while (frame < kFrameBudget && !player->isDead && !(hud->endingLayer && hud->endingLayer->activeSelf())) {
            run.Frame(*course, *player);
            ++frame;
            if (coinsAtCheckpoint < 0 && state.checkpointReached) coinsAtCheckpoint = state.gameData.coins;
        }
        std::ostringstream what;
        what << "order " << order << ":";
        for (const std::string& n : names) what << ' ' << n;
        const Snarewood::TrapController* at = course->SegmentAt(player->transform().position().x);
        what << "\n  after " << frame << " frames at x " << player->transform().position().x << " in "
             << (at ? at->gameObject().name : "no segment") << " ("
             << (at ? player->transform().position().x - at->transform().position().x : 0) << " into it), score " << QV::GameState::instance->current_score;
        ASSERT_FALSE(player->isDead) << what.str();
        EXPECT_EQ(QV::GameState::instance->current_score, segments) << what.str();
        ASSERT_TRUE(hud->endingLayer && hud->endingLayer->activeSelf()) << "no ending; " << what.str();
        // The boxes along the way pay for a checkpoint restart by the checkpoint.
        EXPECT_GE(coinsAtCheckpoint, kCoinsAtCheckpointMin) << what.str();
        EXPECT_LE(coinsAtCheckpoint, kCoinsAtCheckpointMax) << what.str();
    }
}

} // namespace
