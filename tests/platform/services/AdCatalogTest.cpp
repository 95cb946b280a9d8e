/*
 * Loads an ad catalogue with one damaged field at a time and checks that the damage stays local.
 * Each pass swaps a single fragment of a good JSON text, writes the result to a temporary folder
 * and loads it while log lines are captured. It then expects one warning with the path and the
 * field, and intact values elsewhere; a default-built catalogue supplies the expected value for a
 * damaged number.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/services/AdCatalog.hpp"
#include "support/LogCapture.hpp"
#include "support/TempDataFolder.hpp"

// A field of the wrong type or out of range is one line naming the file and
// the field; that field keeps its default and everything else is read.
TEST(AdCatalogTest, ABadFieldKeepsItsDefaultAndTheRestIsRead)
{
    struct Case {
        const char* field; // replaced in the catalogue below
        const char* value;
        const char* named; // in the one warning
    };
    const Case cases[] = {
        {"\"colour\": \"#ff0000\"", "\"colour\": 5", "'cards[0].colour'"},
        {"\"colour\": \"#ff0000\"", "\"colour\": \"#zzzzzz\"", "'cards[0].colour'"},
        {"\"lines\": [\"Look twice.\"]", "\"lines\": \"Look twice.\"", "'cards[0].lines'"},
        {"\"lines\": [\"Look twice.\"]", "\"lines\": [5]", "'cards[0].lines'"},
        {"\"picture\": [\"brick\"]", "\"picture\": {}", "'cards[0].picture'"},
        {"\"bannerHeight\": 20", "\"bannerHeight\": 1e300", "'bannerHeight'"},
        {"\"bannerHeight\": 20", "\"bannerHeight\": 2147483648", "'bannerHeight'"},
        {"\"bannerHeight\": 20", "\"bannerHeight\": 20.5", "'bannerHeight'"},
        {"\"failChance\": 0.5", "\"failChance\": 2", "'failChance'"},
        {"\"amount\": 1", "\"amount\": \"one\"", "'placements.hint.amount'"},
    };
    const std::string good = R"({"bannerHeight": 20, "failChance": 0.5, "loadSeconds": 3,
        "placements": {"hint": {"reward": "hint", "amount": 1}},
        "cards": [{"title": "A", "colour": "#ff0000", "lines": ["Look twice."], "picture": ["brick"]},
                  {"title": "B", "lines": ["Second card."]}]})";
    TempDataFolder folder;
    const std::string path = folder.File("ads.json");
    const AdCatalog defaults;
    for (const Case& c : cases) {
        std::string text = good;
        // `field` must match `good` character for character: on a miss find() gives npos and
        // replace() throws. Only the first match changes, so the second card is untouched.
        text.replace(text.find(c.field), std::string(c.field).size(), c.value);
        std::ofstream(path) << text;
        LogCapture log;
        AdCatalog ads;
        ASSERT_NO_THROW(ads = AdCatalog::Load(path)) << c.value;
        EXPECT_EQ(log.Count(Log::Level::Warning), 1u) << c.value;
        EXPECT_TRUE(log.Has(Log::Level::Warning, {path, c.named})) << c.value;
        ASSERT_EQ(ads.cards.size(), 2u) << c.value;
        EXPECT_EQ(ads.cards[1].lines, std::vector<std::string>{"Second card."});
        EXPECT_FLOAT_EQ(ads.loadSeconds, 3) << c.value;
        // The name in the warning also selects the expected value: with 1e300 as the height this
        // wants the default height, while the colour rows still want 20.
        EXPECT_EQ(ads.bannerHeight, std::string(c.named) == "'bannerHeight'" ? defaults.bannerHeight : 20) << c.value;
        EXPECT_FLOAT_EQ(ads.failChance, std::string(c.named) == "'failChance'" ? defaults.failChance : 0.5f) << c.value;
        EXPECT_EQ(ads.cards[0].colour, std::string(c.named) == "'cards[0].colour'" ? AdCatalog::Card{}.colour : "#ff0000")
            << c.value;
    }
}
