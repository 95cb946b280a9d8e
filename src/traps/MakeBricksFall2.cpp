/*
 * Drops two lists of bricks on two separate firings, with `wave` remembering which comes next.
 */
#include "traps/MakeBricksFall2.hpp"

#include "objects/BrickController.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/SceneObject.hpp"

namespace QV {

namespace {
void Drop(std::vector<Ref<BrickController>>& bricks)
{
    for (auto& brick : bricks)
        if (brick) brick->MakeFall();
}
} // namespace

void MakeBricksFall2::Fields(FieldVisitor& v)
{
    AmbitTriggerController::Fields(v);
    v("wave1", wave1);
    v("wave2", wave2);
    v("check", check);
    v("wave", wave);
}

void MakeBricksFall2::Run()
{
    // Returns before `wave` is touched, so a firing that is held back does not use up a wave. An
    // empty `check` holds nothing back.
    if (check && !check->activeInHierarchy()) return;
    if (wave == 1) {
        wave = 2;
        Drop(wave1);
        return;
    }
    Drop(wave2);
    engine().Destroy(gameObject());
}

} // namespace QV
