/*
 * Keeps a shared list of enabled sprite renderers and works out where a sprite lies in the world.
 * Enabling adds a renderer to the list and disabling removes it. Bounds build on the transform
 * values from placed(), and both are kept in one mutable cache, so a renderer that hasn't moved or
 * changed its sprite or tiled size repeats no work.
 */
#include "platform/render/SpriteRenderer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.hpp"

namespace {
// Back to front. The game's layers sit between the backdrop and the UI.
// "PipeRocket" is behind the ground, so a player sliding into a pipe
// disappears inside it.
constexpr const char* kLayers[] = {"Background", "PipeRocket", "Default", "Ground", "Entities", "Enemies",
                                   "Player", "Foreground"};
std::vector<SpriteRenderer*>& VisibleList()
{
    static std::vector<SpriteRenderer*> list;
    return list;
}
} // namespace

const std::vector<SpriteRenderer*>& SpriteRenderer::Visible() { return VisibleList(); }
void SpriteRenderer::OnEnable() { VisibleList().push_back(this); }
// Shifts later entries down, so don't enable or disable renderers while looping over Visible().
void SpriteRenderer::OnDisable() { std::erase(VisibleList(), this); }

void SpriteRenderer::Fields(FieldVisitor& v)
{
    v("sprite", sprite);
    v("colour", colour);
    v("flipX", flipX);
    v("flipY", flipY);
    v("sortingLayer", sortingLayer);
    v("sortingOrder", sortingOrder);
    v("tiledSize", tiledSize);
    v("tileOnWorldGrid", tileOnWorldGrid);
}

// The rank is the index in kLayers: "Ground" gives 3.
int SpriteRenderer::LayerRank(const std::string& sortingLayer)
{
    int i = 0;
    for (auto* l : kLayers) {
        if (sortingLayer == l) return i;
        ++i;
    }
    return 1;
}

const SpriteRenderer::Placed& SpriteRenderer::placed() const
{
    const Transform& t = gameObject().transform();
    if (cache_.moves != t.moveCount()) {
        cache_.moves = t.moveCount();
        cache_.placed = {t.position(), t.lossyScale(), t.rotation()};
        // The box depends on position and scale, so a move makes it stale too.
        cache_.boundsKnown = false;
    }
    return cache_.placed;
}

Bounds SpriteRenderer::bounds() const
{
    // Must run before the cache test, since it clears boundsKnown after a move.
    const Placed& at = placed();
    const Sprite* s = sprite ? sprite.get() : nullptr;
    // A sprite reloaded in place may have another size or pivot.
    if (cache_.boundsKnown && cache_.sprite == s && cache_.tiledSize == tiledSize &&
        (!s || (cache_.spriteW == s->width && cache_.spriteH == s->height && cache_.pivot == s->pivot &&
                cache_.spritePpu == s->pixelsPerUnit)))
        return cache_.bounds;
    cache_.sprite = s;
    cache_.tiledSize = tiledSize;
    if (s) {
        cache_.spriteW = s->width;
        cache_.spriteH = s->height;
        cache_.pivot = s->pivot;
        cache_.spritePpu = s->pixelsPerUnit;
    }
    cache_.boundsKnown = true;
    cache_.bounds = BoundsAt(at);
    return cache_.bounds;
}

Bounds SpriteRenderer::BoundsAt(const Placed& at) const
{
    const Vector3 p = at.position, s = at.scale;
    // Both sides must be positive to tile; the area is then centred on the object and the pivot is
    // ignored.
    if (tiledSize.x > 0 && tiledSize.y > 0) {
        Vector2 size{tiledSize.x * std::fabs(s.x), tiledSize.y * std::fabs(s.y)};
        return Bounds::FromCenter(p.xy(), size);
    }
    if (!sprite) return {p.xy(), p.xy()};
    Vector2 ws = sprite->WorldSize();
    // A mirrored object has negative scale; fabs keeps min below max. World size 2x1, scale (-3,
    // 1), pivot (0.5, 0) at (10, 4) gives (7, 4) to (13, 5).
    Vector2 size{ws.x * std::fabs(s.x), ws.y * std::fabs(s.y)};
    // The pivot is the object's position; y measured from the bottom edge.
    Vector2 min{p.x - sprite->pivot.x * size.x, p.y - sprite->pivot.y * size.y};
    return {min, min + size};
}
