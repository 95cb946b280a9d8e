#include <gtest/gtest.h>

#include "platform/core/PoCatalogue.hpp"
#include "platform/core/Translations.hpp"
#include "platform/render/PixelFont.hpp"

namespace {
const std::string kAssets = SNW_ASSET_DIR;

} // namespace

// Which texts there are is held by tools/update_catalogues.py --check (a
// ctest of its own); here: both catalogues read, cover the same texts, and
// use only letters the pixel font has.
TEST(LanguageTest, SpanishAndPortugueseCoverTheSameTextsInLettersTheFontHas)
{
    const PixelFont& font = PixelFont::Default();
    PoCatalogue es, pt;
    std::string error;
    ASSERT_TRUE(es.LoadFile(kAssets + "/locale/es.po", error)) << error;
    ASSERT_TRUE(pt.LoadFile(kAssets + "/locale/pt.po", error)) << error;
    EXPECT_GT(es.size(), 100u);
    EXPECT_EQ(es.size(), pt.size());
    for (const auto& [english, unused] : es.messages()) EXPECT_NE(pt.Find(english), nullptr) << "pt lacks " << english;
    for (const PoCatalogue* po : {&es, &pt})
        for (const auto& [english, translated] : po->messages())
            for (size_t i = 0, n = 1; i < translated.size(); i += n) {
                char32_t c = PixelFont::Decode(translated, i, &n);
                EXPECT_TRUE(c == U'\n' || font.Has(c))
                    << "\"" << translated << "\" has U+" << std::hex << static_cast<unsigned>(c) << ", which the font lacks";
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
