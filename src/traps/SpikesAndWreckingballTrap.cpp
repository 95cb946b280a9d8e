/*
 * Makes a set of spikes fall and activates a wrecking ball when the zone fires.
 */
#include "traps/SpikesAndWreckingballTrap.hpp"

#include "objects/SpikesController.hpp"
#include "platform/core/SceneObject.hpp"

namespace QV {

void SpikesAndWreckingballTrap::Fields(FieldVisitor& v)
{
    AmbitTriggerController::Fields(v);
    v("spikes", spikes);
    v("wreckingBall", wreckingBall);
}

void SpikesAndWreckingballTrap::OnCreate()
{
    // The base class sets itself up first; the ball is then hidden so that enabling it in Run has
    // an effect.
    AmbitTriggerController::OnCreate();
    if (wreckingBall) wreckingBall->SetActive(false);
}

void SpikesAndWreckingballTrap::Run()
{
    for (auto& spike : spikes)
        if (spike) spike->MakeFall();
    // Its WreckingBallController sets the ball swinging as it is enabled.
    if (wreckingBall) wreckingBall->SetActive(true);
}

} // namespace QV
