/*
 * Hands JSON records to level objects through Deserialize and checks the positions, sizes and
 * fields they end up with. Fifty record units make one world unit, and each kind of object then
 * adds its own offset from the corner or edge to its origin. Elements are read by their place in
 * the record, and a bad one ends the reading with a message that gives its index. RecordTest
 * supplies the world and the helpers, and PipeRecordTest adds a pipe built by hand.
 */
#include <gtest/gtest.h>

#include <string>

#include "import/Record.hpp"
#include "motion/PipeController.hpp"
#include "objects/BlockController.hpp"
#include "objects/BrickController.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "support/LevelTestWorld.hpp"
#include "triggers/TriggerController.hpp"

using QV::SerializedData;

namespace {

SerializedData Parse(const char* text) { return SerializedData::parse(text); }

// Level objects from the game's templates (and a pipe built in code), given
// their editor records.
class RecordTest : public ::testing::Test {
protected:
    // Makes an object from a template at the origin and feeds it the record. The check is a
    // non-fatal EXPECT because gtest's ASSERT macros cannot be used in a function that returns a
    // value. The message is kept in lastError so that a test expecting a refusal can look at its
    // wording.
    template <class T>
    T& Imported(const std::string& templateName, const char* record, bool expectOk = true)
    {
        T& behaviour = w.Make<T>(templateName, {0, 0});
        std::string error;
        EXPECT_EQ(behaviour.Deserialize(Parse(record), error), expectOk) << record << ": " << error;
        lastError = error;
        return behaviour;
    }
    static Vector3 At(const Component& c) { return c.transform().position(); }

    LevelTestWorld w;
    std::string lastError;
};

TEST_F(RecordTest, BlocksAndBricksSitHalfATileInFromTheirCorner)
{
    // 100 / 50 = 2 and 50 / 50 = 1, each with half of a 0.6 tile added: 2.3 and 1.3.
    auto& block = Imported<QV::BlockController>("Block", R"(["Block", 7, ["pos", 100, 50]])");
    EXPECT_NEAR(At(block).x, 2.3f, 1e-5f);
    EXPECT_NEAR(At(block).y, 1.3f, 1e-5f);

    // The value sits at item 1 of each inner list, after a tag. Here k = 1 gives a dynamic brick,
    // and the text "true" counts as a true flag.
    auto& brick = Imported<QV::BrickController>(
        "Brick", R"(["Brick", 8, ["pos", 0, 150], ["t", "zoneA"], ["b", ""], ["k", 1], ["f", 0.25], ["o", "true"]])");
    EXPECT_NEAR(At(brick).y, 3.3f, 1e-5f);
    EXPECT_EQ(brick.triggerID, "zoneA");
    EXPECT_EQ(brick.type, QV::BrickType::dynamicBrick);
    EXPECT_FLOAT_EQ(brick.fallDT, 0.25f);
    EXPECT_TRUE(brick.breaksOnTouch);
}

TEST_F(RecordTest, AShortOrMistypedRecordStopsThereAndKeepsWhatWasReadBefore)
{
    // Elements count from zero, so element 5 is the "k" list that holds the brick's type. The
    // cases spoil it in four ways: absent, not a list, too short, and holding text where a number
    // belongs.
    struct Case {
        const char* record;
        const char* complaint;
    } cases[] = {
        {R"(["Brick", 1, ["pos", 30, 0], ["t", "early"], ["b", "late"]])", "element 5 is missing"},
        {R"(["Brick", 1, ["pos", 30, 0], ["t", "early"], ["b", "late"], "not a list"])", "element 5 is not a list"},
        {R"(["Brick", 1, ["pos", 30, 0], ["t", "early"], ["b", "late"], ["k"]])", "element 5 has no item 1"},
        {R"(["Brick", 1, ["pos", 30, 0], ["t", "early"], ["b", "late"], ["k", "lots"]])", "element 5 item 1 is not a number"},
    };
    for (const Case& c : cases) {
        auto& brick = Imported<QV::BrickController>("Brick", c.record, false);
        EXPECT_NE(lastError.find(c.complaint), std::string::npos) << c.record << " said: " << lastError;
        // 30 / 50 + 0.3 = 0.9. Position and trigger names come before element 5, so they stay set
        // although Deserialize returns false; a failed record is not rolled back.
        EXPECT_NEAR(At(brick).x, 0.9f, 1e-5f) << "the position was read before";
        EXPECT_EQ(brick.onBreakTriggerID, "late");
        EXPECT_EQ(brick.type, QV::BrickType::staticBrick) << "unchanged";
    }
}

TEST_F(RecordTest, WholeNumbersRoundHalvesToTheEvenNeighbour)
{
    // 0.5 and 2.5 tell this rule from rounding halves away from zero, which would give 1 and 3.
    // The other values come out the same either way.
    struct Case {
        double value;
        int expected;
    } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-1.5, -2}, {0.49, 0}};
    for (const Case& c : cases) {
        SerializedData record = Parse(R"(["x", 0, ["v", 0]])");
        // Puts the number in as a double at element 2, item 1, the same place that Int is asked
        // for below.
        record[2][1] = c.value;
        std::string error;
        QV::Record r(record, error);
        // No case expects 99, so an output left unwritten shows up as a failure.
        int out = 99;
        ASSERT_TRUE(r.Int(2, 1, out)) << error;
        EXPECT_EQ(out, c.expected) << c.value;
    }
}

TEST_F(RecordTest, ATriggerZoneTakesItsCornerSizeArgumentsScriptAndKind)
{
    w.engine.BeginConstruction();
    SceneObject& obj = w.engine.CreateObject("Zone");
    auto& box = obj.AddComponent<BoxCollider>();
    box.isTrigger = true;
    auto& zone = obj.AddComponent<QV::TriggerController>();
    w.engine.EndConstruction(true);

    std::string error;
    // Arguments are gathered from the maps at elements 5, 8, 11 and 12, in that order, into two
    // lists that match by index. An entry with an empty key is dropped along with its value, and
    // numbers and booleans are stored as text, so 2 becomes "2" and true becomes "true".
    ASSERT_TRUE(zone.Deserialize(Parse(R"(["Zone", 3, ["corner", 100, 0], ["size", 50, 100], ["id", "rain"],
        {"first": "1", "": "skipped", "second": 2}, ["script", "MakeBricksFallNoBreak"], ["kind", 7],
        {"third": "x"}, "not read", "not read", {"fourth": true}, {"": 5, "fifth": "y"}])"),
                                error))
        << error;
    // The zone's origin is the middle of its box. The size 50 by 100 is 1 by 2 units, so x = 2 +
    // 0.5 and y = 0 + 1.
    EXPECT_NEAR(At(zone).x, 2.5f, 1e-5f);
    EXPECT_NEAR(At(zone).y, 1.f, 1e-5f);
    EXPECT_NEAR(box.size.x, 1.f, 1e-5f);
    EXPECT_NEAR(box.size.y, 2.f, 1e-5f);
    EXPECT_EQ(zone.idString, "rain");
    EXPECT_EQ(*zone.argumentNames, (QV::StringList{"first", "second", "third", "fourth", "fifth"}));
    EXPECT_EQ(*zone.argumentValues, (QV::StringList{"1", "2", "x", "true", "y"}));
    EXPECT_EQ(zone.script, "QV.MakeBricksFallNoBreak");
    EXPECT_EQ(zone.collisionType, ::CollisionType::Player);

    error.clear();
    // Element 5 has to be a map even when there are no arguments; a list in its place is refused.
    EXPECT_FALSE(zone.Deserialize(Parse(R"(["Zone", 3, ["corner", 0, 0], ["size", 50, 50], ["id", "z"], ["not", "a map"]])"),
                                  error));
    EXPECT_NE(error.find("element 5 is not a map"), std::string::npos) << error;
}

// A map names a script without "QV."; the two sorting scripts are registered
// bare, so a map must reach them by their bare names too.
TEST_F(RecordTest, AMapScriptNameFindsTheScriptItWasRegisteredAs)
{
    struct Case {
        const char* mapName;
        const char* script;
    };
    // The last case shows that an unknown name is not an error here: the record is accepted and
    // the name gets the prefix like any other.
    for (Case c : {Case{"BreakableBox", "QV.BreakableBox"}, Case{"BringToFront", "BringToFront"},
                   Case{"PushToBack", "PushToBack"}, Case{"NoSuchScript", "QV.NoSuchScript"}}) {
        SCOPED_TRACE(c.mapName);
        w.engine.BeginConstruction();
        SceneObject& obj = w.engine.CreateObject("Zone");
        obj.AddComponent<BoxCollider>().isTrigger = true;
        auto& zone = obj.AddComponent<QV::TriggerController>();
        w.engine.EndConstruction(true);
        // The first raw string ends just after the quote that opens the script's name, and the
        // second begins with the quote that closes it. The empty map holds element 5, so that the
        // script lands at element 6.
        const std::string record = std::string(R"(["Zone", 3, ["corner", 0, 0], ["size", 50, 50], ["id", ""], {}, ["script", ")") +
                                   c.mapName + R"("], ["kind", 7]])";
        std::string error;
        ASSERT_TRUE(zone.Deserialize(Parse(record.c_str()), error)) << error;
        EXPECT_EQ(zone.script, c.script);
    }
}

// A pipe the way the import rule expects it: the origin at its foot, a body
// that grows from there and a mouth on top.
class PipeRecordTest : public RecordTest {
protected:
    // The sizes feed the numbers expected below: the mouth is 1.2 wide and 0.6 high, and the body
    // is 0.5 high at scale 1. Both pieces are linked to the controller before any record is read,
    // since reading one scales the body and moves the mouth.
    QV::PipeController& Pipe()
    {
        w.engine.BeginConstruction();
        SceneObject& pipe = w.engine.CreateObject("Pipe");
        auto& zone = pipe.AddComponent<BoxCollider>();
        zone.isTrigger = true;
        zone.size = {0.8f, 0.4f};
        SceneObject& top = w.engine.CreateObject("Top");
        top.transform().SetParent(&pipe.transform());
        top.AddComponent<BoxCollider>().size = {1.2f, 0.6f};
        SceneObject& body = w.engine.CreateObject("Body");
        body.transform().SetParent(&pipe.transform());
        body.AddComponent<BoxCollider>().size = {1.0f, 0.5f};
        auto& controller = pipe.AddComponent<QV::PipeController>();
        controller.top = &top;
        controller.bottom = &body;
        w.engine.EndConstruction(true);
        return controller;
    }
    static BoxCollider& ZoneOf(QV::PipeController& p) { return *p.gameObject().GetComponent<BoxCollider>(); }
    static BoxCollider& SolidOf(Ref<SceneObject>& piece) { return *piece->GetComponent<BoxCollider>(); }
};

TEST_F(PipeRecordTest, APipeStandsOnItsLeftEdgeGrowsToItsHeightAndOpensItsMouthOnTop)
{
    QV::PipeController& pipe = Pipe();
    std::string error;
    // x = 100 / 50 + 1.2 / 2 = 2.6, while y = 50 / 50 = 1 gets no offset because the origin is at
    // the foot. The record ends after the height, so the later elements are optional.
    ASSERT_TRUE(pipe.Deserialize(Parse(R"(["Pipe", 1, ["pos", 100, 50], ["h", 100]])"), error)) << error;
    EXPECT_NEAR(At(pipe).x, 2.6f, 1e-5f) << "x is the left edge: half the mouth's width in";
    EXPECT_NEAR(At(pipe).y, 1.f, 1e-5f);
    EXPECT_NEAR(pipe.height, 2.f, 1e-5f);
    EXPECT_NEAR(pipe.bottom->transform().localScale().y, 4.f, 1e-5f) << "2 units of a 0.5 body";
    EXPECT_NEAR(pipe.top->transform().localPosition().y, 1.4f, 1e-5f) << "2 units less the mouth's 0.6";
    EXPECT_NEAR(ZoneOf(pipe).offset.y, 2.f, 1e-5f) << "the entry zone sits at the mouth";
    EXPECT_TRUE(SolidOf(pipe.top).enabled()) << "not hollow: nothing switched";
}

TEST_F(PipeRecordTest, AHollowPipeSwitchesItsCollidersAndCanGoDownTurnsTheZoneBackOn)
{
    // Hollow alone turns off the two solid colliders and the entry zone; "down" brings back just
    // the zone. The second record spells out "flip" because "down" is found by its place, element
    // 6.
    struct Case {
        const char* record;
        bool zoneOn;
    } cases[] = {
        {R"(["Pipe", 1, ["pos", 0, 0], ["h", 60], ["hollow", true]])", false},
        {R"(["Pipe", 1, ["pos", 0, 0], ["h", 60], ["hollow", true], ["flip", false], ["down", true]])", true},
    };
    for (const Case& c : cases) {
        QV::PipeController& pipe = Pipe();
        std::string error;
        ASSERT_TRUE(pipe.Deserialize(Parse(c.record), error)) << error;
        EXPECT_TRUE(pipe.hollow);
        EXPECT_FALSE(SolidOf(pipe.top).enabled()) << c.record;
        EXPECT_FALSE(SolidOf(pipe.bottom).enabled()) << c.record;
        EXPECT_EQ(ZoneOf(pipe).enabled(), c.zoneOn) << c.record;
    }
}

TEST_F(PipeRecordTest, AFlippedPipeHangsFromItsHeightTurnedOver)
{
    QV::PipeController& pipe = Pipe();
    std::string error;
    ASSERT_TRUE(pipe.Deserialize(Parse(R"(["Pipe", 1, ["pos", 0, 250], ["h", 50], ["hollow", false], ["flip", 1]])"), error))
        << error;
    // 250 / 50 + 50 / 50 = 6: the origin moves up by the pipe's height, and the half turn makes
    // the body grow down from there. The flag is given as the number 1, which counts as true.
    EXPECT_NEAR(At(pipe).y, 6.f, 1e-5f);
    EXPECT_NEAR(pipe.transform().rotation(), 180.f, 1e-3f);
}

} // namespace
