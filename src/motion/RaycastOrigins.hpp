#pragma once
#include "platform/core/Vector2.hpp"

// The corners of a controller's collider shrunk by its skin width, world units.
struct RaycastOrigins {
    Vector2 topLeft;
    Vector2 topRight;
    Vector2 bottomLeft;
    Vector2 bottomRight;
};
