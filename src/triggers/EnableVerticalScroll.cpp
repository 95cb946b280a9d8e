#include "triggers/EnableVerticalScroll.hpp"

#include "camera/FollowTarget.hpp"
#include "platform/core/Engine.hpp"

namespace QV {

void EnableVerticalScroll::Fields(FieldVisitor& v)
{
    AmbitTriggerController::Fields(v);
    v("force", force);
}

void EnableVerticalScroll::Run()
{
    if (FollowTarget* follow = FollowTarget::OfMainCamera()) {
        follow->forceBottomMin = force;
        follow->scrollVertically = true;
    }
    engine().Destroy(gameObject());
}

} // namespace QV
