#pragma once
#include <string>
#include <vector>

#include "platform/core/Bounds.hpp"
#include "platform/core/Colour.hpp"
#include "platform/core/Component.hpp"
#include "platform/render/Sprite.hpp"

// Draws a sprite at its object's position. Sorting layer first, then order,
// decide what is drawn on top. A tiled size repeats the sprite over an area
// (ground runs, pipe bodies) instead of stretching it.
class SpriteRenderer final : public Component {
    SNW_COMPONENT(SpriteRenderer)
public:
    AssetHandle<Sprite> sprite;
    Colour colour = Colour::White();
    bool flipX = false;
    bool flipY = false;
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    Vector2 tiledSize{0, 0}; // world units; (0, 0) draws the sprite once
    // A tiled pattern lines up with the world's grid, so runs that meet read as
    // one; off, it starts at the area's corner and travels with the object
    // (lifts, parallax layers).
    bool tileOnWorldGrid = true;

    void Fields(FieldVisitor& v) override;

    void SetSprite(const std::string& name) { sprite.Set(name); }
    // World box of what is drawn; empty at the object's position with no sprite.
    Bounds bounds() const;
    // The transform's world values, worked out again only after it moved:
    // the renderer asks for them every frame.
    struct Placed {
        Vector3 position, scale;
        float rotation = 0; // degrees
    };
    const Placed& placed() const;
    // Draw order of the sorting layer; unknown names sort with "Default".
    static int LayerRank(const std::string& sortingLayer);

    // The renderers that are active and enabled now, in no order.
    static const std::vector<SpriteRenderer*>& Visible();

    void OnEnable() override;
    void OnDisable() override;

private:
    Bounds BoundsAt(const Placed& at) const;
    struct Cache {
        uint64_t moves = ~0ull; // the transform's moveCount the values belong to
        Placed placed;
        const Sprite* sprite = nullptr;
        int spriteW = 0, spriteH = 0;
        float spritePpu = 0;
        Vector2 pivot, tiledSize;
        Bounds bounds;
        bool boundsKnown = false;
    };
    mutable Cache cache_;
};
