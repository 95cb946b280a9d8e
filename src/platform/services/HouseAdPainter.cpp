#include "platform/services/HouseAdPainter.hpp"

#include <algorithm>
#include <cmath>
#include <utility>
#include <string>

#include "platform/core/Colour.hpp"
#include "platform/core/Translations.hpp"
#include "platform/input/KeyBindings.hpp"
#include "platform/render/FrameBuffer.hpp"
#include "platform/render/PixelFont.hpp"
#include "platform/render/RenderMetrics.hpp"
#include "platform/render/SpriteLibrary.hpp"
#include "platform/services/HouseAdNetwork.hpp"

namespace {
// Palette colours (assets/sprites/palette.txt).
constexpr Colour kOutline = Colour::FromRGBA(0x1a1626ff);
constexpr Colour kWhite = Colour::FromRGBA(0xffffffff);
constexpr Colour kYellow = Colour::FromRGBA(0xffd83aff);
constexpr Colour kGrey = Colour::FromRGBA(0x8a93a6ff);
constexpr Colour kGreen = Colour::FromRGBA(0x2fa82fff);
constexpr Colour kDim = {0.102f, 0.086f, 0.149f, 0.8f}; // the outline colour, see-through
constexpr int kPanelBorder = 8;      // pixels of the panel sprite's nine-slice border
constexpr int kTitleScale = 2;       // the card's title is drawn twice the size
constexpr int kBarHeight = 6;        // pixels of the rewarded video's progress bar
constexpr int kBannerTextInset = 6;  // pixels from the banner's left edge
constexpr int kBannerTagGap = 9;     // pixels from the AD tag to the banner's text

Colour FromHex(const std::string& hex)
{
    if (!AdCatalog::IsColour(hex)) return Colour::FromRGBA(0x3c5fe0ff);
    return Colour::FromRGBA((static_cast<uint32_t>(std::stoul(hex.substr(1), nullptr, 16)) << 8) | 0xffu);
}

// "%d" in a translated pattern replaced by n.
std::string Fill(const char* pattern, int n)
{
    // The pattern is translated before the number goes in, so one translation serves every number;
    // a pattern without %d comes back unchanged.
    std::string text = Tr(pattern);
    if (size_t at = text.find("%d"); at != std::string::npos) text.replace(at, 2, std::to_string(n));
    return text;
}

// Texts come in English and are shown in the player's language.
void CentredText(FrameBuffer& target, const std::string& english, int centreX, int y, Colour colour, int scale = 1)
{
    const std::string& text = Tr(english);
    const PixelFont& font = PixelFont::Default();
    const int x = centreX - font.Measure(text, scale) / 2;
    font.Draw(target, text, x + 1, y + 1, kOutline, scale);
    font.Draw(target, text, x, y, colour, scale);
}

void Panel(FrameBuffer& target, const HouseAdPainter::Box& b)
{
    if (auto panel = SpriteLibrary::Shared().Find("ui_panel"))
        target.DrawNineSlice(*panel, b.x, b.y, b.w, b.h, kPanelBorder);
    else
        target.FillRect(b.x, b.y, b.w, b.h, kOutline);
}
} // namespace

HouseAdPainter::Box HouseAdPainter::Card()
{
    // Centred on the 480 x 270 screen, the card starts at (80, 40).
    return {(RenderMetrics::LogicalWidth - kCardWidth) / 2, (RenderMetrics::LogicalHeight - kCardHeight) / 2,
            kCardWidth, kCardHeight};
}

HouseAdPainter::Box HouseAdPainter::CloseButton()
{
    const Box c = Card();
    // Half a margin in from the card's top right corner: x is 80 + 320 - 16 - 5 = 379 and y is 40
    // + 5 = 45.
    return {c.x + c.w - kCloseSide - kMargin / 2, c.y + kMargin / 2, kCloseSide, kCloseSide};
}

void HouseAdPainter::Draw(FrameBuffer& target, const HouseAdNetwork& ads)
{
    if (ads.bannerShown()) DrawBanner(target, ads);
    if (ads.shown()) DrawFullScreen(target, ads);
}

void HouseAdPainter::DrawFullScreen(FrameBuffer& target, const HouseAdNetwork& ads)
{
    const auto& shown = *ads.shown();
    const AdCatalog::Card& card = ads.ShownCard();
    target.FillRect(0, 0, target.Width(), target.Height(), kDim);
    const Box b = Card();
    Panel(target, b);
    const Colour accent = FromHex(card.colour);
    target.FillRect(b.x + kPanelBorder, b.y + kPanelBorder, b.w - 2 * kPanelBorder, 34, accent);
    PixelFont::Default().Draw(target, Tr(shown.kind == AdKind::RewardedVideo ? N_("VIDEO") : N_("AD")), b.x + kMargin + 2,
                              b.y + kMargin + 2, kYellow);
    CentredText(target, card.title, b.x + b.w / 2, b.y + kPanelBorder + 10, kWhite, kTitleScale);
    const int lineHeight = PixelFont::Default().LineHeight() + 3;
    int y = b.y + 60;
    for (const std::string& line : card.lines) {
        CentredText(target, line, b.x + b.w / 2, y, kWhite);
        y += lineHeight;
    }
    DrawPicture(target, card.picture, b);
    DrawCountdown(target, ads, b);
    DrawCloseButton(target, ads);
}

void HouseAdPainter::DrawPicture(FrameBuffer& target, const std::vector<std::string>& sprites, const Box& b)
{
    if (sprites.empty()) return;
    constexpr int kGap = 6;        // pixels between two pictures
    constexpr int kGroundRow = 16; // pixels of ground under them
    SpriteLibrary& library = SpriteLibrary::Shared();
    std::vector<Column> columns;
    int width = -kGap;
    for (const std::string& entry : sprites) {
        columns.push_back(ColumnOf(library, entry));
        int w = 0;
        for (const auto& s : columns.back()) w = std::max(w, s->width);
        if (w > 0) width += w + kGap;
    }
    const int groundY = b.y + 138; // below the card's text, above its countdown
    if (auto ground = library.Find("ground_top"))
        target.DrawSpriteTiled(*ground, b.x + kPanelBorder, groundY, b.w - 2 * kPanelBorder, kGroundRow);
    int x = b.x + (b.w - width) / 2;
    for (const auto& column : columns) {
        int w = 0;
        for (const auto& s : column) w = std::max(w, s->width);
        if (w == 0) continue;
        int y = groundY;
        for (auto s = column.rbegin(); s != column.rend(); ++s) {
            y -= (*s)->height;
            target.DrawSprite(**s, x + (w - (*s)->width) / 2, y);
        }
        x += w + kGap;
    }
}

HouseAdPainter::Column HouseAdPainter::ColumnOf(SpriteLibrary& library, const std::string& entry)
{
    Column column;
    size_t from = 0;
    while (from <= entry.size()) {
        const size_t plus = std::min(entry.find('+', from), entry.size());
        if (auto s = library.Find(entry.substr(from, plus - from))) column.push_back(std::move(s));
        from = plus + 1;
    }
    return column;
}

void HouseAdPainter::DrawCountdown(FrameBuffer& target, const HouseAdNetwork& ads, const Box& b)
{
    const auto& shown = *ads.shown();
    const int seconds = static_cast<int>(std::ceil(ads.SecondsLeft()));
    const int textY = b.y + b.h - kMargin - 20;
    if (shown.kind == AdKind::RewardedVideo) {
        const float total = ads.catalogue().rewardedSeconds;
        const float done = total > 0 ? std::min(1.f, shown.seconds / total) : 1.f;
        const Box bar{b.x + 2 * kMargin, b.y + b.h - kMargin - kBarHeight - 2, b.w - 4 * kMargin, kBarHeight};
        target.FillRect(bar.x, bar.y, bar.w, bar.h, kOutline);
        target.FillRect(bar.x + 1, bar.y + 1, static_cast<int>(static_cast<float>(bar.w - 2) * done), bar.h - 2, kGreen);
        CentredText(target, Fill(N_("Reward in %d s"), seconds), b.x + b.w / 2, textY, kYellow);
    } else if (seconds > 0) {
        CentredText(target, Fill(N_("Close in %d s"), seconds), b.x + b.w / 2, textY, kGrey);
    } else {
        // The hint names the key the player has bound, whatever it is now.
        const auto& keys = KeyBindings::Current().Controls(Key::Pause, KeyBindings::Device::Keyboard);
        std::string hint = Tr(N_("%s or X to close"));
        if (size_t at = hint.find("%s"); at != std::string::npos)
            hint.replace(at, 2, keys.empty() ? std::string("Backspace") : keys.front());
        CentredText(target, hint, b.x + b.w / 2, textY, kGrey);
    }
}

void HouseAdPainter::DrawCloseButton(FrameBuffer& target, const HouseAdNetwork& ads)
{
    const Box c = CloseButton();
    const bool live = ads.CanClose();
    target.FillRect(c.x, c.y, c.w, c.h, kOutline);
    // Grey while CanClose says no, so the button can be seen before it works.
    target.FillRect(c.x + 1, c.y + 1, c.w - 2, c.h - 2, live ? kWhite : kGrey);
    const PixelFont& font = PixelFont::Default();
    font.Draw(target, "X", c.x + (c.w - font.Measure("X")) / 2, c.y + (c.h - font.LineHeight()) / 2 + 1, kOutline);
}

void HouseAdPainter::DrawBanner(FrameBuffer& target, const HouseAdNetwork& ads)
{
    const int h = ads.catalogue().bannerHeight;
    const int y = target.Height() - h;
    target.FillRect(0, y, target.Width(), h, kOutline);
    target.FillRect(0, y, target.Width(), 1, kYellow);
    const auto& card = ads.catalogue().cards.back();
    std::string text = Tr(card.title);
    if (!card.lines.empty()) text += "  " + Tr(card.lines.front());
    const PixelFont& font = PixelFont::Default();
    // The tag is as long as its language makes it; the text starts after it.
    const std::string& tag = Tr(N_("AD"));
    font.Draw(target, tag, kBannerTextInset, y + (h - font.LineHeight()) / 2 + 1, kYellow);
    font.Draw(target, text, kBannerTextInset + font.Measure(tag) + kBannerTagGap, y + (h - font.LineHeight()) / 2 + 1,
              kWhite);
}
