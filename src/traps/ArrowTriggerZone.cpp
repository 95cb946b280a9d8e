/*
 * Counts its runs and answers each of the first four with its own delayed gag, played as a
 * sequence so that Run itself does not wait. OnCreate hides the props in `entities`, and the
 * sequences later reach them by fixed index, so the order of that list matters. From the fifth run
 * on no gag starts; the arrow that entered may cut ropes instead.
 */
#include "traps/ArrowTriggerZone.hpp"

#include "objects/DecorationController.hpp"
#include "platform/core/SceneObject.hpp"
#include "traps/ArrowController.hpp"
#include "traps/PianoController.hpp"

namespace QV {

void ArrowTriggerZone::Fields(FieldVisitor& v)
{
    AmbitTriggerController::Fields(v);
    v("treeToCut", treeToCut);
    v("entities", entities);
    v("arrowIndex", arrowIndex);
}

void ArrowTriggerZone::OnCreate()
{
    AmbitTriggerController::OnCreate();
    for (auto& entity : entities)
        if (entity) entity->SetActive(false);
}

void ArrowTriggerZone::Run()
{
    // Raised before the switch, so a count of 0 makes the first run case 1.
    ++arrowIndex;
    ArrowController* arrow = collidingEntity ? collidingEntity->GetComponent<ArrowController>() : nullptr;
    switch (arrowIndex) {
    case 1: StartSequence("CutTree", CutTree()); break;
    case 2: StartSequence("MakeDuckFall", MakeDuckFall()); break;
    case 3: StartSequence("MakeDucksFall", MakeDucksFall()); break;
    case 4: StartSequence("MakePianoFall", MakePianoFall()); break;
    default:
        if (arrow) arrow->cutRope = true;
        break;
    }
}

// Passes over an index beyond the list and an empty entry; `index` must be 0 or more.
void ArrowTriggerZone::Show(int index)
{
    if (index < static_cast<int>(entities.size()) && entities[static_cast<size_t>(index)])
        entities[static_cast<size_t>(index)]->SetActive(true);
}

Sequence ArrowTriggerZone::CutTree()
{
    co_await Wait(kTreeDelay);
    if (treeToCut)
        if (auto* tree = treeToCut->GetComponent<DecorationController>()) tree->CutTree();
}

Sequence ArrowTriggerZone::MakeDuckFall()
{
    co_await Wait(kDuckDelay);
    Show(0);
}

Sequence ArrowTriggerZone::MakeDucksFall()
{
    co_await Wait(kDuckDelay);
    // The wait comes before each duck: the first shows at 1 + 0.2 = 1.2 s, the sixth at 1 + 6 *
    // 0.2 = 2.2 s.
    for (int i = kFirstDuck; i <= kLastDuck; ++i) {
        co_await Wait(kDuckInterval);
        Show(i);
    }
}

Sequence ArrowTriggerZone::MakePianoFall()
{
    co_await Wait(kPianoDelay);
    if (kPiano < static_cast<int>(entities.size()) && entities[kPiano])
        if (auto* piano = entities[kPiano]->GetComponent<PianoController>()) piano->Activate();
}

} // namespace QV
