/*
 * Passes the shake count on to each listed brick when the zone fires.
 */
#include "traps/ShakeAndBreak.hpp"

#include <string>

#include "objects/BrickController.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"

namespace QV {

void ShakeAndBreak::Fields(FieldVisitor& v)
{
    AmbitTriggerController::Fields(v);
    v("count", count);
    v("entities", entities);
}

void ShakeAndBreak::Run()
{
    Log::Info("shake and break times " + std::to_string(count));
    // Empty entries and objects without a BrickController are skipped, so one missing brick does
    // not stop the rest.
    for (auto& entry : entities)
        if (entry)
            if (auto* brick = entry->GetComponent<BrickController>()) brick->ShakeAndBreak(count);
}

} // namespace QV
