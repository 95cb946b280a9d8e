#pragma once

// The pixel grid every sprite, tile and screen coordinate is measured in.
namespace RenderMetrics {
inline constexpr int LogicalWidth = 480;  // pixels: the game's screen before scaling
inline constexpr int LogicalHeight = 270; // pixels
inline constexpr int TilePixels = 16;     // pixels along one tile edge
inline constexpr float TileWorldSize = 0.6f; // world units along one tile edge
inline constexpr float PixelsPerUnit = TilePixels / TileWorldSize; // about 26.67
} // namespace RenderMetrics
