/*
 * Checks two components that write a generated image into the SpriteRenderer on their own object:
 * one draws text at a scale and with an outline, the other fits a source image to the renderer's
 * tiled size. The label redraws within SetText, while the sliced sprite follows a new size when an
 * engine frame runs.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.hpp"
#include "platform/render/Pixel.hpp"
#include "platform/render/PixelFont.hpp"
#include "platform/render/RenderMetrics.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "traps/SlicedSprite.hpp"
#include "traps/SpriteLabel.hpp"

using Snarewood::SlicedSprite;
using Snarewood::SpriteLabel;

namespace {

// Compares packed pixels exactly, so a blended shade of the colour does not count; a sprite
// without pixels gives false.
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
    // The same text is set again so that the new scale and outline are drawn.
    label.SetText("16");
    const Sprite* two = renderer.sprite.get();
    EXPECT_EQ(two->width, PixelFont::Default().Measure("16", 2) + 4) << "two pixels of outline each side";
    EXPECT_TRUE(HasColour(*two, Colour::Black()));

    label.SetText("");
    EXPECT_FALSE(renderer.sprite) << "no text, nothing drawn";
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
    // Both directions use 80/3 pixels a unit: 4.2 units give 112 pixels and 0.3 give 8, and later
    // 1.65 give 44.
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

} // namespace
