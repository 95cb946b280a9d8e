#pragma once
#include <vector>

#include "platform/core/Vector2.hpp"

// Cuts a simple polygon into convex pieces Box2D accepts: counter-clockwise,
// 3 to 8 points, no two points closer than it welds, some area.
class PolygonSplitter {
public:
    static constexpr int kMaxPieceVertices = 8;   // b2_maxPolygonVertices
    static constexpr float kWeldDistance = 0.01f; // units; closer points are one (Box2D welds at 0.0025)
    static constexpr float kMinArea = 1e-5f;      // square units; thinner pieces are dropped

    // False when nothing usable is left or the outline crosses itself
    // (the pieces found before the crossing are kept).
    static bool Split(std::vector<Vector2> polygon, std::vector<std::vector<Vector2>>& pieces);

private:
    static void Clean(std::vector<Vector2>& p);
    static bool IsConvex(const std::vector<Vector2>& p);
    static bool EarClip(const std::vector<Vector2>& p, std::vector<std::vector<Vector2>>& pieces);
};
