/*
 * Widens a sprite once at start to span the main camera's view, leaving its height alone.
 */
#include "camera/BackgroundScaler.hpp"

#include <algorithm>

#include "platform/core/SceneObject.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace QV {

void BackgroundScaler::Start()
{
    const SpriteRenderer* r = gameObject().GetComponent<SpriteRenderer>();
    const Camera* camera = Camera::main();
    if (!r || !r->sprite || !camera) return;
    const float width = static_cast<float>(r->sprite->width) / r->sprite->pixelsPerUnit; // units at scale 1
    if (width <= 0) return;
    Vector3 s = transform().localScale();
    // Half the view over half the sprite: with halfWidth 8 and a sprite 10 units wide, 8 / 5 =
    // 1.6. A sprite already wide enough gets 1, which replaces the scene's own x scale.
    s.x = std::max(1.f, camera->halfWidth() / (0.5f * width));
    transform().SetLocalScale(s);
}

} // namespace QV
