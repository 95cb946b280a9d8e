#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/PoCatalogue.hpp"
#include "platform/core/Translations.hpp"

// A dozing behaviour gets no Update until it is roused, and the updates that
// do run keep the order they would have had if it had never dozed: roused
// before its turn in a pass it is called in that pass, after it, not again.

namespace {
std::vector<std::string> gCalls;

class Sleeper final : public Behaviour {
    SNW_COMPONENT(Sleeper)
public:
    std::string tag;
    bool dozeNow = false;        // dozes in its next Update
    Sleeper* wake = nullptr;     // rouses this one in its next Update
    Sleeper* activate = nullptr; // sets this one's object active in its next Update
    bool spawn = false;          // adds a behaviour in its next Update (the pass's list goes stale)
    void Update() override
    {
        gCalls.push_back(tag);
        if (spawn) {
            spawn = false;
            engine().CreateObject("spawned").AddComponent<Sleeper>().tag = "new";
        }
        if (activate) {
            activate->gameObject().SetActive(true);
            activate = nullptr;
        }
        if (wake) {
            wake->Rouse();
            wake = nullptr;
        }
        if (dozeNow) {
            dozeNow = false;
            Doze();
        }
    }
    using Behaviour::Rouse;
};

class DozingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* tag : {"a", "b", "c", "d"}) {
            Sleeper& s = engine.CreateObject(tag).AddComponent<Sleeper>();
            s.tag = tag;
            sleepers.push_back(&s);
        }
        engine.Frame(kFrame); // every Start, then a first round of updates
    }
    std::vector<std::string> Frame()
    {
        gCalls.clear();
        engine.Frame(kFrame);
        return gCalls;
    }
    Sleeper& at(const char* tag) { return *sleepers[static_cast<size_t>(tag[0] - 'a')]; }

    static constexpr float kFrame = 1.f / 60.f; // s
    Engine engine;
    std::vector<Sleeper*> sleepers;
};

TEST_F(DozingTest, ADozingBehaviourGetsNoUpdateUntilRousedAndThenKeepsItsPlace)
{
    at("b").dozeNow = true;
    EXPECT_EQ(Frame(), (std::vector<std::string>{"a", "b", "c", "d"})); // dozes at the end of its own
    EXPECT_EQ(Frame(), (std::vector<std::string>{"a", "c", "d"}));
    EXPECT_EQ(Frame(), (std::vector<std::string>{"a", "c", "d"}));
    at("b").Rouse();
    EXPECT_EQ(Frame(), (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST_F(DozingTest, RousedDuringThePassItIsCalledThereOnlyIfItsTurnIsStillToCome)
{
    struct Case {
        const char* name;
        const char* dozer;
        const char* rouser;
        const char* spawner; // adds a behaviour before the rouse, so the pass walks a stale list
        std::vector<std::string> rousingFrame;
    };
    const Case cases[] = {
        {"an earlier one rouses it", "c", "a", nullptr, {"a", "b", "c", "d"}},
        {"a later one rouses it", "b", "d", nullptr, {"a", "c", "d"}},
        {"the first is roused by the last", "a", "d", nullptr, {"b", "c", "d"}},
        {"roused in a stale list, still to come", "d", "b", "a", {"a", "b", "c", "d"}},
        {"roused in a stale list, already passed", "a", "c", "b", {"b", "c", "d"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gCalls.clear();
        sleepers.clear();
        Engine fresh;
        for (const char* tag : {"a", "b", "c", "d"}) {
            Sleeper& s = fresh.CreateObject(tag).AddComponent<Sleeper>();
            s.tag = tag;
            sleepers.push_back(&s);
        }
        fresh.Frame(kFrame);
        at(c.dozer).dozeNow = true;
        fresh.Frame(kFrame);
        at(c.rouser).wake = &at(c.dozer);
        if (c.spawner) at(c.spawner).spawn = true;
        gCalls.clear();
        fresh.Frame(kFrame);
        EXPECT_EQ(gCalls, c.rousingFrame);
        gCalls.clear();
        fresh.Frame(kFrame);
        std::vector<std::string> after{"a", "b", "c", "d"};
        if (c.spawner) after.push_back("new");
        EXPECT_EQ(gCalls, after); // every one again, once, in its place
    }
}

TEST_F(DozingTest, ABehaviourThatDozedAndWentIsNeitherCalledNorRoused)
{
    at("b").dozeNow = true;
    Frame();
    engine.Destroy(at("b").gameObject());
    Frame();
    EXPECT_EQ(Frame(), (std::vector<std::string>{"a", "c", "d"}));
}

TEST_F(DozingTest, ALanguageChangeRousesEveryDozingBehaviour)
{
    at("a").dozeNow = true;
    at("c").dozeNow = true;
    Frame();
    EXPECT_EQ(Frame(), (std::vector<std::string>{"b", "d"}));
    const std::string language = Translations::Current();
    Translations::UseCatalogue(language, PoCatalogue{});
    EXPECT_EQ(Frame(), (std::vector<std::string>{"a", "b", "c", "d"}));
}

// An inactive object's behaviours leave the lists the way a dozing one does,
// and come back at their place: made active before their turn in a pass they
// are called in it. One that dozed of itself before still dozes.
TEST(InactiveDozingTest, AnObjectMadeActiveAgainIsCalledInItsPlace)
{
    struct Case {
        const char* name;
        const char* sleeper;
        const char* waker;
        bool dozedFirst; // it dozed of itself before its object went inactive
        bool language;   // a language change while it is inactive
        std::vector<std::string> wakingFrame;
        std::vector<std::string> after;
    };
    const std::vector<std::string> all{"a", "b", "c", "d"};
    const Case cases[] = {
        {"woken by an earlier one", "c", "a", false, false, all, all},
        {"woken by a later one", "b", "d", false, false, {"a", "c", "d"}, all},
        {"a language change leaves it out", "b", "d", false, true, {"a", "c", "d"}, all},
        {"it had dozed of itself", "c", "a", true, false, {"a", "b", "d"}, {"a", "b", "d"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gCalls.clear();
        Engine engine;
        std::vector<Sleeper*> sleepers;
        for (const char* tag : {"a", "b", "c", "d"}) {
            Sleeper& s = engine.CreateObject(tag).AddComponent<Sleeper>();
            s.tag = tag;
            sleepers.push_back(&s);
        }
        auto at = [&](const char* tag) -> Sleeper& { return *sleepers[static_cast<size_t>(tag[0] - 'a')]; };
        constexpr float kFrame = 1.f / 60.f; // s
        at(c.sleeper).dozeNow = c.dozedFirst;
        engine.Frame(kFrame);
        at(c.sleeper).gameObject().SetActive(false);
        if (c.language) Translations::UseCatalogue(Translations::Current(), PoCatalogue{});
        gCalls.clear();
        engine.Frame(kFrame);
        std::vector<std::string> others;
        for (const std::string& t : all)
            if (t != c.sleeper) others.push_back(t);
        EXPECT_EQ(gCalls, others) << "an inactive object gets no Update";
        at(c.waker).activate = &at(c.sleeper);
        gCalls.clear();
        engine.Frame(kFrame);
        EXPECT_EQ(gCalls, c.wakingFrame);
        gCalls.clear();
        engine.Frame(kFrame);
        EXPECT_EQ(gCalls, c.after);
    }
}

namespace {
class LateCounter final : public Behaviour {
    SNW_COMPONENT(LateCounter)
public:
    int late = 0;
    int fixed = 0;
    void LateUpdate() override { ++late; }
    void FixedUpdate() override { ++fixed; }
};
} // namespace

TEST(InactiveDozingTest, LateAndFixedUpdatesStopWhileInactiveAndComeBack)
{
    Engine engine;
    SceneObject& parent = engine.CreateObject("parent");
    LateCounter& counter = engine.CreateObject("child", &parent).AddComponent<LateCounter>();
    constexpr float kFrame = 0.02f; // s: one physics step a frame
    for (int i = 0; i < 3; ++i) engine.Frame(kFrame);
    ASSERT_GT(counter.late, 0);
    parent.SetActive(false);
    const int late = counter.late, fixed = counter.fixed;
    for (int i = 0; i < 3; ++i) engine.Frame(kFrame);
    EXPECT_EQ(counter.late, late);
    EXPECT_EQ(counter.fixed, fixed);
    parent.SetActive(true);
    for (int i = 0; i < 3; ++i) engine.Frame(kFrame);
    EXPECT_EQ(counter.late, late + 3);
    EXPECT_GT(counter.fixed, fixed) << "its FixedUpdate runs again";
}

} // namespace
