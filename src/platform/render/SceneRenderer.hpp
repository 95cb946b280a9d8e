#pragma once
#include <map>
#include <utility>
#include <vector>

#include "platform/core/Bounds.hpp"
#include "platform/render/Sprite.hpp"

class FrameBuffer;
class SpriteRenderer;

// Draws the world as the main camera sees it into the logical-size frame:
// background, then sprites by sorting layer and order, then particles.
// Positions snap to whole pixels so pixel art stays crisp. Tiled sprites repeat
// on one grid fixed to the world, so two runs of ground that meet anywhere read
// as one.
class SceneRenderer {
public:
    void Render(FrameBuffer& target);

private:
    // `bounds` is the renderer's world bounds, worked out once this frame.
    void DrawSprite(FrameBuffer& target, const SpriteRenderer& r, const Bounds& bounds, const Bounds& view) const;
    void DrawParticles(FrameBuffer& target, const Bounds& view) const;
    // `sprite` with its columns turned by `phase` pixels, made once per phase.
    const Sprite& ShiftedColumns(const Sprite& sprite, int phase) const;

    struct Drawn {
        const SpriteRenderer* renderer;
        Bounds bounds;
        int layer; // SpriteRenderer::LayerRank of its sorting layer
    };
    std::vector<Drawn> order_; // reused each frame
    mutable std::map<std::pair<const Sprite*, int>, Sprite> shifted_;
};
