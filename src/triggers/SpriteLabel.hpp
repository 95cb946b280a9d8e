#pragma once
#include <string>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Colour.hpp"

class SpriteRenderer;

namespace Snarewood {

// Text in the world: draws `text` with the pixel font into a sprite and
// hands it to the SpriteRenderer on the same object, which places and sorts
// it like any other sprite. Used for the segment numbers and speech bubbles.
// The text is English and shown in the player's language.
class SpriteLabel final : public Behaviour {
    SNW_COMPONENT(SpriteLabel)
public:
    std::string text;
    Colour colour = Colour::White();
    Colour outline = Colour::Clear(); // drawn one pixel around each glyph; alpha 0 for none
    int scale = 1;                    // whole pixels per font pixel

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    // Draws the text again when the language changed since it was drawn.
    void Update() override;

    void SetText(const std::string& newText);

private:
    void Rebuild();
    int language_ = -1; // Translations::Generation() the sprite was drawn for
};

} // namespace Snarewood
