// The art that ships: every file parses cleanly, every sprite the game asks
// for exists, the hero wears its own clothes and every trap rests in its
// twin's look. (`make sheets` draws the contact sheets in docs/images.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/AssetFolder.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/PixelFont.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteLibrary.hpp"
#include "platform/services/AdCatalog.hpp"
#include "platform/services/HouseAdPainter.hpp"
#include "support/LogCapture.hpp"

namespace {
// Names the art must contain. The test looks up each one, so order does not matter and extra
// sprites in the folder are fine. Renaming a sprite means changing its name here as well.
const std::vector<std::string> RequiredSprites = {
    "player_idle", "player_run_0", "player_run_1", "player_run_2", "player_jump", "player_fall", "player_die",
    "player_super_idle", "player_super_run_0", "player_super_run_1", "player_super_run_2", "player_super_jump",
    "player_super_fall", "ground_top", "ground_fill", "brick", "qbox_0", "qbox_1", "qbox_2", "box_empty",
    "hard_block", "spikes", "oneway", "bouncy", "pipe_top", "pipe_body", "flag_pole", "pole_top", "goal_flag",
    "castle", "checkpoint_down", "checkpoint_up", "coin_0", "coin_1", "coin_2", "coin_3", "cloud", "bush", "hill",
    "dialog_block", "bubble", "bubble_tail", "walker_0", "walker_1", "walker_flat", "shell", "arrow", "icon_heart",
    "icon_coin", "icon_pause", "icon_sound_on", "icon_sound_off", "btn_left", "btn_right", "btn_jump", "btn_down",
    "btn_shoot", "ui_panel", "ui_button", "ui_button_pressed",
    "pipe_side_top", "pipe_side_body", "lift", "saw", "portal_blue", "portal_yellow", "portal_start", "portal_end",
    "night_sky", "castle_strip", "hero_idle", "hero_run_0", "hero_run_1", "hero_jump", "hero_attack"};

} // namespace

TEST(ShippedArt, EveryFileParsesAndEveryRequiredSpriteExists)
{
    // Has to exist before the library is built, because parse errors are logged while the files
    // load.
    LogCapture log;
    SpriteLibrary library(SpriteLibrary::DefaultDir());
    auto names = library.Names();
    const auto errors = log.Texts(Log::Level::Error);
    // A failed assertion is the only case in which gtest evaluates the streamed message, so
    // front() is never called on an empty list.
    ASSERT_TRUE(errors.empty()) << errors.front();
    for (const auto& name : RequiredSprites)
        EXPECT_TRUE(std::find(names.begin(), names.end(), name) != names.end()) << name;

    PixelFont font;
    std::string error;
    EXPECT_TRUE(font.LoadFile(SpriteLibrary::DefaultDir() + "/font.txt", error)) << error;
    for (char c : std::string("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz/:.,!?-+'()"))
        EXPECT_TRUE(font.Has(c)) << c;
}

// A house ad's picture leaves out a sprite it cannot find, so a misspelt name
// would only show as a gap on the card.
TEST(ShippedArt, EveryHouseAdPictureNamesShippedSprites)
{
    SpriteLibrary library(SpriteLibrary::DefaultDir());
    for (const auto& card : AdCatalog::Load(AdCatalog::DefaultPath()).cards)
        for (const std::string& entry : card.picture) {
            const auto parts = static_cast<size_t>(std::count(entry.begin(), entry.end(), '+')) + 1;
            EXPECT_EQ(HouseAdPainter::ColumnOf(library, entry).size(), parts) << card.title << ": " << entry;
        }
}

// Our hero is a forager of its own: no red cap, no blue overalls, no hood. Every pose,
// small and super, wears the leaf hat and the plum cloak and stands on its feet.
TEST(ShippedArt, TheHeroWearsItsLeafHatAndCloakInEveryPose)
{
    LogCapture log;
    const uint32_t kCapRed = 0xffd92b1f, kOverallBlue = 0xff3c5fe0, kOverallDark = 0xff1f2f8a;
    const uint32_t kCloak = 0xff7a3f73, kLeafHat = 0xffff9a2e;
    for (const std::string& name : Sprite::Names()) {
        if (name.rfind("player_", 0) != 0) continue;
        auto sprite = Sprite::Load(name);
        ASSERT_TRUE(sprite) << name;
        int cloak = 0, hat = 0;
        for (uint32_t p : sprite->pixels) {
            EXPECT_NE(p, kCapRed) << name;
            EXPECT_NE(p, kOverallBlue) << name;
            EXPECT_NE(p, kOverallDark) << name;
            cloak += p == kCloak;
            hat += p == kLeafHat;
        }
        EXPECT_GT(cloak, 10) << name << " wears no cloak";
        EXPECT_GT(hat, 10) << name << " wears no leaf hat";
        EXPECT_FLOAT_EQ(sprite->pivot.y, 0.f) << name << ": the feet sit on the object's position";
    }
}

namespace {
// Every value of `field` anywhere in a template, in file order.
void CollectField(const nlohmann::ordered_json& j, const std::string& field, std::vector<std::string>& out)
{
    if (j.is_object()) {
        for (const auto& [key, value] : j.items()) {
            if (key == field && value.is_string()) out.push_back(value.get<std::string>());
            CollectField(value, field, out);
        }
    } else if (j.is_array()) {
        for (const auto& value : j) CollectField(value, field, out);
    }
}

std::vector<std::string> TemplateField(const std::string& name, const std::string& field)
{
    std::ifstream in(AssetFolder::Path() + "/templates/" + name + ".json");
    std::vector<std::string> out;
    CollectField(nlohmann::ordered_json::parse(in, nullptr, false), field, out);
    return out;
}
} // namespace

// A trap is only a trap if it looks like the harmless thing it pretends to be:
// its resting sprite is one its twin draws.
TEST(ShippedArt, EveryTrapRestsInItsHarmlessTwinsSprite)
{
    struct Case {
        const char* trap;
        const char* field; // where the trap names the look it rests in
        const char* twin;
    };
    const Case cases[] = {
        {"FallingGround", "sprite", "GroundRun"},
        {"SpikedBlock", "sprite", "Block"},
        {"PipeHanging", "sprite", "Pipe"},
        {"Box", "brickedSprite", "Brick"},
    };
    for (const Case& c : cases) {
        const auto trap = TemplateField(c.trap, c.field);
        const auto twin = TemplateField(c.twin, "sprite");
        ASSERT_FALSE(trap.empty()) << c.trap << " names no " << c.field;
        EXPECT_TRUE(std::find(twin.begin(), twin.end(), trap.front()) != twin.end())
            << c.trap << " rests in " << trap.front() << ", which " << c.twin << " never draws";
    }
}
