#include <gtest/gtest.h>

#include "platform/core/Engine.hpp"
#include "triggers/DormantSegments.hpp"

using Snarewood::DormantSegments;

// A segment well beyond what can be seen sleeps, wakes within the margin,
// and between the two margins keeps what it was, so it never flickers.

namespace {
class Ticker final : public Behaviour {
    SNW_COMPONENT(Ticker)
public:
    int starts = 0;
    int updates = 0;
    void Start() override { ++starts; }
    void Update() override { ++updates; }
};

constexpr float kFrame = 1.f / 60.f; // s
constexpr float kView = 10.f;        // units: the view's width

// A segment from x 100 to 110: its root, an end marker and a ticking child.
struct SegmentFixture {
    Engine engine;
    SceneObject& root = engine.CreateObject("segment");
    Ticker& ticker = engine.CreateObject("inside", &root).AddComponent<Ticker>();
    DormantSegments dormant;
    SegmentFixture()
    {
        root.transform().SetPosition({100, 0, 0});
        SceneObject& end = engine.CreateObject("end", &root);
        end.transform().SetPosition({110, 0, 0});
        dormant.Track(root);
    }
};
} // namespace

TEST(DormantSegmentsTest, SleepsBeyondTheSleepMarginAndWakesWithinTheWakeMargin)
{
    struct Case {
        const char* name;
        float firstLeft, firstRight; // the seen stretch at the first refresh
        bool firstDormant;
        float thenLeft, thenRight; // and at the second
        bool thenDormant;
    };
    const Case cases[] = {
        {"far ahead, then a view width away", 0, 20, true, 75, 95, false},
        {"far ahead, then between the margins", 0, 20, true, 65, 88, true},
        {"in view, then between the margins", 90, 105, false, 65, 88, false},
        {"in view, then far behind", 90, 105, false, 200, 220, true},
        {"far behind, then back in view", 200, 220, true, 105, 115, false},
        {"between the margins from the first", 0, 88, false, 0, 88, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SegmentFixture f;
        f.dormant.Refresh(c.firstLeft, c.firstRight, kView);
        EXPECT_EQ(f.dormant.IsDormant(f.root), c.firstDormant);
        EXPECT_EQ(f.root.activeSelf(), !c.firstDormant);
        f.dormant.Refresh(c.thenLeft, c.thenRight, kView);
        EXPECT_EQ(f.dormant.IsDormant(f.root), c.thenDormant);
        EXPECT_EQ(f.root.activeSelf(), !c.thenDormant);
    }
}

TEST(DormantSegmentsTest, ASleepingSegmentDoesNotStartOrUpdateUntilItWakes)
{
    SegmentFixture f;
    f.dormant.Refresh(0, 20, kView);
    for (int i = 0; i < 3; ++i) f.engine.Frame(kFrame);
    EXPECT_EQ(f.ticker.starts, 0);
    EXPECT_EQ(f.ticker.updates, 0);
    f.dormant.Refresh(80, 98, kView);
    f.engine.Frame(kFrame);
    EXPECT_EQ(f.ticker.starts, 1) << "it starts as if the level had just loaded it";
    EXPECT_EQ(f.ticker.updates, 1);
}

TEST(DormantSegmentsTest, ARootTheLevelLeftInactiveIsNeitherSleptNorWoken)
{
    SegmentFixture f;
    f.root.SetActive(false);
    f.dormant.Refresh(0, 20, kView);
    EXPECT_FALSE(f.dormant.IsDormant(f.root));
    f.dormant.Refresh(95, 115, kView);
    EXPECT_FALSE(f.root.activeSelf()) << "waking is not ours to do";
}

TEST(DormantSegmentsTest, ADestroyedSegmentIsPassedOver)
{
    SegmentFixture f;
    f.engine.Destroy(f.root);
    f.engine.Frame(kFrame);
    f.dormant.Refresh(0, 20, kView); // the gone root is not touched
    f.dormant.Refresh(95, 115, kView);
}

// Refresh skips its look at every segment while no edge has moved far enough
// to change one; a view creeping, stopping, jumping and going back must still
// see every change on the very step the plain rule makes it.
TEST(DormantSegmentsTest, SkippingTheLookNeverDelaysAChange)
{
    Engine engine;
    DormantSegments dormant;
    std::vector<SceneObject*> roots;
    for (int i = 0; i < 12; ++i) { // 12 units wide, 3 apart
        SceneObject& root = engine.CreateObject("segment");
        root.transform().SetPosition({static_cast<float>(i) * 15.f, 0, 0});
        engine.CreateObject("end", &root).transform().SetPosition({static_cast<float>(i) * 15.f + 12.f, 0, 0});
        dormant.Track(root);
        roots.push_back(&root);
    }
    // The plain rule, kept here as the reference.
    std::vector<bool> expected(roots.size(), false);
    auto reference = [&](float left, float right, float view) {
        for (size_t i = 0; i < roots.size(); ++i) {
            const float l = static_cast<float>(i) * 15.f, r = l + 12.f;
            const float gap = std::max(l - right, left - r);
            const bool sleeps = !expected[i] && gap > dormant.sleepMargin * view;
            const bool wakes = expected[i] && gap <= dormant.wakeMargin * view;
            if (sleeps && !roots[i]->activeSelf()) continue; // left inactive by its level
            if (sleeps || wakes) expected[i] = sleeps;
        }
    };
    float left = 0;
    for (int step = 0; step < 900; ++step) {
        if (step < 300) left += 0.13f;           // creeping right
        else if (step == 300) left += 40.f;      // a jump
        else if (step < 450) left += 0.f;        // standing
        else if (step < 700) left -= 0.21f;      // going back
        else left += 0.37f;                      // running on
        const float view = step > 800 ? 14.f : 10.f; // and the view widens
        if (step == 500) roots[3]->SetActive(false); // the level puts one away itself
        if (step == 760) roots[3]->SetActive(true);
        reference(left, left + view, view);
        dormant.Refresh(left, left + view, view);
        for (size_t i = 0; i < roots.size(); ++i)
            ASSERT_EQ(dormant.IsDormant(*roots[i]), expected[i]) << "segment " << i << " at step " << step;
    }
}
