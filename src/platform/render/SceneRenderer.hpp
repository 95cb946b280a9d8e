#pragma once
#include <vector>

class FrameBuffer;
class SpriteRenderer;
struct Bounds;

// Draws the world as the main camera sees it into the logical-size frame:
// background, then sprites by sorting layer and order, then particles.
// Positions snap to whole pixels so pixel art stays crisp.
class SceneRenderer {
public:
    void Render(FrameBuffer& target);

private:
    void DrawSprite(FrameBuffer& target, const SpriteRenderer& r, const Bounds& view) const;
    void DrawParticles(FrameBuffer& target, const Bounds& view) const;

    std::vector<const SpriteRenderer*> order_; // reused each frame
};
