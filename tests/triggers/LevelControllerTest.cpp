/*
 * Checks how a level shuffles its segments and lays them end to end, with a checkpoint, a final
 * segment and a camera limit. The first tests call ShuffleTraps on plain numbers and compare the
 * result and the random state with a known sequence of draws. The CourseTest cases build whole
 * courses in code, where the layout runs as construction ends, and read the order back from the x
 * positions. The saved random state and the pinned order are static, so they outlast a single
 * level and have to be reset between uses.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "triggers/LevelController.hpp"
#include "triggers/SpriteLabel.hpp"
#include "triggers/TrapController.hpp"

using Snarewood::LevelController;
using Snarewood::SpriteLabel;
using Snarewood::TrapController;

namespace {

// A draw of Range(1, n + 1) from `state`, without using it up.
int PeekDraw(Random::State state, int n)
{
    // The random source is global, so its state is kept and put back; the caller's next draw is
    // the same as if nobody had looked.
    Random::State kept = Random::state();
    Random::SetState(state);
    int k = Random::Range(1, n + 1);
    Random::SetState(kept);
    return k;
}

// A state whose next draw from 1..n is `want`.
Random::State StateDrawing(int want, int n)
{
    // Tries seeds 1, 2, 3 and so on until one fits. `want` must lie in 1..n, for otherwise the
    // loop finds no end. The global source is left at the state returned.
    for (int seed = 1;; ++seed) {
        Random::InitState(seed);
        if (PeekDraw(Random::state(), n) == want) return Random::state();
    }
}

TEST(ShuffleTrapsTest, ThreeElementsFollowTheirOneDraw)
{
    struct Case {
        int draw;
        std::vector<int> want;
    };
    // With three elements the draw picks the place that trades with the last one: 1 swaps places 1
    // and 2 and gives {0, 2, 1}, while 2 swaps the last with itself and changes nothing.
    for (const Case& c : {Case{1, {0, 2, 1}}, Case{2, {0, 1, 2}}}) {
        Engine engine;
        LevelController& level = engine.CreateObject("Course").AddComponent<LevelController>();
        Random::State before = StateDrawing(c.draw, 2);
        Random::SetState(before);
        std::vector<int> arr = {0, 1, 2};
        level.ShuffleTraps(arr);
        EXPECT_EQ(arr, c.want) << "draw " << c.draw;
        ASSERT_TRUE(LevelController::state.has_value());
        EXPECT_EQ(*LevelController::state, before) << "the state from before the first draw is kept";
    }
}

TEST(ShuffleTrapsTest, MakesLengthMinusTwoDrawsAndNeverMovesTheFirst)
{
    Engine engine;
    LevelController& level = engine.CreateObject("Course").AddComponent<LevelController>();
    // Lengths 0, 1 and 2 must make no draw at all, as there is nothing to shuffle behind the fixed
    // first element.
    for (int length : {0, 1, 2, 3, 8}) {
        Random::InitState(100 + length);
        Random::State expected = Random::state();
        // Makes the draws the shuffle should make, from the last place down to 2. For length 8, n
        // runs from 7 to 2, which is six draws.
        for (int n = length - 1; n >= 2; --n) Random::Range(1, n + 1);
        Random::State after = Random::state();

        Random::SetState(expected);
        std::vector<int> arr(length);
        for (int i = 0; i < length; ++i) arr[i] = i;
        level.ShuffleTraps(arr);
        // Equal states afterwards mean that as many numbers were used up as in the loop above; one
        // draw more or less would show here.
        EXPECT_EQ(Random::state(), after) << "length " << length;
        if (length > 0) {
            EXPECT_EQ(arr[0], 0);
        }
        // Sorting must give back 0, 1, 2 and so on, so no element was lost or doubled by the
        // swaps.
        std::vector<int> sorted = arr;
        std::sort(sorted.begin(), sorted.end());
        for (int i = 0; i < length; ++i) EXPECT_EQ(sorted[i], i) << "a permutation";
    }
}

TEST(ShuffleTrapsTest, SavedStateIsReplayedOnceAndSavedAgain)
{
    Engine engine;
    LevelController& level = engine.CreateObject("Course").AddComponent<LevelController>();
    Random::InitState(7);
    std::vector<int> first = {0, 1, 2, 3, 4, 5, 6};
    level.ShuffleTraps(first);
    // Copied here because the next shuffle writes the static state again.
    Random::State saved = *LevelController::state;

    Random::InitState(999); // whatever the source reached since
    level.useSavedState = true;
    std::vector<int> replay = {0, 1, 2, 3, 4, 5, 6};
    level.ShuffleTraps(replay);
    EXPECT_EQ(replay, first);
    // The flag is used up by one shuffle, so a later one draws fresh numbers unless it is set
    // again.
    EXPECT_FALSE(level.useSavedState);
    EXPECT_EQ(*LevelController::state, saved);
}

// A course built in code: segment i is (i + 1) units long, so the x of each
// root tells where it was placed.
class CourseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Log::SetEcho(false);
        // The state is static and would otherwise carry over from an earlier test.
        LevelController::state.reset();
    }
    void TearDown() override { Log::SetEcho(true); }

    TrapController* Segment(const std::string& name, float length, int shownIndex)
    {
        SceneObject& root = engine.CreateObject(name);
        SceneObject& end = engine.CreateObject("End", &root);
        // The end marker is a child at the segment's length, so it moves along with the root: a
        // segment of length 3 placed at x 10 ends at 13.
        end.transform().SetLocalPosition({length, 0, 0});
        SceneObject& label = engine.CreateObject("Number", &root);
        label.AddComponent<SpriteRenderer>();
        auto& text = label.AddComponent<SpriteLabel>();
        auto& trap = root.AddComponent<TrapController>();
        trap.end = &end;
        trap.text = &text;
        trap.index = shownIndex;
        return &trap;
    }

    // Builds and wakes the course; the layout happens as it is created.
    void Build(int trapCount, int checkpointIndex, bool useSavedState)
    {
        traps.clear();
        // Construction is held open until the references are set. The level lays out the course
        // when it wakes, and without this it would find its list of segments still empty.
        engine.BeginConstruction();
        // The opening segment alone comes with a number, 1; the others start at 0, so any other
        // value was given by the layout.
        for (int i = 0; i < trapCount; ++i) traps.push_back(Segment("Trap" + std::to_string(i), static_cast<float>(i) + 1.f, i == 0 ? 1 : 0));
        checkpoint = Segment("Checkpoint", 0.5f, 0);
        finalTrap = Segment("Final", 3, 0);
        cameraMax = &engine.CreateObject("CameraMax");
        level = &engine.CreateObject("Course").AddComponent<LevelController>();
        for (auto* t : traps) level->traps.emplace_back(t);
        level->checkpoint = checkpoint;
        level->finalTrap = finalTrap;
        level->cameraMax = cameraMax;
        level->checkpointIndex = checkpointIndex;
        level->useSavedState = useSavedState;
        engine.EndConstruction(true);
    }

    // Segment names from left to right.
    std::vector<std::string> Order() const
    {
        // Sorts a copy, so `traps` keeps the order of creation. Checkpoint and final segment are
        // not in the list.
        std::vector<TrapController*> all = traps;
        std::sort(all.begin(), all.end(), [](auto* a, auto* b) {
            return a->transform().position().x < b->transform().position().x;
        });
        std::vector<std::string> names;
        for (auto* t : all) names.push_back(t->gameObject().name);
        return names;
    }

    static float X(const TrapController* t) { return t->transform().position().x; }
    static float EndX(const TrapController* t) { return t->end->transform().position().x; }
    static std::string Shown(const TrapController* t) { return t->text->text; }

    // The pointers below refer to objects made in this engine. A second Build points them at the
    // new course and does not destroy the old one.
    Engine engine;
    std::vector<TrapController*> traps;
    TrapController* checkpoint = nullptr;
    TrapController* finalTrap = nullptr;
    SceneObject* cameraMax = nullptr;
    LevelController* level = nullptr;
};

TEST_F(CourseTest, CheckpointSlipsInBeforeIndexFifteenAndNumbersFollow)
{
    Random::InitState(3);
    Build(20, 15, false);
    const auto& shuffled = level->traps;
    EXPECT_EQ(shuffled[0].get(), traps[0]) << "the opening segment stays first";
    EXPECT_EQ(X(traps[0]), 0);
    EXPECT_EQ(traps[0]->index, 1) << "and keeps its number";
    // Places 1 to 14 get the numbers 2 to 15, each segment starting where the one before it ends.
    for (int j = 1; j < 15; ++j) {
        EXPECT_EQ(shuffled[j]->index, j + 1);
        EXPECT_EQ(Shown(shuffled[j].get()), std::to_string(j + 1));
        EXPECT_FLOAT_EQ(X(shuffled[j].get()), EndX(shuffled[j - 1].get()));
    }
    EXPECT_EQ(checkpoint->index, 16);
    EXPECT_EQ(Shown(checkpoint), "16");
    EXPECT_FLOAT_EQ(X(checkpoint), EndX(shuffled[14].get()));
    EXPECT_FLOAT_EQ(X(shuffled[15].get()), EndX(checkpoint));
    // The checkpoint takes number 16 for itself, so from place 15 on the number is the place plus
    // 2: 17 at place 15 and 21 at place 19.
    EXPECT_EQ(shuffled[15]->index, 17);
    EXPECT_EQ(shuffled[19]->index, 21);
    EXPECT_FLOAT_EQ(X(finalTrap), EndX(shuffled[19].get()));
    EXPECT_EQ(finalTrap->index, 0) << "the final segment gets no number";
    EXPECT_FLOAT_EQ(cameraMax->transform().position().x, EndX(finalTrap));
}

TEST_F(CourseTest, TooFewSegmentsLeaveTheCheckpointAlone)
{
    Random::InitState(3);
    // Fifteen segments is the edge case: their places run from 0 to 14, so place 15, before which
    // the checkpoint would go, does not exist.
    for (int count : {15, 4}) {
        Build(count, 15, false);
        const auto& shuffled = level->traps;
        for (int j = 1; j < count; ++j) EXPECT_EQ(shuffled[j]->index, j + 1) << count << " segments";
        EXPECT_EQ(checkpoint->index, 0);
        EXPECT_EQ(Shown(checkpoint), "");
        EXPECT_EQ(X(checkpoint), 0) << "not moved";
        EXPECT_FLOAT_EQ(X(finalTrap), EndX(shuffled[count - 1].get()));
    }
}

TEST_F(CourseTest, CheckpointRestartsReplayTheStartAndAFreshStartDoesNot)
{
    Random::InitState(41);
    Build(12, 6, false);
    std::vector<std::string> start = Order();
    float checkpointAt = X(checkpoint);

    // Two restarts in a row show that a replay saves the state again; otherwise the second would
    // have nothing right to start from.
    for (int restart = 0; restart < 2; ++restart) {
        Random::InitState(500 + restart); // play went on and drew more numbers
        // Each Build makes a new level object, so the starting order can come back only through
        // the static state.
        Build(12, 6, true);
        EXPECT_EQ(Order(), start) << "checkpoint restart " << restart + 1;
        EXPECT_FLOAT_EQ(X(checkpoint), checkpointAt);
    }

    Random::InitState(77);
    Build(12, 6, false);
    EXPECT_NE(Order(), start) << "a plain restart shuffles anew";
    EXPECT_EQ(Order().front(), "Trap0");
}

TEST_F(CourseTest, AMissingSegmentIsSkipped)
{
    Random::InitState(5);
    engine.BeginConstruction();
    TrapController* a = Segment("A", 1, 1);
    TrapController* b = Segment("B", 2, 0);
    finalTrap = Segment("Final", 3, 0);
    level = &engine.CreateObject("Course").AddComponent<LevelController>();
    // The one draw for three entries may leave the gap in the middle or move it to the end. B
    // follows A in both cases, so the checks hold for either. Checkpoint and camera limit are left
    // unset as well.
    level->traps = {Ref<TrapController>(a), Ref<TrapController>(), Ref<TrapController>(b)};
    level->finalTrap = finalTrap;
    engine.EndConstruction(true);
    EXPECT_FLOAT_EQ(X(b), EndX(a)) << "B joins A across the gap";
    EXPECT_FLOAT_EQ(X(finalTrap), EndX(b));
}

} // namespace

TEST_F(CourseTest, PinnedSegmentsOpenTheCourseAndTheCheckpointGoesWhereItIsNamed)
{
    struct Case {
        std::vector<std::string> pinned;
        std::vector<std::string> opening; // left to right after the opening segment
        // The opening segment is number 1, so a checkpoint pinned second in the list gets 3 and
        // one pinned first gets 2. Where it is not pinned it keeps its usual 16.
        int checkpointNumber;
    } cases[] = {
        {{"Trap4", "Trap2"}, {"Trap4", "Trap2"}, 16},
        {{"Trap4", "Checkpoint", "Trap2"}, {"Trap4", "Checkpoint", "Trap2"}, 3},
        {{"Checkpoint"}, {"Checkpoint"}, 2},
        {{"Nowhere", "Trap3"}, {"Trap3"}, 16},
    };
    for (const Case& c : cases) {
        LevelController::pinnedOrder = c.pinned;
        Random::InitState(3);
        Build(20, 15, false);
        // Cleared right after the layout has used it, so the static list does not pin segments in
        // later tests.
        LevelController::pinnedOrder.clear();
        std::vector<TrapController*> all = traps;
        // The checkpoint is added to the list because it is part of the order compared here.
        all.push_back(checkpoint);
        std::sort(all.begin(), all.end(), [](auto* a, auto* b) { return X(a) < X(b); });
        std::vector<std::string> opening;
        // Starts at 1 to pass over the opening segment, and stops after the pinned ones, since the
        // rest are shuffled.
        for (size_t i = 1; i <= c.opening.size(); ++i) opening.push_back(all[i]->gameObject().name);
        EXPECT_EQ(opening, c.opening) << c.pinned.front();
        EXPECT_EQ(checkpoint->index, c.checkpointNumber) << c.pinned.front();
    }
}
