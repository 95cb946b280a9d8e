/*
 * Renders a string into a bitmap and hands it to the SpriteRenderer beside it as a fresh sprite.
 * Creation, SetText and a change of translation generation all lead to the same rebuild. The
 * generation stored there tells Update whether the picture is current, and once it is the label
 * dozes.
 */
#include "triggers/SpriteLabel.hpp"

#include <algorithm>
#include <memory>

#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Translations.hpp"
#include "platform/render/FrameBuffer.hpp"
#include "platform/render/PixelFont.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace Snarewood {

namespace {
constexpr int kOutlinePixels = 1; // border around the glyphs when an outline colour is set
} // namespace

void SpriteLabel::Fields(FieldVisitor& v)
{
    v("text", text);
    v("colour", colour);
    v("outline", outline);
    v("scale", scale);
}

void SpriteLabel::OnCreate() { Rebuild(); }

void SpriteLabel::Update()
{
    if (language_ != Translations::Generation()) Rebuild();
    // Drawn in the current language: a language change rouses it (a label
    // that could not draw keeps trying, and saying why).
    if (language_ == Translations::Generation()) Doze();
}

void SpriteLabel::SetText(const std::string& newText)
{
    text = newText;
    Rebuild();
}

void SpriteLabel::Rebuild()
{
    auto* renderer = gameObject().GetComponent<SpriteRenderer>();
    if (!renderer) {
        Log::Warning("SpriteLabel on '" + gameObject().name + "' needs a SpriteRenderer on the same object");
        return;
    }
    renderer->sprite = {};
    // Stored before the empty-text return, so an empty label counts as drawn and can doze. The
    // missing-renderer return above leaves it stale, which makes Update try again.
    language_ = Translations::Generation();
    if (text.empty()) return;
    const std::string& shown = Tr(text);

    const PixelFont& font = PixelFont::Default();
    int s = std::max(1, scale);
    int pad = outline.a > 0 ? kOutlinePixels * s : 0;
    int lines = static_cast<int>(std::count(shown.begin(), shown.end(), '\n')) + 1;
    int w = font.Measure(shown, s) + 2 * pad;
    int h = font.LineHeight(s) * lines + 2 * pad;
    if (w <= 0 || h <= 0) return;

    FrameBuffer canvas(w, h);
    canvas.Clear(Colour::Clear());
    // The offsets run -pad, 0, pad on both axes, so the outline is stamped nine times and the text
    // then covers the middle. With pad 0 the loops would never advance, hence the guard.
    if (pad > 0)
        for (int dy = -pad; dy <= pad; dy += pad)
            for (int dx = -pad; dx <= pad; dx += pad) font.Draw(canvas, shown, pad + dx, pad + dy, outline, s);
    font.Draw(canvas, shown, pad, pad, colour, s);

    renderer->sprite.asset = std::make_shared<Sprite>(canvas.ToSprite("label:" + shown));
}

} // namespace Snarewood
