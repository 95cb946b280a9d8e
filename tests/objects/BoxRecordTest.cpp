/*
 * Imports short editor records into freshly made boxes, a tree and a pill-bug and checks what they
 * take over. Import parses the text and passes it to Deserialize; on success the tests look at
 * position and fields, on refusal at the message left in error. Fifty record units make one world
 * unit here, so 100 becomes 2, and a box then adds 0.3 to both coordinates.
 */
#include <gtest/gtest.h>

#include <string>

#include "enemies/ShellGoombaController.hpp"
#include "import/Record.hpp"
#include "objects/BoxController.hpp"
#include "objects/DecorationController.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "support/LevelTestWorld.hpp"

using QV::SerializedData;

namespace {

// Boxes, pill-bugs and trees from the game's templates, given editor records.
class BoxRecordTest : public ::testing::Test {
protected:
    template <class T>
    bool Import(T& behaviour, const char* record)
    {
        // Emptied first, so that a message from an earlier refused record cannot satisfy a later
        // search.
        error.clear();
        return behaviour.Deserialize(SerializedData::parse(record), error);
    }
    LevelTestWorld w;
    std::string error;
};

} // namespace

TEST_F(BoxRecordTest, ABoxSitsHalfATileInFromItsCornerAndReadsWhatItsRecordHolds)
{
    auto& full = w.Make<QV::BoxController>("Box", {0, 0});
    ASSERT_TRUE(Import(full, R"(["Box", 3, ["pos", 100, 150], ["type", 5], ["p", 9], ["t1", "zoneA"], ["t2", "zoneB"]])"))
        << error;
    // 100 / 50 + 0.3 = 2.3, and 150 / 50 + 0.3 = 3.3 for y.
    EXPECT_NEAR(full.transform().position().x, 2.3f, 1e-5f);
    EXPECT_NEAR(full.transform().position().y, 3.3f, 1e-5f);
    EXPECT_EQ(full.type, QV::BoxType::Bricked);
    EXPECT_EQ(full.payload, QV::BoxPayload::Grabby);
    EXPECT_EQ(full.trigger1, "zoneA");
    EXPECT_EQ(full.trigger2, "zoneB");

    // Elements past the type are optional; an imported Invisibox is seen faintly.
    auto& shortOne = w.Make<QV::BoxController>("Box", {0, 0});
    // Set before the import, so that a Deserialize which reset a payload the record leaves out
    // would show.
    shortOne.payload = QV::BoxPayload::CoinMany;
    ASSERT_TRUE(Import(shortOne, R"(["Box", 4, ["pos", 0, 0], ["type", 3]])")) << error;
    EXPECT_EQ(shortOne.type, QV::BoxType::Invisibox);
    EXPECT_EQ(shortOne.payload, QV::BoxPayload::CoinMany) << "kept";
    EXPECT_FLOAT_EQ(shortOne.gameObject().GetComponent<SpriteRenderer>()->colour.a, 0.3f);

    auto& broken = w.Make<QV::BoxController>("Box", {0, 0});
    // Elements count from 0, the name included, so the bare string after the type is element 4.
    EXPECT_FALSE(Import(broken, R"(["Box", 5, ["pos", 0, 0], ["type", 1], "not a list"])"));
    EXPECT_NE(error.find("element 4"), std::string::npos) << error;
    // Type 5 and payload 9 were accepted above; 7 and 10 lie outside the known values.
    for (const char* record : {R"(["Box", 5, ["pos", 0, 0], ["type", 7]])", R"(["Box", 5, ["pos", 0, 0], ["type", 1], ["p", 10]])"}) {
        EXPECT_FALSE(Import(broken, record)) << record;
        EXPECT_NE(error.find("is not one of"), std::string::npos) << error;
    }
}

TEST_F(BoxRecordTest, ATreeShowsTheFrameItsRecordNamesAndRefusesOneItHasNot)
{
    auto& tree = w.Make<QV::DecorationController>("Decoration", {0, 0});
    tree.frames = {"tree_whole", "tree_stump"};
    // Frames count from 1: with two names in the list, 2 picks the stump and 3 is refused below.
    ASSERT_TRUE(Import(tree, R"(["Decoration", 6, ["pos", 50, 50], ["frame", 2]])")) << error;
    EXPECT_NEAR(tree.transform().position().x, 1, 1e-5f);
    EXPECT_EQ(tree.decoration->GetComponent<SpriteRenderer>()->sprite.get(), AssetHandle<Sprite>("tree_stump").get());

    EXPECT_FALSE(Import(tree, R"(["Decoration", 6, ["pos", 50, 50], ["frame", 3]])"));
    EXPECT_NE(error.find("frame 3"), std::string::npos) << error;
}

TEST_F(BoxRecordTest, APillBugTakesItsPositionOnly)
{
    auto& shell = w.Make<QV::ShellGoombaController>("ShellGoomba", {0, 0});
    ASSERT_TRUE(Import(shell, R"(["ShellGoomba", 2, ["pos", 250, 60]])")) << error;
    // Plain division by 50 without the box's inset: 250 gives 5 and 60 gives 1.2.
    EXPECT_NEAR(shell.transform().position().x, 5, 1e-5f);
    EXPECT_NEAR(shell.transform().position().y, 1.2f, 1e-5f);
}
