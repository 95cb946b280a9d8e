/*
 * Runs small scenes through an Engine and checks which hooks are called, in what order, and what
 * is left after objects are switched off, moved or destroyed. Recorder and Switcher append their
 * calls to one shared list, gCalls, which the tests clear just before the part they compare. Hooks
 * come from two places: some run inside calls such as AddComponent, SetActive and SetEnabled, the
 * others while Frame() runs. Further tests cover transforms under a parent, the active state down
 * a hierarchy, and the limit on physics steps after a slow frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/Time.hpp"

namespace {
std::vector<std::string> gCalls;

// Writes each hook as "tag.Hook". OnCreate and OnEnable run inside AddComponent when the object is
// active, before a caller can set the tag, so they are then recorded with nothing before the dot.
class Recorder final : public Behaviour {
    SNW_COMPONENT(Recorder)
public:
    std::string tag;
    void OnCreate() override { gCalls.push_back(tag + ".OnCreate"); }
    void OnEnable() override { gCalls.push_back(tag + ".OnEnable"); }
    void Start() override { gCalls.push_back(tag + ".Start"); }
    void Update() override { gCalls.push_back(tag + ".Update"); }
    void LateUpdate() override { gCalls.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { gCalls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { gCalls.push_back(tag + ".OnDestroy"); }
};

// Starts by recording and switching another object on.
class Switcher final : public Behaviour {
    SNW_COMPONENT(Switcher)
public:
    std::string tag;
    // May stay null, in which case Start records its own call and switches nothing on.
    SceneObject* target = nullptr;
    // The target is activated while the engine is still in its pass of Starts, which is the
    // situation the ordering test needs.
    void Start() override
    {
        gCalls.push_back(tag + ".Start");
        if (target) target->SetActive(true);
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { gCalls.clear(); }
    // The object gets the same name as the tag, so Find(tag) finds it. Under an inactive parent no
    // hook runs here; they wait until the object becomes active.
    Recorder& Make(const std::string& tag, SceneObject* parent = nullptr)
    {
        auto& obj = engine.CreateObject(tag, parent);
        auto& r = obj.AddComponent<Recorder>();
        r.tag = tag;
        return r;
    }
    Engine engine;
};
} // namespace

TEST_F(LifecycleTest, HooksRunInLifecycleOrder)
{
    auto& obj = engine.CreateObject("a");
    gCalls.clear();
    // The tag is set after AddComponent, so record by object name instead.
    auto& r = obj.AddComponent<Recorder>();
    r.tag = "a";
    // The first frame gives Start, Update and LateUpdate, the second only Update and LateUpdate,
    // since Start runs once.
    engine.Frame(1 / 60.f);
    engine.Frame(1 / 60.f);
    engine.Destroy(obj);
    engine.Frame(1 / 60.f);
    // A queued object gets no more updates, only its farewell at the frame's end.
    std::vector<std::string> want = {".OnCreate", ".OnEnable", "a.Start", "a.Update", "a.LateUpdate",
                                     "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"};
    EXPECT_EQ(gCalls, want);
}

TEST_F(LifecycleTest, AllStartsRunBeforeAnyUpdateOfTheFrame)
{
    Make("a");
    Make("b");
    // Drops the OnCreate and OnEnable entries left by Make, so that the list holds this frame's
    // calls alone.
    gCalls.clear();
    engine.Frame(1 / 60.f);
    std::vector<std::string> want = {"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"};
    EXPECT_EQ(gCalls, want);
}

// An object switched on by a Start starts in that same pass when it comes
// later in the order, and in the next frame when the pass is past it.
TEST_F(LifecycleTest, AnObjectSwitchedOnByAStartStartsInOrder)
{
    struct Case {
        const char* name;
        // Both numbers are indexes into the three objects and also their tags. With 1 switching on
        // 0, the pass has already gone by 0, so the first frame starts 1 and 2, and 0 has to wait.
        int switcher;  // which of the three switches the other inactive one on
        int inactive;
        std::vector<std::string> firstFrameStarts;
    };
    const Case cases[] = {
        {"switched on ahead of the pass", 0, 1, {"0.Start", "1.Start", "2.Start"}},
        {"switched on behind the pass", 1, 0, {"1.Start", "2.Start"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own engine, so objects of the case before cannot add calls to the
        // list.
        Engine fresh;
        std::vector<SceneObject*> objects;
        for (int i = 0; i < 3; ++i) {
            SceneObject& o = fresh.CreateObject(std::to_string(i));
            objects.push_back(&o);
            if (i == c.switcher) {
                o.AddComponent<Switcher>().tag = std::to_string(i);
            } else {
                auto& r = o.AddComponent<Recorder>();
                r.tag = std::to_string(i);
            }
        }
        // Set only once all three objects exist, because the target can be created after its
        // switcher, as 1 is after 0 in the first case. GetComponent finds a Switcher here because
        // the loop above added one at this index.
        objects[static_cast<size_t>(c.switcher)]->GetComponent<Switcher>()->target = objects[static_cast<size_t>(c.inactive)];
        // Switched off before the first frame, so it has not started yet when the Switcher turns
        // it on.
        objects[static_cast<size_t>(c.inactive)]->SetActive(false);
        gCalls.clear();
        fresh.Frame(1 / 60.f);
        std::vector<std::string> starts;
        for (const std::string& call : gCalls)
            if (call.ends_with(".Start")) starts.push_back(call);
        // Updates of the same frame are in gCalls too, so only the Start entries are compared.
        EXPECT_EQ(starts, c.firstFrameStarts);
        gCalls.clear();
        fresh.Frame(1 / 60.f);
        const std::string late = std::to_string(c.inactive) + ".Start";
        const bool startedLate = !gCalls.empty() && gCalls.front() == late;
        // Two starts in the first frame mean one was passed over, and its Start must then be the
        // very first call of the next frame. With three starts nothing is left over, and the
        // comparison expects false.
        EXPECT_EQ(startedLate, c.firstFrameStarts.size() == 2) << "the one passed over starts first thing next frame";
    }
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenActivated)
{
    auto& parent = engine.CreateObject("parent");
    parent.SetActive(false);
    Make("child", &parent);
    engine.Frame(1 / 60.f);
    // Adding a component under an inactive parent runs no hook at all, not even OnCreate.
    EXPECT_TRUE(gCalls.empty());
    parent.SetActive(true);
    engine.Frame(1 / 60.f);
    std::vector<std::string> want = {".OnCreate", ".OnEnable", "child.Start", "child.Update", "child.LateUpdate"};
    // The number of calls shows that creation and the first frame's hooks all came after
    // activation; by text only the Start is compared.
    ASSERT_EQ(gCalls.size(), want.size());
    EXPECT_EQ(gCalls[2], want[2]);
    parent.SetActive(false);
    // OnDisable runs inside SetActive, down to the child, without waiting for a frame.
    EXPECT_EQ(gCalls.back(), "child.OnDisable");
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame)
{
    auto& victim = Make("victim");
    // The Refs are what can still be asked once the object is gone. The plain reference victim
    // must not be used after the frame that destroys it.
    Ref<SceneObject> ref(&victim.gameObject());
    Ref<Recorder> compRef(&victim);
    engine.Frame(1 / 60.f);
    engine.Destroy(victim.gameObject());
    // Still there for the rest of this frame's work.
    EXPECT_TRUE(ref);
    // Destroy marks the object at once but only queues it; the removal itself happens in the next
    // Frame call.
    EXPECT_TRUE(victim.gameObject().IsDestroying());
    gCalls.clear();
    engine.Frame(1 / 60.f);
    // Queued objects get no more updates, only their farewell hooks.
    std::vector<std::string> want = {"victim.OnDisable", "victim.OnDestroy"};
    EXPECT_EQ(gCalls, want);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(compRef);
    EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(LifecycleTest, DestroyingAParentTakesItsChildren)
{
    auto& parent = engine.CreateObject("parent");
    auto& child = Make("child", &parent);
    // The child goes with its parent, so after the frame only this Ref may be read, not child.
    Ref<Recorder> childRef(&child);
    engine.Destroy(parent);
    engine.Frame(1 / 60.f);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(engine.Find("child"), nullptr);
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject)
{
    auto& r = Make("a");
    Ref<SceneObject> obj(&r.gameObject());
    // Destroying a component is queued like destroying an object, so the lookup below comes after
    // a frame.
    engine.Destroy(r);
    engine.Frame(1 / 60.f);
    EXPECT_TRUE(obj);
    EXPECT_EQ(obj->GetComponent<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoUpdates)
{
    auto& r = Make("a");
    engine.Frame(1 / 60.f);
    r.SetEnabled(false);
    // SetEnabled calls OnDisable before it returns, so it is already the last entry here.
    EXPECT_EQ(gCalls.back(), "a.OnDisable");
    gCalls.clear();
    engine.Frame(1 / 60.f);
    EXPECT_TRUE(gCalls.empty());
}

TEST_F(LifecycleTest, FindObjectsOfTypeSkipsInactiveUnlessAsked)
{
    Make("a");
    auto& b = Make("b");
    b.gameObject().SetActive(false);
    EXPECT_EQ(engine.FindObjectsOfType<Recorder>().size(), 1u);
    // Passing true counts inactive objects as well, which brings b back in.
    EXPECT_EQ(engine.FindObjectsOfType<Recorder>(true).size(), 2u);
}

TEST(TransformTest, ChildFollowsParentAndKeepsWorldPositionWhenReparented)
{
    Engine engine;
    auto& parent = engine.CreateObject("p");
    auto& child = engine.CreateObject("c");
    parent.transform().SetPosition({2, 3});
    child.transform().SetPosition({5, 5});
    // SetParent keeps the world position and works out a new local one: (5,5) seen from a parent
    // at (2,3) becomes (3,2).
    child.transform().SetParent(&parent.transform());
    EXPECT_FLOAT_EQ(child.transform().localPosition().x, 3);
    // The parent moves to (3,3) and the child's local (3,2) stays, so its world x is 3 + 3 = 6.
    parent.transform().Translate({1, 0});
    EXPECT_FLOAT_EQ(child.transform().position().x, 6);
    parent.transform().SetLocalRotation(90);
    // A quarter turn takes (3,2) to (-2,3), which puts the child at (1,6). The sine and cosine are
    // not exact in floats, hence the tolerance.
    EXPECT_NEAR(child.transform().position().x, 3 - 2, 1e-5); // (3,2) turned a quarter about (3,3)
    EXPECT_NEAR(child.transform().position().y, 3 + 3, 1e-5);
}

// A body written back after a step moves and turns in one call; it must
// land exactly where the two calls put it, whatever the parent does.
TEST(TransformTest, PositionAndRotationTogetherLandWhereTheTwoCallsDo)
{
    struct Case {
        const char* name;
        Vector3 parentAt;
        float parentDegrees;
        Vector3 parentScale;
    };
    const Case cases[] = {
        {"no turn", {0, 0, 0}, 0, {1, 1, 1}},
        {"turned and moved", {2.3f, -1.7f, 0.5f}, 33.3f, {1, 1, 1}},
        {"scaled and mirrored", {-4, 9, 0}, -71, {1.5f, -0.75f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        auto& parent = engine.CreateObject("parent");
        parent.transform().SetPosition(c.parentAt);
        parent.transform().SetLocalRotation(c.parentDegrees);
        parent.transform().SetLocalScale(c.parentScale);
        // Both are children of the same parent, so equal local values also mean equal places in
        // the world.
        Transform& apart = engine.CreateObject("apart", &parent).transform();
        Transform& together = engine.CreateObject("together", &parent).transform();
        const Vector3 world{7.125f, 3.3f, 0.25f};
        const float degrees = 123.4f;
        apart.SetPosition(world);
        apart.SetRotation(degrees);
        // Read before the combined call, as only a rise in the count is asked for, not by how
        // much.
        const uint64_t before = together.moveCount();
        together.SetPositionAndRotation(world, degrees);
        // Compared without tolerance: the combined call has to give the same float results as the
        // two separate ones, not merely close ones.
        EXPECT_EQ(together.localPosition().x, apart.localPosition().x);
        EXPECT_EQ(together.localPosition().y, apart.localPosition().y);
        EXPECT_EQ(together.localPosition().z, apart.localPosition().z);
        EXPECT_EQ(together.localRotation(), apart.localRotation());
        EXPECT_GT(together.moveCount(), before) << "what watches it sees the move";
    }
}

// The kept "active in hierarchy" answer follows every switch and move of a
// parent, however deep, and the hooks see the new answer.
TEST_F(LifecycleTest, ActiveInHierarchyFollowsSwitchesAndReparenting)
{
    Recorder& top = Make("top");
    Recorder& mid = Make("mid", &top.gameObject());
    Recorder& leaf = Make("leaf", &mid.gameObject());
    SceneObject& elsewhere = engine.CreateObject("elsewhere");
    engine.Frame(1 / 60.f);
    // Asks the objects afresh at each call, so it shows the state after the step just made.
    auto active = [&] {
        return std::vector<bool>{top.gameObject().activeInHierarchy(), mid.gameObject().activeInHierarchy(),
                                 leaf.gameObject().activeInHierarchy()};
    };
    // The steps build on each other and cannot be reordered. For instance, leaf is switched off
    // while top is inactive, which shows only when top comes on again: top and mid are active then
    // and leaf is not.
    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<bool> expected; // top, mid, leaf
    };
    const Step steps[] = {
        {"top off", [&] { top.gameObject().SetActive(false); }, {false, false, false}},
        {"leaf off under an inactive top", [&] { leaf.gameObject().SetActive(false); }, {false, false, false}},
        {"top on again", [&] { top.gameObject().SetActive(true); }, {true, true, false}},
        {"leaf on", [&] { leaf.gameObject().SetActive(true); }, {true, true, true}},
        {"elsewhere off", [&] { elsewhere.SetActive(false); }, {true, true, true}},
        {"mid moved under an inactive object",
         [&] { mid.transform().SetParent(&elsewhere.transform()); }, {true, false, false}},
        {"elsewhere on", [&] { elsewhere.SetActive(true); }, {true, true, true}},
        {"mid off", [&] { mid.gameObject().SetActive(false); }, {true, false, false}},
        {"leaf moved out from under it", [&] { leaf.transform().SetParent(nullptr); }, {true, false, true}},
    };
    for (const Step& s : steps) {
        s.change();
        EXPECT_EQ(active(), s.expected) << s.what;
        // The leaf's component is never disabled in this test, so its answer must equal that of
        // its object.
        EXPECT_EQ(leaf.isActiveAndEnabled(), s.expected[2]) << s.what;
    }
}

// A stall (a slow frame, a window dragged) runs a bounded number of physics
// steps and then forgets the rest, so the frames after it do not race.
TEST_F(LifecycleTest, PhysicsCatchesUpAtMostEightStepsAfterAStallAndDropsTheBacklog)
{
    struct Case {
        float stall;     // s of the slow frame
        // At 0.02 s a step, 0.1 s needs 5 steps. One second would need 50 and five seconds 250,
        // and both stop at 8.
        long long steps; // physics steps it runs
    };
    for (const Case c : {Case{0.1f, 5}, Case{1.f, 8}, Case{5.f, 8}}) {
        Engine e;
        e.Frame(c.stall);
        // Compares the total and not a difference, so it relies on the count starting from zero
        // with each new Engine.
        EXPECT_EQ(Time::physicsStepCount(), c.steps) << "a stall of " << c.stall << " s";
        const long long before = Time::physicsStepCount();
        for (int i = 0; i < 6; ++i) e.Frame(1.f / 60);
        // Six frames of 1/60 s make 0.1 s, which is 5 steps again. Time kept over from the stall
        // would show up here as extra steps.
        EXPECT_EQ(Time::physicsStepCount() - before, 5) << "a tenth of a second after a stall of " << c.stall << " s";
    }
}
