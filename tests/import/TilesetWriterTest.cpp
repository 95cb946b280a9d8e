// The tileset the level maps use is drawn from the game's sprites; the copy
// in assets/levels must be what the sprites give today, or the editor shows
// pictures the game no longer draws.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "PlaceableKinds.hpp"
#include "TiledTypesWriter.hpp"
#include "TilesetWriter.hpp"
#include "app/ComponentCatalog.hpp"
#include "platform/core/Engine.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "support/FileText.hpp"

namespace fs = std::filesystem;

TEST(TilesetWriter, TheShippedTilesetIsWhatTheSpritesDraw)
{
    const fs::path written = fs::path(testing::TempDir()) / "tileset_check";
    fs::remove_all(written);
    std::string error;
    ASSERT_TRUE(TilesetWriter::Write(written.string(), error)) << error;
    const fs::path shipped = fs::path(SNW_SOURCE_DIR) / "assets/levels";
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(written)) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), written);
        ++files;
        EXPECT_EQ(FileText(entry.path()), FileText(shipped / relative))
            << relative.string() << " is stale: run snarewood-import --tileset assets/levels";
    }
    EXPECT_GT(files, 1);
    fs::remove_all(written);
}

// Every kind a template marks placeable can be placed: a tile kind from the
// tileset, and every kind has its Type, with its properties, in the editor.
TEST(TilesetWriter, EveryPlaceableKindIsInTheTilesetAndTheTypesFile)
{
    std::vector<PlaceableKinds::Kind> kinds;
    std::string error;
    ASSERT_TRUE(PlaceableKinds::Read(SNW_SOURCE_DIR "/assets/templates", kinds, error)) << error;
    const fs::path levels = fs::path(SNW_SOURCE_DIR) / "assets/levels";
    std::ifstream tilesetFile(levels / TilesetWriter::kTilesetFile), typesFile(levels / TiledTypesWriter::kTypesFile);
    const auto tileset = nlohmann::json::parse(tilesetFile, nullptr, false);
    const auto types = nlohmann::json::parse(typesFile, nullptr, false);
    ASSERT_TRUE(tileset.is_object() && types.is_array());
    std::set<std::string> tiles, typed;
    for (const auto& t : tileset["tiles"]) tiles.insert(t.value("type", ""));
    for (const auto& t : types) typed.insert(t.value("name", ""));
    EXPECT_TRUE(tiles.count("FloatingCoin")) << "the coin the player picks up";
    for (const PlaceableKinds::Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        EXPECT_TRUE(typed.count(k.name)) << "missing from " << TiledTypesWriter::kTypesFile;
        if (k.shape == PlaceableKinds::Shape::Tile) {
            EXPECT_TRUE(tiles.count(k.name)) << "missing from the tileset";
        }
    }
    EXPECT_GT(kinds.size(), 50u);
}

TEST(TilesetWriter, TheShippedTypesAreWhatTheCatalogueGives)
{
    ComponentCatalog::RegisterAll();
    Engine engine;
    engine.AddSystem<PhysicsWorld>();
    engine.AddSystem<Input>();
    TiledTypesWriter::Json types;
    std::string error;
    ASSERT_TRUE(TiledTypesWriter::Build(engine, SNW_SOURCE_DIR "/assets", types, error)) << error;
    EXPECT_EQ(types.dump(1) + "\n", FileText(fs::path(SNW_SOURCE_DIR) / "assets/levels" / TiledTypesWriter::kTypesFile))
        << "stale: run snarewood-import --tileset assets/levels";
    // A kind's record comes first, then its components' fields, typed.
    for (const auto& type : types)
        if (type["name"] == "RoundGoomba") {
            bool speed = false;
            for (const auto& p : type["properties"])
                if (p["name"] == "RoundGoombaController.speed") speed = p["type"] == "float";
            EXPECT_TRUE(speed) << type.dump();
        }
}
