#pragma once
#include <optional>

#include "motion/CollisionType.hpp"

class SceneObject;

namespace QV {

// The entry test both zone families share. Only entry from the right is ever
// tested; the other three side flags matter only in making "all sides" false.
class TriggerEntryFilter {
public:
    struct Sides {
        bool right = true;
        bool left = true;
        bool top = true;
        bool bottom = true;
        bool All() const { return right && left && top && bottom; }
    };

    // Whether `entering` fires the zone on `zone` that wants kind `wanted`.
    static bool Passes(const SceneObject& zone, const SceneObject& entering, ::CollisionType wanted, Sides sides);
    // The kind an object reports through ICollisionType; none without one.
    static std::optional<::CollisionType> KindOf(const SceneObject& obj);
};

} // namespace QV
