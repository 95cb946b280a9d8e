/*
 * Applies an imported record to a platform: it places the object, then turns the record's rise
 * into the height of the second waypoint.
 */
#include "motion/PlatformDeserializer.hpp"

#include "import/Record.hpp"
#include "motion/PlatformController.hpp"
#include "platform/core/SceneObject.hpp"

namespace QV {

bool PlatformDeserializer::Deserialize(const SerializedData& serializedData, std::string& error)
{
    Record r(serializedData, error);
    float rise = 0;
    if (!r.Place(transform()) || !r.Float(3, 1, rise)) return false;
    PlatformController* platform = gameObject().GetComponent<PlatformController>();
    // Tested before index 1 is written; by now the object has already been placed.
    if (!platform || platform->localWaypoints.size() < 2) {
        error = "the platform needs at least two waypoints";
        return false;
    }
    platform->localWaypoints[1] = Vector3(0, Record::ToUnits(rise), 0);
    return true;
}

} // namespace QV
