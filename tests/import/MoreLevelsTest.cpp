/*
 * Builds asset folders in a temporary place, runs the level import over them and looks at what
 * comes out. One fixture adds two maps to the level list and plays the result through a GameHost,
 * checking the level select screen and the order of the levels. The other imports a .tmx map with
 * and without Tiled and compares the scene or the error text.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "LevelImport.hpp"
#include "app/GameHost.hpp"
#include "game/GameState.hpp"
#include "game/LevelList.hpp"
#include "platform/core/SceneLoader.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/UIButton.hpp"
#include "platform/ui/UIText.hpp"
#include "support/LogCapture.hpp"
#include "support/TempDataFolder.hpp"
#include "ui/ScrollSnapRect.hpp"
#include "ui/UICoverController.hpp"

// A copy of the game's assets with two maps more than it ships, imported the
// way the build imports them: the level select and the level flow find them.
namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// The asset folder is a setting of SceneLoader shared by the whole test process, so SetUp points
// it at the copy and TearDown must point it back for the tests that follow.
class MoreLevelsTest : public ::testing::Test {
protected:
    static constexpr int kShipped = 5; // the levels the game ships

    void SetUp() override
    {
        fs::copy(SNW_ASSET_DIR, assets(), fs::copy_options::recursive);
        std::ifstream in(assets() + "/levels/levels.json");
        Json list = Json::parse(in);
        // Stops the fixture if the shipped count changes: the map numbers 6 and 7 below and the
        // expected totals rest on five levels. A fatal failure in SetUp keeps the test body from
        // running.
        ASSERT_EQ(list["levels"].size(), static_cast<size_t>(kShipped));
        for (int n : {6, 7}) {
            const std::string map = "Level" + std::to_string(n);
            fs::copy_file(assets() + "/levels/Level1.tmj", assets() + "/levels/" + map + ".tmj");
            list["levels"].push_back({{"map", map}, {"world", "meadow"}, {"cover", "cover_level1"}});
        }
        // The unnamed stream closes at the end of the statement, so the whole list is on disk
        // before the import starts.
        std::ofstream(assets() + "/levels/levels.json") << list.dump(2);
        std::ostringstream errors;
        ASSERT_EQ(LevelImport::Run(assets() + "/levels", assets() + "/scenes", assets() + "/worlds", false, errors), 0)
            << errors.str();
        SceneLoader::SetAssetDir(assets());
    }
    void TearDown() override { SceneLoader::SetAssetDir(SNW_ASSET_DIR); }

    std::string assets() const { return folder.File("assets"); }
    void Load(const std::string& scene)
    {
        std::string error;
        ASSERT_TRUE(host.LoadScene(scene, error)) << error;
        host.RunFrames(20);
    }
    // Finds a cover by its zero-based level index, so Cover(5) is the one for level 6. Gives null
    // when no object matches; the test checks for that before it uses the pointer.
    SceneObject* Cover(int index)
    {
        for (const auto& o : host.engine().objects())
            if (auto* c = o->GetComponent<QV::UICoverController>(); c && c->levelIndex == index) return o.get();
        return nullptr;
    }

    TempDataFolder folder;
    LogCapture log;
    GameHost host{GameHost::Options{}};
};

TEST_F(MoreLevelsTest, TheLevelSelectGrowsACoverAndAPageForEachNewMap)
{
    EXPECT_EQ(QV::LevelList::Count(), 7);
    // The first load is there so that GameState::instance can be used; the second shows the screen
    // with the changed slot. With level at 5, the covers of index 0 to 5 can be pressed and index
    // 6, the seventh, cannot.
    Load("LevelSelect");
    QV::GameState::instance->currentSlot().Use();
    QV::GameState::instance->currentSlot().level = 5;
    Load("LevelSelect");
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE("cover " + std::to_string(i + 1));
        SceneObject* cover = Cover(i);
        ASSERT_NE(cover, nullptr);
        EXPECT_TRUE(cover->activeInHierarchy());
        EXPECT_EQ(cover->GetComponent<UIButton>()->interactable, i <= 5);
        // The label is taken by its place as the cover's second child, so reordering the children
        // breaks this. Eight characters hold "LEVEL 1" and the line break, which works for
        // one-digit levels.
        const auto* label = cover->transform().children()[1]->gameObject().GetComponent<UIText>();
        EXPECT_EQ(label->text.substr(0, 8), "LEVEL " + std::to_string(i + 1) + "\n");
    }
    EXPECT_EQ(Cover(5)->transform().parent(), Cover(4)->transform().parent()) << "the second page takes a third cover";
    EXPECT_NE(Cover(6)->transform().parent(), Cover(5)->transform().parent()) << "the seventh starts a page";
    ScrollSnapRect* pager = host.engine().FindObjectOfType<ScrollSnapRect>();
    ASSERT_NE(pager, nullptr);
    // Seven covers fill pages of 3, 3 and 1.
    EXPECT_EQ(pager->pageCount(), 3) << "three covers a page";
    EXPECT_EQ(pager->pageSelectionIcons->transform().children().size(), 3u) << "an icon a page";
    EXPECT_EQ(log.Count(Log::Level::Warning, "Different count of pages"), 0);
}

TEST_F(MoreLevelsTest, TheLevelFlowPlaysTheNewMapsInOrderThenReturnsToTheMenu)
{
    Load("Level5");
    QV::GameState& gs = *QV::GameState::instance;
    gs.currentSlot().Use();
    // Counted from zero, so 4 stands for Level5 and the first step leads to Level6.
    gs.currentLevel = kShipped - 1;
    const char* next[] = {"Level6", "Level7", "MainMenu"};
    for (const char* scene : next) {
        SCOPED_TRACE(scene);
        // The instance is read afresh on each pass, so the loop does not rely on the object behind
        // gs outliving a scene change.
        QV::GameState::instance->RunNextLevel(false);
        host.RunFrames(2);
        EXPECT_EQ(host.engine().sceneName(), scene);
    }
    EXPECT_EQ(QV::GameState::instance->currentSlot().level, 7) << "the last level finished unlocks no more";
}

// A map saved in Tiled's own format: Tiled converts it, or the import says how to.
class TmxMapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::copy(SNW_ASSET_DIR, assets(), fs::copy_options::recursive);
        // With the copied scene gone, a Level1.json found after the import can only have been
        // written by it.
        fs::remove(assets() + "/scenes/Level1.json");
    }
    // The environment belongs to the whole process, so a path set by one test would otherwise
    // reach later ones.
    void TearDown() override { unsetenv(LevelImport::kTiledEnvironment); }
    std::string assets() const { return folder.File("assets"); }
    int Import(std::string& errors)
    {
        std::ostringstream out;
        const int code = LevelImport::Run(assets() + "/levels", assets() + "/scenes", assets() + "/worlds", false, out);
        errors = out.str();
        return code;
    }

    TempDataFolder folder;
    LogCapture log;
};

TEST_F(TmxMapTest, TiledConvertsATmxMapAndTheSceneIsTheSameAsFromItsJson)
{
    if (!fs::exists(LevelImport::kTiled)) GTEST_SKIP() << "Tiled is not installed";
    const std::string levels = assets() + "/levels/";
    // The offscreen platform lets Tiled, a Qt program, run on a machine without a display.
    ASSERT_EQ(std::system(("QT_QPA_PLATFORM=offscreen " + std::string(LevelImport::kTiled) + " --export-map tmx " +
                           levels + "Level1.tmj " + levels + "Level1.tmx >/dev/null 2>&1")
                              .c_str()),
              0);
    // Leaves the .tmx as the only source for Level1.
    fs::remove(levels + "Level1.tmj");
    std::string errors;
    ASSERT_EQ(Import(errors), 0) << errors;
    std::ifstream made(assets() + "/scenes/Level1.json"), expected(std::string(SNW_ASSET_DIR) + "/scenes/Level1.json");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(made)), {}),
              std::string((std::istreambuf_iterator<char>(expected)), {}));
    for (const auto& entry : fs::directory_iterator(levels))
        EXPECT_NE(entry.path().filename().string().front(), '.') << "the converted copy is gone";
}

TEST_F(TmxMapTest, WithoutTiledATmxMapIsRefusedWithALineSayingHow)
{
    const std::string levels = assets() + "/levels/";
    fs::rename(levels + "Level1.tmj", levels + "Level1.tmx"); // what it holds is never read
    // Names a path that does not exist, so the import finds no Tiled even on a machine that has
    // it.
    setenv(LevelImport::kTiledEnvironment, (folder.Path() + "/no-tiled").c_str(), 1);
    std::string errors;
    EXPECT_EQ(Import(errors), 1);
    EXPECT_EQ(errors, "snarewood-import: Level1.tmx: a .tmx map needs Tiled to import (apt install tiled), or save it "
                      "from Tiled as JSON (File > Export As... > Level1.tmj)\n");
    EXPECT_FALSE(fs::exists(assets() + "/scenes/Level1.json"));
}

} // namespace
