#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Vector2.hpp"
#include "platform/render/RenderMetrics.hpp"

// One image of pixel art. Pixels are row-major from the top-left, each packed
// 0xAARRGGBB with straight alpha (see Pixel.hpp).
class Sprite {
public:
    std::string name;
    int width = 0;  // pixels
    int height = 0; // pixels
    std::vector<uint32_t> pixels;
    // Anchor as a fraction of the size, measured from the bottom-left with y up
    // like the world: (0.5, 0) is the middle of the bottom edge.
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = RenderMetrics::PixelsPerUnit;

    Vector2 WorldSize() const;
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }

    // The named sprite from the sprite files, read once and shared. An unknown
    // name logs one error and gives nullptr.
    static std::shared_ptr<const Sprite> Load(const std::string& name);
    // Folder holding palette.txt and the *.sprites files; drops every cached sprite.
    static void SetAssetDir(const std::string& path);
    static std::string AssetDir();
    // Every sprite name the files define, sorted (for tools and the art sheet).
    static std::vector<std::string> Names();
};
