/*
 * On start, sets `breakable` on the BoxController of each entity listed for the zone, skipping
 * empty references.
 */
#include "objects/BreakableBox.hpp"

#include "objects/BoxController.hpp"
#include "platform/core/SceneObject.hpp"

namespace QV {

void BreakableBox::Start()
{
    if (!entities) return;
    for (const Ref<SceneObject>& entity : *entities)
        if (entity)
            if (auto* box = entity->GetComponent<BoxController>()) box->breakable = true;
}

} // namespace QV
