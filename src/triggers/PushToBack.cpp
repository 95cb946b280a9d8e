/*
 * Moves the triggering entity's sprite to kSortingLayer once, in Start; without an entity or a
 * SpriteRenderer nothing changes.
 */
#include "triggers/PushToBack.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace QV {

void PushToBack::Start()
{
    if (!triggeringEntity) return;
    if (auto* renderer = triggeringEntity->GetComponent<SpriteRenderer>()) renderer->sortingLayer = kSortingLayer;
}

} // namespace QV
