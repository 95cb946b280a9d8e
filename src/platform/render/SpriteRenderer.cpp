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

int SpriteRenderer::LayerRank(const std::string& sortingLayer)
{
    int i = 0;
    for (auto* l : kLayers) {
        if (sortingLayer == l) return i;
        ++i;
    }
    return 1;
}

Bounds SpriteRenderer::bounds() const
{
    Vector3 p = gameObject().transform().position();
    Vector3 s = gameObject().transform().lossyScale();
    if (tiledSize.x > 0 && tiledSize.y > 0) {
        Vector2 size{tiledSize.x * std::fabs(s.x), tiledSize.y * std::fabs(s.y)};
        return Bounds::FromCenter(p.xy(), size);
    }
    if (!sprite) return {p.xy(), p.xy()};
    Vector2 ws = sprite->WorldSize();
    Vector2 size{ws.x * std::fabs(s.x), ws.y * std::fabs(s.y)};
    // The pivot is the object's position; y measured from the bottom edge.
    Vector2 min{p.x - sprite->pivot.x * size.x, p.y - sprite->pivot.y * size.y};
    return {min, min + size};
}
