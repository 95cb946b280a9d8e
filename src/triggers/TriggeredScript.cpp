/*
 * Exposes a script's triggering object and lists as fields; the list pointers are null until they
 * are filled in, hence the checks.
 */
#include "triggers/TriggeredScript.hpp"

#include "platform/core/SceneObject.hpp"

namespace QV {

void TriggeredScript::Fields(FieldVisitor& v)
{
    v("triggeringEntity", triggeringEntity);
    if (entities) v("entities", *entities);
    if (argumentNames) v("argumentNames", *argumentNames);
    if (argumentValues) v("argumentValues", *argumentValues);
}

} // namespace QV
