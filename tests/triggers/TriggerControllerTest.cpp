/*
 * Checks how trigger zones decide whether an entry counts, and how a zone that accepts one
 * creates, runs and later forgets its scripts. Two stub scripts, registered under test names,
 * write their starts and exits into gRuns, a record shared by the whole file that SetUp clears
 * before each test. Tests call the zone's enter, leave or pull methods directly and step a frame
 * where a script's Start has to run; the last test leaves the delivery to physics. One table of
 * side cases runs against two zone types through a common function signature.
 */
#include <gtest/gtest.h>

#include "platform/physics/RigidBody.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "support/CountingZone.hpp"
#include "triggers/AmbitTriggerController.hpp"
#include "triggers/TrapComponents.hpp"
#include "triggers/TriggerController.hpp"
#include "triggers/TriggerScriptRegistry.hpp"
#include "triggers/ZoneTestSupport.hpp"

using namespace zonetest;
using QV::TriggerController;

namespace {

// The zone creates the script objects itself, so the tests learn of their runs from here. The
// pointers are only compared, never followed, so they may outlive their objects.
struct ScriptRuns {
    int starts = 0;
    int exits = 0;
    std::vector<SceneObject*> holders;
    SceneObject* lastTrigger = nullptr;
};
ScriptRuns gRuns;

// Leaves CanRunMultipleTimes at the base class's answer, which makes this the script that may run
// once.
class OnceScript : public QV::TriggeredScript {
    SNW_COMPONENT(OnceScript)
public:
    void Start() override
    {
        ++gRuns.starts;
        gRuns.holders.push_back(&gameObject());
        gRuns.lastTrigger = triggeringEntity.get();
    }
    void OnExitTriggerZone(Collider* collider) override
    {
        // An exit is announced without a collider, so a script must not expect one here.
        EXPECT_EQ(collider, nullptr);
        ++gRuns.exits;
    }
};

// Inherits the counting, so the only difference between the two scripts is the permission to
// repeat.
class AgainScript final : public OnceScript {
    SNW_COMPONENT(AgainScript)
public:
    bool CanRunMultipleTimes() const override { return true; }
};

constexpr const char* kOnce = "QV.TestOnce";
constexpr const char* kAgain = "QV.TestAgain";

class TriggerControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The record outlives each test; without this, counts would carry over from one to the
        // next.
        gRuns = {};
        RegisterTrapComponents();
        QV::TriggerScriptRegistry::Register<OnceScript>(kOnce);
        QV::TriggerScriptRegistry::Register<AgainScript>(kAgain);
    }
    TriggerController& ScriptZone(const std::string& script)
    {
        return w.Zone<TriggerController>({0, 0}, [&](TriggerController& z) { z.script = script; });
    }
    // The object must have a BoxCollider, since the result is dereferenced at once.
    static Collider& Col(SceneObject& o) { return *o.GetComponent<BoxCollider>(); }

    ZoneWorld w;
};

// A zone family seen through one interface: enter, and did it fire?
struct Family {
    const char* name;
    std::function<bool(ZoneWorld&, QV::TriggerEntryFilter::Sides, SceneObject& mover)> entersAndFires;
};

// A template, so it fits any zone type that has these four flags.
template <class Z>
void SetSides(Z& z, QV::TriggerEntryFilter::Sides s)
{
    z.canCollideFromRight = s.right;
    z.canCollideFromLeft = s.left;
    z.canCollideFromTop = s.top;
    z.canCollideFromBottom = s.bottom;
}

const Family kFamilies[] = {
    {"TriggerController",
     [](ZoneWorld& w, QV::TriggerEntryFilter::Sides s, SceneObject& mover) {
         auto& zone = w.Zone<TriggerController>({0, 0}, [&](TriggerController& z) {
             z.script = kAgain;
             SetSides(z, s);
         });
         zone.OnTriggerEnter(*mover.GetComponent<BoxCollider>());
         return zone.pulled;
     }},
    {"AmbitTriggerController",
     [](ZoneWorld& w, QV::TriggerEntryFilter::Sides s, SceneObject& mover) {
         // This family is tested through CountingZone, which counts its runs; comparing with
         // exactly 1 also catches a zone that runs twice for one entry.
         auto& zone = w.Zone<CountingZone>({0, 0}, [&](CountingZone& z) { SetSides(z, s); });
         zone.OnTriggerEnter(*mover.GetComponent<BoxCollider>());
         return zone.runs == 1;
     }},
};

// None stands for a mover without any collision type, which the engine's own enum is not used to
// express here.
enum class Kind { None, Player, Enemy };

struct SideCase {
    const char* what;
    QV::TriggerEntryFilter::Sides sides; // right, left, top, bottom
    float moverX;                        // units; the zone is at x = 0
    Kind kind;
    bool fires;
};

// The rows add up to one rule. With all four sides on, the position does not matter. With one side
// off, a mover gets in only if it is strictly right of the zone and the right side is on. So with
// the top off 0.01 passes, with the bottom off -0.01 is refused although left is on, and with the
// left off exactly 0 is refused.
const SideCase kSideCases[] = {
    {"all sides, from the left", {true, true, true, true}, -0.4f, Kind::Player, true},
    {"all sides, from the right", {true, true, true, true}, 0.4f, Kind::Player, true},
    {"all sides, level with the zone", {true, true, true, true}, 0, Kind::Player, true},
    {"left off, from the right", {true, false, true, true}, 0.4f, Kind::Player, true},
    {"left off, exactly at the zone's x", {true, false, true, true}, 0, Kind::Player, false},
    {"left off, from the left", {true, false, true, true}, -0.4f, Kind::Player, false},
    {"top off, from the right", {true, true, false, true}, 0.01f, Kind::Player, true},
    {"bottom off, from the left", {true, true, true, false}, -0.01f, Kind::Player, false},
    {"right off, from the right", {false, true, true, true}, 0.4f, Kind::Player, false},
    {"right off, from the left", {false, true, true, true}, -0.4f, Kind::Player, false},
    {"all sides, wrong kind", {true, true, true, true}, 0, Kind::Enemy, false},
    {"all sides, no kind at all", {true, true, true, true}, 0, Kind::None, false},
};

} // namespace

TEST_F(TriggerControllerTest, EntryFilterTestsOnlyTheRightSideAndTheKind)
{
    for (const Family& family : kFamilies) {
        for (const SideCase& c : kSideCases) {
            SCOPED_TRACE(std::string(family.name) + ": " + c.what);
            // A new world for each case, so no pull or run count from an earlier row can pass for
            // this one's.
            ZoneWorld world;
            ::CollisionType kind = c.kind == Kind::Enemy ? ::CollisionType::Enemy : ::CollisionType::Player;
            // A null pointer gives the mover no kind at all; the Player value above is then
            // unused.
            SceneObject& mover = world.Mover({c.moverX, 0}, c.kind == Kind::None ? nullptr : &kind);
            EXPECT_EQ(family.entersAndFires(world, c.sides, mover), c.fires);
        }
    }
}

TEST_F(TriggerControllerTest, EveryEntryIsLoggedBeforeTheFilter)
{
    auto& zone = ScriptZone(kAgain);
    // The filter refuses this kind, so the message can only come from before the test of the kind.
    auto& enemy = w.Mover({0, 0}, ::CollisionType::Enemy);
    zone.OnTriggerEnter(Col(enemy));
    EXPECT_EQ(w.log.CountExactly("On trigger enter."), 1);
    EXPECT_FALSE(zone.pulled);
}

TEST_F(TriggerControllerTest, NonRepeatableScriptRunsOnceAndLaterPullsLeaveNoObject)
{
    auto& zone = ScriptZone(kOnce);
    auto& player = w.Mover({0.2f, 0}, ::CollisionType::Player, "Hero");
    zone.OnTriggerEnter(Col(player));
    // The script's Start needs a frame, so the record is read only after one.
    w.Frames(1);
    ASSERT_EQ(gRuns.starts, 1);
    EXPECT_EQ(gRuns.lastTrigger, &player);

    zone.OnTriggerEnter(Col(player)); // made, switched off and queued at once
    EXPECT_EQ(w.CountNamed(kOnce), 1);
    w.Frames(2);
    EXPECT_EQ(gRuns.starts, 1);
    EXPECT_EQ(w.CountNamed(kOnce), 1);
    // The refused second run was not added to the list, so an exit would reach just the first
    // script.
    EXPECT_EQ(zone.triggeredScripts.size(), 1u);
    EXPECT_TRUE(zone.pulled);
}

TEST_F(TriggerControllerTest, RepeatableScriptRunsAtEveryEntryInItsOwnObject)
{
    auto& zone = ScriptZone(kAgain);
    auto& player = w.Mover({0.2f, 0}, ::CollisionType::Player);
    for (int i = 0; i < 3; ++i) {
        zone.OnTriggerEnter(Col(player));
        w.Frames(1);
    }
    ASSERT_EQ(gRuns.starts, 3);
    EXPECT_NE(gRuns.holders[0], gRuns.holders[1]);
    EXPECT_NE(gRuns.holders[1], gRuns.holders[2]);
    // No exit came between the entries, so all three scripts are still listed for the next one.
    EXPECT_EQ(zone.triggeredScripts.size(), 3u);
}

TEST_F(TriggerControllerTest, LeavingTellsTheScriptsSinceTheLastExitThenForgetsThem)
{
    auto& zone = ScriptZone(kAgain);
    auto& player = w.Mover({0.2f, 0}, ::CollisionType::Player);
    auto& enemy = w.Mover({0.2f, 0}, ::CollisionType::Enemy);
    // No frame is stepped in this test, so the exit reaches scripts without waiting for one.
    zone.OnTriggerEnter(Col(player));
    zone.OnTriggerEnter(Col(player));

    zone.OnTriggerLeave(Col(enemy)); // another kind: nothing
    EXPECT_EQ(gRuns.exits, 0);
    EXPECT_EQ(zone.triggeredScripts.size(), 2u);

    zone.OnTriggerLeave(Col(player)); // no side test on exit
    EXPECT_EQ(gRuns.exits, 2);
    EXPECT_TRUE(zone.triggeredScripts.empty());
    // The list is already empty, so a second exit must not tell the same scripts again: the count
    // stays at 2.
    zone.OnTriggerLeave(Col(player));
    EXPECT_EQ(gRuns.exits, 2);
}

TEST_F(TriggerControllerTest, ScriptSharesTheZonesListsAndAPullFromCodeNamesTheZone)
{
    auto& zone = ScriptZone(kAgain);
    zone.argumentNames->push_back("which");
    zone.argumentValues->push_back("0");
    zone.Pull();
    ASSERT_EQ(zone.triggeredScripts.size(), 1u);
    QV::TriggeredScript& script = *zone.triggeredScripts[0];
    EXPECT_EQ(script.triggeringEntity.get(), &zone.gameObject());
    // The lists are held through pointers, so these compare identity and not contents. What is
    // added to the zone's list after the pull therefore reaches the running script, as the brick
    // below does.
    EXPECT_EQ(script.entities, zone.entities);
    EXPECT_EQ(script.argumentNames, zone.argumentNames);
    EXPECT_EQ(script.argumentValues, zone.argumentValues);

    // Set only after the zone was made and pulled, so ArmZones has to match ids as they are when
    // it is called.
    zone.idString = "bricks";
    auto& brick = w.engine.CreateObject("Brick");
    TriggerController::ArmZones("bricks", brick);
    ASSERT_EQ(script.entities->size(), 1u);
    EXPECT_EQ((*script.entities)[0].get(), &brick);
}

TEST_F(TriggerControllerTest, UnknownScriptLogsAnErrorAndDoesNothingElse)
{
    auto& zone = ScriptZone("QV.NoSuchScript");
    // Counted before the pull, so that an object left behind by the failed lookup would show.
    size_t objects = w.engine.objects().size();
    zone.Pull();
    const auto errors = w.log.Texts(Log::Level::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("QV.NoSuchScript"), std::string::npos);
    EXPECT_NE(errors[0].find("Zone"), std::string::npos);
    EXPECT_EQ(w.engine.objects().size(), objects);
    EXPECT_FALSE(zone.pulled);
    EXPECT_TRUE(zone.triggeredScripts.empty());
}

TEST_F(TriggerControllerTest, ArmZonesAppendsToEveryZoneWithThatIdOnly)
{
    auto& a = w.Zone<TriggerController>({0, 0}, [](TriggerController& z) { z.idString = "t1"; });
    auto& b = w.Zone<TriggerController>({3, 0}, [](TriggerController& z) { z.idString = "t1"; });
    // The id begins with "t1" but is not equal to it, which catches matching by prefix.
    auto& other = w.Zone<TriggerController>({6, 0}, [](TriggerController& z) { z.idString = "t10"; });
    auto& unnamed = w.Zone<TriggerController>({9, 0});
    auto& box = w.engine.CreateObject("Box");

    // An empty id must match nothing, not even the zone whose own id was never set.
    TriggerController::ArmZones("", box);
    TriggerController::ArmZones("missing", box);
    EXPECT_TRUE(unnamed.entities->empty());
    TriggerController::ArmZones("t1", box);
    EXPECT_EQ(a.entities->size(), 1u);
    EXPECT_EQ(b.entities->size(), 1u);
    EXPECT_TRUE(other.entities->empty());
    EXPECT_TRUE(unnamed.entities->empty());
}

TEST_F(TriggerControllerTest, SortingScriptsAreRegisteredUnderBareNames)
{
    EXPECT_TRUE(QV::TriggerScriptRegistry::Has("BringToFront"));
    EXPECT_TRUE(QV::TriggerScriptRegistry::Has("PushToBack"));
    EXPECT_FALSE(QV::TriggerScriptRegistry::Has("QV.BringToFront"));

    struct Case {
        const char* script;
        const char* layer;
    };
    for (Case c : {Case{"BringToFront", "Player"}, Case{"PushToBack", "Ground"}}) {
        SCOPED_TRACE(c.script);
        auto& zone = ScriptZone(c.script);
        // The Player kind is needed here, as the zone's filter refuses Enemy movers.
        auto& enemy = w.Mover({0, 0}, ::CollisionType::Player);
        auto& look = enemy.AddComponent<SpriteRenderer>();
        // Differs from both expected layers, so either result proves that the script changed it.
        look.sortingLayer = "Enemies";
        zone.OnTriggerEnter(Col(enemy));
        w.Frames(1);
        EXPECT_EQ(look.sortingLayer, c.layer);
    }
}

TEST_F(TriggerControllerTest, PhysicsDeliversEntryAndExitOfAMovingBody)
{
    auto& zone = ScriptZone(kAgain);
    auto& player = w.Mover({-3, 0}, ::CollisionType::Player);
    // A kinematic body is not pulled by gravity, so it stays where the test puts it.
    player.AddComponent<RigidBody>().bodyType = RigidBody::BodyType::Kinematic;
    w.Frames(3);
    EXPECT_FALSE(zone.pulled);

    // Jumps from outside to just right of the zone's centre; the three frames leave room for the
    // physics step and for the script's Start.
    player.transform().SetPosition({0.3f, 0, 0});
    w.Frames(3);
    EXPECT_EQ(gRuns.starts, 1);

    player.transform().SetPosition({3, 0, 0});
    w.Frames(3);
    EXPECT_EQ(gRuns.exits, 1);
}
