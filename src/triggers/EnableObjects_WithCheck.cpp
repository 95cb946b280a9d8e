/*
 * Gates the inherited delayed showing on a renderer's enabled flag, read at the pull and not again
 * when the delay ends.
 */
#include "triggers/EnableObjects_WithCheck.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace QV {

void EnableObjects_WithCheck::Fields(FieldVisitor& v)
{
    EnableObjects::Fields(v);
    v("check", check);
}

void EnableObjects_WithCheck::Run()
{
    if (!check || check->enabled()) ScheduleEnable();
}

} // namespace QV
