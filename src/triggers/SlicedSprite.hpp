#pragma once
#include "platform/core/AssetHandle.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vector2.hpp"
#include "platform/render/Sprite.hpp"

class SpriteRenderer;

namespace Snarewood {

// Draws a panel sprite as a nine-slice at the tiled size of the
// SpriteRenderer on the same object: corners stay as drawn, edges and middle
// stretch. Whoever resizes the box just changes the renderer's tiledSize;
// the picture follows before the frame is drawn.
class SlicedSprite final : public Behaviour {
    SNW_COMPONENT(SlicedSprite)
public:
    AssetHandle<Sprite> source;
    int border = 8; // pixels kept as drawn along each edge of `source`

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    // The renderer on the same object; looked up again only while there is none.
    SpriteRenderer* Renderer();
    void Rebuild(Vector2 size);

    Ref<SpriteRenderer> renderer_;
    Vector2 builtSize_{-1, -1}; // world units of the sprite last made
};

} // namespace Snarewood
