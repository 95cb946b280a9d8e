#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/FrameBuffer.hpp"
#include "platform/render/SceneRenderer.hpp"
#include "platform/render/Pixel.hpp"
#include "platform/render/PixelFont.hpp"
#include "platform/render/RenderComponents.hpp"
#include "platform/render/RenderMetrics.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "triggers/CourseComponents.hpp"
#include "triggers/SlicedSprite.hpp"
#include "triggers/SpriteLabel.hpp"
#include "platform/core/PoCatalogue.hpp"
#include "platform/core/Translations.hpp"

using Snarewood::SlicedSprite;
using Snarewood::SpriteLabel;

namespace {

bool HasColour(const Sprite& s, Colour c)
{
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            if (s.At(x, y) == Pixel::Pack(c)) return true;
    return false;
}

TEST(SpriteLabelTest, DrawsItsTextIntoTheRenderersSpriteAtItsScale)
{
    Engine engine;
    SceneObject& obj = engine.CreateObject("Number");
    auto& renderer = obj.AddComponent<SpriteRenderer>();
    auto& label = obj.AddComponent<SpriteLabel>();
    label.colour = Colour::FromRGBA(0xffd83aff);

    label.SetText("16");
    ASSERT_TRUE(renderer.sprite);
    const Sprite* one = renderer.sprite.get();
    EXPECT_EQ(one->width, PixelFont::Default().Measure("16"));
    EXPECT_TRUE(HasColour(*one, label.colour));

    label.scale = 2;
    label.outline = Colour::Black();
    label.SetText("16");
    const Sprite* two = renderer.sprite.get();
    EXPECT_EQ(two->width, PixelFont::Default().Measure("16", 2) + 4) << "two pixels of outline each side";
    EXPECT_TRUE(HasColour(*two, Colour::Black()));

    label.SetText("");
    EXPECT_FALSE(renderer.sprite) << "no text, nothing drawn";
}

// Course numbers run past 9: every number, outline included, stays inside the board's
// inner frame (3 pixels of border on each side of the 40 x 24 board on its post).
TEST(SegmentSignTest, NumbersUpToTwoDigitsStayInsideTheFrame)
{
    RegisterRenderComponents();
    RegisterCourseComponents();
    Engine engine;
    SceneObject* sign = engine.Instantiate("SegmentSign", {5, 1, 0});
    ASSERT_NE(sign, nullptr);
    SceneObject* number = sign->FindChild("Number");
    ASSERT_NE(number, nullptr);
    constexpr int kBorder = 3;      // pixels of frame around the board's inside
    constexpr int kBoardHeight = 26; // pixels, from the sign's top
    auto px = [](float units) { return static_cast<int>(std::lround(units * RenderMetrics::PixelsPerUnit)); };
    Bounds board = sign->GetComponent<SpriteRenderer>()->bounds();
    for (const char* text : {"1", "8", "10", "18", "20", "88"}) {
        number->GetComponent<SpriteLabel>()->SetText(text);
        Bounds b = number->GetComponent<SpriteRenderer>()->bounds();
        // The label's sprite has no empty rows at its top; its lowest drawn row is the
        // outline under the glyphs, above the font's line gap.
        const Sprite& s = *number->GetComponent<SpriteRenderer>()->sprite.get();
        int lastRow = 0;
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x)
                if (Pixel::A(s.At(x, y)) > 0) lastRow = y;
        EXPECT_GE(px(b.min.x), px(board.min.x) + kBorder) << text;
        EXPECT_LE(px(b.max.x), px(board.max.x) - kBorder) << text;
        EXPECT_LE(px(b.max.y), px(board.max.y) - kBorder) << text;
        EXPECT_GE(px(b.max.y) - lastRow - 1, px(board.max.y) - kBoardHeight + kBorder) << text;
    }
}

TEST(SlicedSpriteTest, FollowsTheRenderersTiledSize)
{
    Engine engine;
    SceneObject& obj = engine.CreateObject("Bubble");
    auto& renderer = obj.AddComponent<SpriteRenderer>();
    renderer.tiledSize = {4.2f, 0.3f};
    auto& sliced = obj.AddComponent<SlicedSprite>();
    sliced.source.Set("bubble");
    engine.Frame(1 / 60.f);
    ASSERT_TRUE(renderer.sprite);
    EXPECT_EQ(renderer.sprite->width, 112);
    EXPECT_EQ(renderer.sprite->height, 8);

    renderer.tiledSize.y = 1.65f;
    engine.Frame(1 / 60.f);
    EXPECT_EQ(renderer.sprite->height, 44);
    const Sprite& box = *renderer.sprite.get();
    const Sprite& source = *sliced.source.get();
    EXPECT_EQ(box.At(0, 0), source.At(0, 0)) << "corners stay as drawn";
    EXPECT_EQ(box.At(box.width - 1, box.height - 1), source.At(source.width - 1, source.height - 1));
}

// The bubble is one picture the size of the box, so it is drawn as made,
// wherever it stands, not turned onto the ground's world grid (which put a
// seam of its edges down its middle).
TEST(SlicedSpriteTest, IsDrawnWholeWhereverItStands)
{
    Engine engine;
    auto& cam = engine.CreateObject("cam");
    cam.tag = "MainCamera";
    auto& camera = cam.AddComponent<Camera>();
    cam.transform().SetPosition({camera.halfWidth(), camera.halfHeight});
    SceneObject& obj = engine.CreateObject("Bubble");
    obj.transform().SetPosition({6.0f, 5}); // left edge 3.9 units in: 104 pixels, not a whole bubble width
    auto& renderer = obj.AddComponent<SpriteRenderer>();
    renderer.sortingLayer = "Foreground";
    renderer.tiledSize = {4.2f, 1.65f};
    obj.AddComponent<SlicedSprite>().source.Set("bubble");
    engine.Frame(1 / 60.f);
    FrameBuffer frame(RenderMetrics::LogicalWidth, RenderMetrics::LogicalHeight);
    SceneRenderer().Render(frame);

    const Sprite& box = *renderer.sprite.get();
    // The box's top-left pixel, within a pixel of rounding of where it should be.
    const int x0 = static_cast<int>(std::lround(3.9f * RenderMetrics::PixelsPerUnit));
    const int y0 = static_cast<int>(std::lround((2 * camera.halfHeight - 5 - 1.65f / 2) * RenderMetrics::PixelsPerUnit));
    bool drawnAsMade = false;
    for (int dy = -1; dy <= 1 && !drawnAsMade; ++dy)
        for (int dx = -1; dx <= 1 && !drawnAsMade; ++dx) {
            int wrong = 0;
            for (int y = 0; y < box.height; ++y)
                for (int x = 0; x < box.width; ++x)
                    if (Pixel::A(box.At(x, y)) == 0xff)
                        wrong += frame.Pixels()[(y0 + dy + y) * frame.Width() + x0 + dx + x] != box.At(x, y);
            drawnAsMade = wrong == 0;
        }
    EXPECT_TRUE(drawnAsMade) << "every pixel of the bubble where the bubble has it";
}

} // namespace

// A speech bubble is drawn in the player's language, and drawn again when it changes.
TEST(SpriteLabelTest, ASpeechFollowsTheLanguageEvenAfterItWasDrawn)
{
    Engine engine;
    SceneObject& obj = engine.CreateObject("Speech");
    auto& renderer = obj.AddComponent<SpriteRenderer>();
    auto& label = obj.AddComponent<SpriteLabel>();
    label.SetText("Hop on!");
    const int english = renderer.sprite.get()->width;
    EXPECT_EQ(english, PixelFont::Default().Measure("Hop on!"));

    PoCatalogue es;
    std::string error;
    ASSERT_TRUE(es.Parse("msgid \"Hop on!\"\nmsgstr \"¡Súbete ya!\"\n", "es.po", error)) << error;
    Translations::UseCatalogue("es", std::move(es));
    engine.Frame(1.f / 60);
    EXPECT_EQ(renderer.sprite.get()->width, PixelFont::Default().Measure("¡Súbete ya!"));
    Translations::UseCatalogue(Translations::kEnglish, {});
    engine.Frame(1.f / 60);
    EXPECT_EQ(renderer.sprite.get()->width, english);
}
