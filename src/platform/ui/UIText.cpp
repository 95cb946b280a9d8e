/*
 * Draws a label as a grid of equally wide cells, one per character and more for symbols drawn as
 * sprites. The translated text is split into lines, each line is measured to align it, then drawn
 * character by character. LineWidth and DrawLine step through a line in the same way and must stay
 * in agreement, or aligned text drifts from its place. Look and Extent report what Draw would
 * paint and where, so a change to Draw usually needs one there too.
 */
#include "platform/ui/UIText.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Translations.hpp"
#include "platform/render/FrameBuffer.hpp"
#include "platform/render/PixelFont.hpp"
#include "platform/render/Sprite.hpp"

namespace {
// Characters beyond the font's ASCII, drawn as sprites `cells` glyphs wide.
struct Symbol {
    std::string_view utf8;
    const char* sprite;
    int cells;
};
constexpr Symbol kSymbols[] = {{"\xE2\x88\x9E", "glyph_infinity", 2}}; // ∞

const Symbol* SymbolAt(std::string_view s, size_t i)
{
    // Near the end substr returns fewer bytes, which simply do not match. `i` must not exceed the
    // size of `s`.
    for (const Symbol& sym : kSymbols)
        if (s.substr(i, sym.utf8.size()) == sym.utf8) return &sym;
    return nullptr;
}

// Returns at least one line: empty text gives one empty line, and "a\n" gives "a" and an empty
// line, which still takes up height.
std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return lines;
        start = end + 1;
    }
}

// x and y are the share of the spare room left before the text: 0 none, 0.5 half, 1 all of it.
struct AlignName {
    const char* name;
    float x, y;
};
constexpr AlignName kAlignments[] = {{"TopLeft", 0, 0},    {"Top", 0.5f, 0},    {"TopRight", 1, 0},
                                     {"Left", 0, 0.5f},    {"Center", 0.5f, 0.5f}, {"Right", 1, 0.5f},
                                     {"BottomLeft", 0, 1}, {"Bottom", 0.5f, 1}, {"BottomRight", 1, 1}};
} // namespace

void UIText::Fields(FieldVisitor& v)
{
    v("text", text);
    GraphicFields(v);
    v("scale", scale);
    v("alignment", alignment);
    v("shadow", shadow);
    v("shadowColour", shadowColour);
}

// Names must match exactly, case included. `out` is left alone on failure, which is how Draw falls
// back to its centred default.
bool UIText::ParseAlignment(std::string_view name, Align& out)
{
    for (const AlignName& a : kAlignments)
        if (name == a.name) {
            out = {a.x, a.y};
            return true;
        }
    return false;
}

void UIText::OnCreate()
{
    Align unused;
    if (!ParseAlignment(alignment, unused))
        Log::Error("UIText on '" + gameObject().name + "': unknown alignment '" + alignment +
                   "' (TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom or BottomRight); using Center");
    if (scale < 1) {
        Log::Error("UIText on '" + gameObject().name + "': scale must be 1 or more; using 1");
        scale = 1;
    }
}

int UIText::Advance() const
{
    const PixelFont& font = PixelFont::Default();
    // The difference of the two is the step from one glyph to the next, gap included: widths of 11
    // and 5 would give 6.
    return font.Measure("xx") - font.Measure("x");
}

int UIText::LineWidth(std::string_view line) const
{
    int cells = 0;
    for (size_t i = 0; i < line.size();) {
        const Symbol* sym = SymbolAt(line, i);
        size_t length = 1;
        // Decode reports the character's length in bytes, so a multi-byte character counts as one
        // cell.
        if (!sym) PixelFont::Decode(line, i, &length);
        cells += sym ? sym->cells : 1;
        i += sym ? sym->utf8.size() : length;
    }
    if (cells == 0) return 0;
    // The last cell adds only its glyph, not the gap after it. With a step of 6 and a glyph of 5,
    // three cells at scale 2 take (2 * 6 + 5) * 2 = 34 pixels.
    return ((cells - 1) * Advance() + PixelFont::Default().Measure("x")) * scale;
}

int UIText::PreferredWidth() const
{
    int widest = 0;
    for (std::string_view line : SplitLines(Tr(text))) widest = std::max(widest, LineWidth(line));
    return widest;
}

// With a line step of 9 at scale 1, two lines take 9 + 8 = 17 pixels.
int UIText::PreferredHeight() const
{
    const PixelFont& font = PixelFont::Default();
    auto lines = static_cast<int>(SplitLines(Tr(text)).size());
    // The last line ends at its glyphs, which stop short of the line step.
    return (lines - 1) * font.LineHeight(scale) + (font.LineHeight() - kLineGap) * scale;
}

void UIText::DrawLine(FrameBuffer& target, std::string_view line, int x, int y, Colour c) const
{
    const PixelFont& font = PixelFont::Default();
    const int step = Advance() * scale;
    for (size_t i = 0; i < line.size();) {
        if (const Symbol* sym = SymbolAt(line, i)) {
            if (auto s = Sprite::Load(sym->sprite))
                target.DrawSpriteScaled(*s, x, y, s->width * scale, s->height * scale, false, c);
            // Moves on even when the sprite failed to load, so the rest of the line stays where
            // LineWidth measured it.
            x += step * sym->cells;
            i += sym->utf8.size();
            continue;
        }
        size_t length = 1;
        PixelFont::Decode(line, i, &length);
        font.Draw(target, line.substr(i, length), x, y, c, scale);
        x += step;
        i += length;
    }
}

void UIText::Draw(FrameBuffer& target, const ScreenRect& rect, float alpha) const
{
    if (text.empty()) return;
    const PixelFont& font = PixelFont::Default();
    Align align; // stays centred for a bad name, reported at creation
    ParseAlignment(alignment, align);
    // Text taller than the rectangle makes the spare room negative and overhangs it, on both sides
    // when centred. Floor rounds -0.5 to -1, the same direction as for positive positions.
    float top = rect.y + (rect.h - static_cast<float>(PreferredHeight())) * align.y;
    int y = static_cast<int>(std::floor(top));
    for (std::string_view line : SplitLines(Tr(text))) {
        int x = static_cast<int>(std::floor(rect.x + (rect.w - static_cast<float>(LineWidth(line))) * align.x));
        // Drawn before the line itself, so the text covers its own shadow.
        if (shadow) DrawLine(target, line, x + kShadowOffset, y + kShadowOffset, Faded(shadowColour, alpha));
        DrawLine(target, line, x, y, Faded(colour, alpha));
        y += font.LineHeight(scale);
    }
}

// The rectangle, clip and alpha are left out because UISystem::LookOf adds them. A new field that
// affects Draw has to be added here, or its change goes unnoticed.
bool UIText::Look(UILook& look) const
{
    look.Add(Tr(text)); // the language can change under the same key
    look.Add(colour);
    look.Add(shadowColour);
    look.Add(alignment);
    // The shift keeps the lowest bit free for the shadow: scale 2 with a shadow gives 5, without
    // one 4.
    look.Add(static_cast<uint64_t>(scale) << 1 | static_cast<uint64_t>(shadow));
    return true;
}

ScreenRect::Pixels UIText::Extent(const ScreenRect& rect) const
{
    // However it is aligned, the text lies within its own size of the rectangle.
    const int w = PreferredWidth() + kShadowOffset, h = PreferredHeight() + kShadowOffset;
    ScreenRect::Pixels p = rect.Snap();
    // For a 20 by 10 rectangle at the origin and text of 30 by 8, w is 31 and h is 9, giving {-31,
    // -9, 83, 29}.
    return {p.x - w, p.y - h, p.w + 2 * w + 1, p.h + 2 * h + 1};
}
