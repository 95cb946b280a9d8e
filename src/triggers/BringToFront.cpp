/*
 * Sets the sorting layer once, in Start, and does nothing without a triggering entity or its
 * SpriteRenderer.
 */
#include "triggers/BringToFront.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace QV {

void BringToFront::Start()
{
    if (!triggeringEntity) return;
    if (auto* renderer = triggeringEntity->GetComponent<SpriteRenderer>()) renderer->sortingLayer = kSortingLayer;
}

} // namespace QV
