/*
 * Paints the options screen from the state an OptionsScreen holds and changes none of it. Draw
 * lays down the backdrop first and the title, tabs, rows, back button and hint over it, so the
 * order of the calls is the stacking order. The rows are asked for afresh on each draw, so a
 * changed value needs no notice to the view. Positions come from the constants that the pointer
 * hits share, so a box moved only here would no longer match its taps.
 */
#include "ui/OptionsView.hpp"

#include <string>

#include "platform/core/SceneObject.hpp"
#include "platform/core/Translations.hpp"
#include "platform/input/KeyBindings.hpp"
#include "platform/render/FrameBuffer.hpp"
#include "platform/render/PixelFont.hpp"
#include "ui/OptionsScreen.hpp"

namespace QV {
namespace {
constexpr Colour kShade = Colour::FromRGBA(0x1a1626ff);    // the backdrop: nothing of the game shows through
constexpr Colour kPanel = Colour::FromRGBA(0x2e2a4aff);    // tab and row boxes
constexpr Colour kLit = Colour::FromRGBA(0x5a4f8cff);      // the selected tab, row or cell
constexpr Colour kText = Colour::FromRGBA(0xffffffff);
constexpr Colour kDim = Colour::FromRGBA(0xa8a0c8ff);      // values, hints
constexpr Colour kGold = Colour::FromRGBA(0xffd83aff);     // title, the prompt
constexpr int kTextInset = 4;                              // pixels from a box's left edge to its text
constexpr int kTextDrop = 4;                               // pixels from a box's top to its text

void Text(FrameBuffer& target, const std::string& s, int x, int y, Colour c, int scale = 1)
{
    PixelFont::Default().Draw(target, s, x, y, c, scale);
}

void Centred(FrameBuffer& target, const std::string& s, int x, int w, int y, Colour c, int scale = 1)
{
    // Half of the spare width goes on the left: a text 40 pixels wide in a box of 88 starts 24
    // pixels in. It is measured at the scale it is drawn in, or larger text would sit off centre.
    Text(target, s, x + (w - PixelFont::Default().Measure(s, scale)) / 2, y, c, scale);
}

// "KEY %d" with the number in place of %d.
std::string Numbered(const std::string& text, size_t n)
{
    // Only the first %d is filled. A text without one, as a translation may be, comes back
    // unchanged.
    const size_t at = text.find("%d");
    if (at == std::string::npos) return text;
    return text.substr(0, at) + std::to_string(n) + text.substr(at + 2);
}
} // namespace

void OptionsView::Fields(FieldVisitor& v)
{
    v("screen", screen);
    GraphicFields(v);
}

void OptionsView::Draw(FrameBuffer& target, const ScreenRect& rect, float alpha) const
{
    const OptionsScreen* s = screen.get();
    // Alpha only switches the drawing on or off; the colours are not blended with it.
    if (!s || alpha <= 0) return;
    target.FillRect(int(rect.x), int(rect.y), int(rect.w), int(rect.h), kShade);
    Centred(target, Tr("OPTIONS"), 0, int(rect.w), 8, kGold, 2);
    DrawTabs(target, *s);
    DrawRows(target, *s);
    const ScreenRect& back = OptionsScreen::kBackButton;
    target.FillRect(int(back.x), int(back.y), int(back.w), int(back.h), kPanel);
    Centred(target, Tr("BACK"), int(back.x), int(back.w), int(back.y) + 5, kText);
    Text(target, s->Hint(), int(back.xMax()) + 12, int(back.y) + 5, s->listening ? kGold : kDim);
}

void OptionsView::DrawTabs(FrameBuffer& target, const OptionsScreen& s) const
{
    using O = OptionsScreen;
    for (int p = 0; p < O::PageCount; ++p) {
        int x = O::kTabsX + p * O::kTabW;
        bool current = p == s.page;
        // One pixel stays free on both sides, so neighbouring tabs stand 2 pixels apart: the first
        // fills x 21 to 106, the next starts at 109.
        target.FillRect(x + 1, O::kTabsY, O::kTabW - 2, O::kTabH, current ? kLit : kPanel);
        if (current && s.row == 0) target.FillRect(x + 1, O::kTabsY + O::kTabH - 2, O::kTabW - 2, 2, kGold);
        Centred(target, Tr(O::PageTitle(p)), x, O::kTabW, O::kTabsY + 3, current ? kText : kDim);
    }
}

void OptionsView::DrawRows(FrameBuffer& target, const OptionsScreen& s) const
{
    using O = OptionsScreen;
    const auto rows = s.Rows();
    if (s.page == O::Controls) {
        for (int c = 0; c < O::kColumns; ++c) {
            const bool keys = O::ColumnDevice(c) == KeyBindings::Device::Keyboard;
            // Translated before the number goes in, so one entry serves every column of a device.
            const std::string head = Tr(keys ? N_("KEY %d") : N_("PAD %d"));
            Centred(target, Numbered(head, O::ColumnSlot(c) + 1), O::kControlX + c * O::kControlW, O::kControlW,
                    O::kRowsY - 9, kDim);
        }
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        const int y = O::kRowsY + static_cast<int>(i) * O::kRowH;
        // Row 0 is the tabs, so the entry at index 0 is lit when s.row is 1.
        const bool selected = s.row == static_cast<int>(i) + 1;
        target.FillRect(O::kRowsX, y, O::kRowsW, O::kRowH - 2, selected ? kLit : kPanel);
        Text(target, rows[i].label, O::kRowsX + kTextInset, y + kTextDrop, kText);
        if (s.page != O::Controls) {
            if (!rows[i].values.empty()) {
                // Locked rows and the language page show their value without the arrows of a value
                // that can be stepped.
                const bool plain = s.page == O::Language || rows[i].locked;
                const std::string arrows = plain ? rows[i].values[0] : "< " + rows[i].values[0] + " >";
                Centred(target, arrows, O::kValueX, O::kValueW, y + kTextDrop,
                        selected && !rows[i].locked ? kGold : kDim);
            }
            continue;
        }
        // Runs over the values the row has, not over kColumns, so a row with fewer cells is not
        // read past its end.
        for (int c = 0; c < static_cast<int>(rows[i].values.size()); ++c) {
            const int x = O::kControlX + c * O::kControlW;
            const bool cell = selected && c == s.column;
            if (cell) target.FillRect(x + 2, y + 1, O::kControlW - 4, O::kRowH - 4, s.listening ? kGold : kPanel);
            std::string value = cell && s.listening ? "?" : rows[i].values[static_cast<size_t>(c)];
            Centred(target, value, x, O::kControlW, y + kTextDrop, cell && s.listening ? kShade : (cell ? kGold : kDim));
        }
    }
}

} // namespace QV
