/*
 * Decides whether an entering object fires a zone: its reported kind must match, and unless all
 * side flags are on it must also pass the position test.
 */
#include "triggers/TriggerEntryFilter.hpp"

#include "motion/ICollisionType.hpp"
#include "platform/core/SceneObject.hpp"

namespace QV {

std::optional<::CollisionType> TriggerEntryFilter::KindOf(const SceneObject& obj)
{
    if (auto* kind = obj.GetComponent<::ICollisionType>()) return kind->CollisionType();
    return std::nullopt;
}

bool TriggerEntryFilter::Passes(const SceneObject& zone, const SceneObject& entering, ::CollisionType wanted,
                                Sides sides)
{
    auto kind = KindOf(entering);
    if (!kind || *kind != wanted) return false;
    if (sides.All()) return true;
    // For a zone at x 10 with only `left` off, an object at 12 passes and one at 10 or 8 does not.
    // With `right` off nothing passes.
    return sides.right && entering.transform().position().x > zone.transform().position().x;
}

} // namespace QV
