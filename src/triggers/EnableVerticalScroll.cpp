/*
 * Hands the main camera's follower its scroll setting and lower bound, then destroys the zone
 * whether or not a follower was found.
 */
#include "triggers/EnableVerticalScroll.hpp"

#include "camera/FollowTarget.hpp"
#include "platform/core/Engine.hpp"

namespace QV {

void EnableVerticalScroll::Fields(FieldVisitor& v)
{
    AmbitTriggerController::Fields(v);
    v("force", force);
    v("scroll", scroll);
}

void EnableVerticalScroll::Run()
{
    if (FollowTarget* follow = FollowTarget::OfMainCamera()) {
        follow->forceBottomMin = scroll ? force : Ref<SceneObject>();
        follow->scrollVertically = scroll;
    }
    engine().Destroy(gameObject());
}

} // namespace QV
