/*
 * Draws small UI scenes into a 480 by 270 frame buffer and checks the resulting pixels. Boxes are
 * added to a scene, given images, text or a scroll view, and drawn; tests then compare single
 * pixels or count those that are not black in a region. Drawing order, hidden parts, blending,
 * clipping and text alignment are covered this way. The last test reads the log instead.
 */
#include <gtest/gtest.h>

#include "UITestScene.hpp"
#include "platform/render/FrameBuffer.hpp"
#include "platform/render/Pixel.hpp"
#include "platform/render/PixelFont.hpp"
#include "platform/ui/UICanvasGroup.hpp"
#include "platform/ui/UIImage.hpp"
#include "platform/ui/UIScrollView.hpp"
#include "platform/ui/UIText.hpp"

namespace {
constexpr Colour kRed{1, 0, 0, 1};
constexpr Colour kBlue{0, 0, 1, 1};
constexpr uint32_t kBlack = Pixel::Make(0, 0, 0);

// Counts the pixels of a box that are not black.
int LitPixels(const FrameBuffer& fb, int x, int y, int w, int h)
{
    // There is no bounds check, so the box must lie inside the frame.
    int n = 0;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (fb.Pixels()[j * fb.Width() + i] != kBlack) ++n;
    return n;
}
} // namespace

class UIDrawTest : public ::testing::Test, public UITestScene {
protected:
    // At() has this width written into its index, so the two must change together.
    FrameBuffer frame{480, 270};
    UIImage& Fill(SceneObject& o, Colour c)
    {
        auto& img = o.AddComponent<UIImage>();
        img.colour = c;
        return img;
    }
    uint32_t At(int x, int y) const { return frame.Pixels()[y * 480 + x]; }
};

TEST_F(UIDrawTest, DrawsActiveGraphicsInTreeOrderAndSkipsHiddenOnes)
{
    SceneObject& a = Box("a", 0, 0, 20, 20);
    // The boxes cover 0 to 20 and 10 to 30 on both axes, so (15, 15) lies in both and shows which
    // was drawn last.
    Fill(a, kRed);
    Fill(Box("b", 10, 10, 20, 20), kBlue);
    SceneObject& hidden = Box("hidden", 100, 0, 20, 20);
    Fill(hidden, kRed);
    hidden.SetActive(false);
    SceneObject& disabled = Box("disabled", 200, 0, 20, 20);
    Fill(disabled, kRed).SetEnabled(false);
    SceneObject& faded = Box("faded", 300, 0, 20, 20);
    // The group sits on the parent while the image is on the child, so the zero alpha has to be
    // passed down.
    faded.AddComponent<UICanvasGroup>().alpha = 0;
    Fill(Box("fadedChild", 0, 0, 20, 20, &faded), kRed);

    ui->Draw(frame);
    EXPECT_EQ(At(5, 5), Pixel::Pack(kRed));
    EXPECT_EQ(At(15, 15), Pixel::Pack(kBlue)) << "the later sibling is on top";
    EXPECT_EQ(LitPixels(frame, 100, 0, 20, 20), 0);
    EXPECT_EQ(LitPixels(frame, 200, 0, 20, 20), 0);
    EXPECT_EQ(LitPixels(frame, 300, 0, 20, 20), 0);
}

TEST_F(UIDrawTest, HalfTransparentBackdropDarkensWhatIsBelow)
{
    Fill(Box("white", 0, 0, 10, 10), Colour::White());
    Fill(Box("dim", 0, 0, 480, 270), {0, 0, 0, 0.5f});
    ui->Draw(frame);
    // Half of 255 is 127.5; the tolerance of one allows either rounding.
    EXPECT_NEAR(Pixel::R(At(5, 5)), 128, 1);
}

TEST_F(UIDrawTest, ScrollViewClipsItsContent)
{
    SceneObject& view = Box("view", 100, 100, 50, 20);
    view.AddComponent<UIScrollView>();
    // Placed relative to the view, the content covers x from 70 to 180 while the view covers 100
    // to 150, so it sticks out by 30 on both sides.
    Fill(Box("content", -30, 0, 110, 20, &view), kRed);
    ui->Draw(frame);
    EXPECT_EQ(LitPixels(frame, 100, 100, 50, 20), 50 * 20);
    EXPECT_EQ(LitPixels(frame, 60, 100, 40, 20), 0);
    EXPECT_EQ(LitPixels(frame, 150, 100, 40, 20), 0);
}

TEST_F(UIDrawTest, TextIsAlignedInItsRectAndInfinityHasItsOwnGlyph)
{
    SceneObject& o = Box("label", 0, 0, 100, 20);
    auto& t = o.AddComponent<UIText>();
    t.text = "ab";
    const int ab = PixelFont::Default().Measure("ab");
    EXPECT_EQ(t.PreferredWidth(), ab);
    t.scale = 2;
    EXPECT_EQ(t.PreferredWidth(), 2 * ab);
    t.scale = 1;
    // Three UTF-8 bytes that must be measured as one character.
    t.text = "\xE2\x88\x9E"; // ∞
    EXPECT_EQ(t.PreferredWidth(), ab) << "two cells wide";

    t.text = "8";
    t.alignment = "Right";
    ui->Draw(frame);
    // Nothing may be lit in the left 90 pixels: the digit has to sit in the last ten of the
    // 100-pixel box.
    EXPECT_EQ(LitPixels(frame, 0, 0, 90, 20), 0);
    EXPECT_GT(LitPixels(frame, 90, 0, 10, 20), 0);

    t.text = "\xE2\x88\x9E";
    t.alignment = "Left";
    // Makes sure the count below sees only the new drawing.
    frame.Clear(Colour::Black());
    ui->Draw(frame);
    EXPECT_GT(LitPixels(frame, 0, 0, ab, 20), 8) << "drawn from its sprite, not as question marks";
}

TEST_F(UIDrawTest, ABadAlignmentIsReportedWithTheObjectName)
{
    SceneObject& o = Box("ScoreLabel", 0, 0, 100, 20);
    // The text is added while its object is inactive, so the bad alignment is already set when
    // activation checks it.
    o.SetActive(false);
    o.AddComponent<UIText>().alignment = "Middle";
    o.SetActive(true);
    const auto warnings = logCapture.Texts(Log::Level::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("ScoreLabel"), std::string::npos);
    EXPECT_NE(warnings[0].find("Middle"), std::string::npos);
}
