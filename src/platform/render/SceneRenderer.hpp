#pragma once
#include <map>
#include <utility>
#include <vector>

#include "platform/render/Sprite.hpp"

class FrameBuffer;
class SpriteRenderer;
struct Bounds;

// Draws the world as the main camera sees it into the logical-size frame:
// background, then sprites by sorting layer and order, then particles.
// Positions snap to whole pixels so pixel art stays crisp. Tiled sprites repeat
// on one grid fixed to the world, so two runs of ground that meet anywhere read
// as one.
class SceneRenderer {
public:
    void Render(FrameBuffer& target);

private:
    void DrawSprite(FrameBuffer& target, const SpriteRenderer& r, const Bounds& view) const;
    void DrawParticles(FrameBuffer& target, const Bounds& view) const;
    // `sprite` with its columns turned by `phase` pixels, made once per phase.
    const Sprite& ShiftedColumns(const Sprite& sprite, int phase) const;

    std::vector<const SpriteRenderer*> order_; // reused each frame
    mutable std::map<std::pair<const Sprite*, int>, Sprite> shifted_;
};
