#pragma once
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/core/Bounds.hpp"
#include "platform/core/Colour.hpp"
#include "platform/render/DirtyRects.hpp"
#include "platform/render/Lighting.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteGrid.hpp"

class FrameBuffer;
class SpriteRenderer;

// Draws the world as the main camera sees it: background, then sprites by
// sorting layer and order, then particles. `scale` is how many target pixels
// one logical pixel is (the target is the logical size times it): in a window
// the world is drawn at the window's own pixels, so the camera moves by whole
// window pixels instead of by whole logical ones, which judders at running
// speed. Positions snap to whole target pixels, all from one snapped camera,
// so a followed sprite stays put while the world glides. Tiled sprites repeat
// on one grid fixed to the world, so two runs of ground that meet anywhere
// read as one. Under a camera with a `darkness` the world is dark but where
// a Light shines (see Lighting).
class SceneRenderer {
public:
    void Render(FrameBuffer& target, int scale = 1);
    // The same, but when it would draw exactly what the last Render put into
    // this target (same view, same sprites in the same places and looks), the
    // target is left as it is and false is returned: a still screen costs a
    // window nothing. Otherwise only what changed is drawn again (see
    // damage()). Called with no clip set on the target.
    bool RenderIfChanged(FrameBuffer& target, int scale);
    // Where the last Render or RenderIfChanged drew, in target pixels: what
    // moved or changed look, in its old and new places; all of it when the
    // target or its background changed.
    const DirtyRects& damage() const { return damage_; }
    static constexpr int kMaxScale = 8; // target pixels per logical pixel: a 4K screen

    // The left and top edges of the view the last frame drew, in target
    // pixels from the world's origin: how far the drawn world has scrolled.
    int viewLeftPixel() const { return viewLeft_; }
    int viewTopPixel() const { return viewTop_; }

private:
    // `bounds` is the renderer's world bounds, worked out once this frame;
    // `shade` multiplies its colour (the darkness, or white where lit).
    void DrawSprite(FrameBuffer& target, const SpriteRenderer& r, const Bounds& bounds, const Bounds& view,
                    Colour shade) const;
    // The background and every sprite, each multiplied by `shade`.
    void DrawSprites(FrameBuffer& target, const Bounds& view, Colour background, Colour shade) const;
    // The lamps' boxes within `area` that need a lit pass of their own, into lit_.
    void FindLitPlaces(const DirtyRects::Rect& area);
    // The enabled lights whose light reaches the target, into lighting_.
    void FindLamps(const FrameBuffer& target, Colour darkness);
    void DrawParticles(FrameBuffer& target, const Bounds& view) const;
    // Whether the renderer paints every pixel of its rectangle opaque (so
    // whatever was drawn there before it never shows).
    bool Opaque(const SpriteRenderer& r) const;
    // `sprite` with its columns turned by `phase` pixels, made once per phase.
    const Sprite& ShiftedColumns(const Sprite& sprite, int phase) const;
    // `sprite` with each pixel scale_ x scale_ large, made once per sprite.
    const Sprite& Scaled(const Sprite& sprite) const;
    // Scaled(sprite) with an opaque tint already applied, so it is drawn by
    // plain copies; made once per sprite and tint, forgotten when unused.
    const Sprite& Prepared(const Sprite& sprite, Colour tint) const;
    // `sprite` stretched to w x h target pixels (mirrored when flipX), with an
    // opaque tint applied: what a scaled draw would put there, drawn by plain copies.
    const Sprite& Stretched(const Sprite& sprite, int w, int h, bool flipX, Colour tint) const;
    // Forgets prepared copies not drawn this frame once there are too many.
    void ForgetUnused();

    // Everything this frame's picture depends on, word by word, and the last drawn one's.
    void Gather(const Bounds& view);
    // Each item's pixels this frame (sprites in order_, then particles).
    void FindRects(const Bounds& view);
    // From this frame's and the last one's rectangles and marks: where the picture changes.
    void FindDamage(bool viewMoved, int width, int height);
    void Draw(FrameBuffer& target, const Bounds& view, Colour background);
    std::vector<uint32_t> marks_, lastMarks_;
    std::vector<DirtyRects::Rect> rects_, lastRects_;
    size_t sprites_ = 0, lastSprites_ = 0; // how many of the rectangles are sprites'
    size_t lamps_ = 0, lastLamps_ = 0;     // how many after those are lamps' (then particles')
    Lighting lighting_;
    std::vector<DirtyRects::Rect> lit_; // this Draw's lit places, reused
    mutable std::vector<std::pair<int, int>> covered_; // rows opaque sprites span, reused
    mutable std::vector<std::pair<size_t, DirtyRects::Rect>> opaqueRects_; // by index in order_, reused
    DirtyRects damage_;
    const FrameBuffer* lastTarget_ = nullptr;

    int scale_ = 1;
    float pixelsPerUnit_ = 0; // target pixels per world unit this frame
    int viewLeft_ = 0, viewTop_ = 0;
    mutable std::map<std::pair<const Sprite*, int>, Sprite> scaled_;

    struct Drawn {
        const SpriteRenderer* renderer;
        Bounds bounds;
        int layer; // SpriteRenderer::LayerRank of its sorting layer
    };
    std::vector<Drawn> order_; // reused each frame
    std::vector<SpriteGrid::Found> near_;
    mutable std::map<std::pair<const Sprite*, int>, Sprite> shifted_;
    struct Opacity {
        std::string name;
        size_t pixels = 0;
        bool opaque = false;
    };
    mutable std::map<const Sprite*, Opacity> opaque_;
    struct PreparedCopy {
        Sprite sprite;
        std::string name;  // of the original, to see it reloaded at the same address
        size_t pixels = 0; // of the original
        uint64_t drawn = 0; // frame_ when last drawn
    };
    // By original, scale and packed tint.
    mutable std::map<std::tuple<const Sprite*, int, uint32_t>, PreparedCopy> prepared_;
    // By original, size, mirroring and packed tint.
    mutable std::map<std::tuple<const Sprite*, int, int, bool, uint32_t>, PreparedCopy> stretched_;
    uint64_t frame_ = 0;
};
