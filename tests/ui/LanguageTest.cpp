#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include <nlohmann/json.hpp>

#include "platform/core/PoCatalogue.hpp"
#include "platform/core/Translations.hpp"
#include "platform/render/PixelFont.hpp"

namespace {
namespace fs = std::filesystem;
const std::string kAssets = SNW_ASSET_DIR;

void LabelTexts(const nlohmann::json& node, std::vector<std::string>& out)
{
    if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            if (key == "text" && value.is_string()) {
                const std::string t = value.get<std::string>();
                if (!t.starts_with("@") && std::regex_search(t, std::regex("[A-Za-z]{2}"))) out.push_back(t);
            } else {
                LabelTexts(value, out);
            }
        }
    } else if (node.is_array()) {
        for (const auto& item : node) LabelTexts(item, out);
    }
}

// The texts of the labels of every scene and template: the HUD, overlays,
// menus and the talking blocks' speeches.
std::vector<std::string> SceneTexts()
{
    std::vector<std::string> texts;
    for (const char* folder : {"scenes", "templates"})
        for (const auto& entry : fs::directory_iterator(kAssets + "/" + folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            LabelTexts(nlohmann::json::parse(in), texts);
        }
    return texts;
}
} // namespace

TEST(LanguageTest, SpanishAndPortugueseTranslateEveryLabelInLettersTheFontHas)
{
    const PixelFont& font = PixelFont::Default();
    const auto texts = SceneTexts();
    ASSERT_GT(texts.size(), 20u);
    for (const char* code : {"es", "pt"}) {
        PoCatalogue po;
        std::string error;
        ASSERT_TRUE(po.LoadFile(kAssets + "/locale/" + code + ".po", &error)) << error;
        for (const std::string& t : texts) EXPECT_NE(po.Find(t), nullptr) << code << " lacks \"" << t << "\"";
        for (const auto& [english, translated] : po.messages())
            for (size_t i = 0, n = 1; i < translated.size(); i += n) {
                char32_t c = PixelFont::Decode(translated, i, &n);
                EXPECT_TRUE(c == U'\n' || font.Has(c))
                    << code << ": \"" << translated << "\" has U+" << std::hex << static_cast<unsigned>(c)
                    << ", which the font lacks";
            }
    }
}

TEST(LanguageTest, SwitchingLanguageReadsTheShippedCatalogueAndBack)
{
    Translations::SetLanguage("es");
    EXPECT_EQ(Translations::Current(), "es");
    EXPECT_EQ(Tr("PAUSED"), "PAUSA");
    Translations::SetLanguage("en");
    EXPECT_EQ(Tr("PAUSED"), "PAUSED");
}
