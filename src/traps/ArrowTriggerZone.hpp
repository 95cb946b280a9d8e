#pragma once
#include <vector>

#include "platform/core/Ref.hpp"
#include "platform/core/Sequence.hpp"
#include "triggers/AmbitTriggerController.hpp"

namespace QV {

// An arrow zone with a joke for each of the first four arrows that reach it:
// a tree falls apart, a duck drops in, six ducks drop in, a piano drops.
// From the fifth arrow on, each arrow through it may cut a rope.
class ArrowTriggerZone final : public AmbitTriggerController {
    SNW_COMPONENT(ArrowTriggerZone)
public:
    Ref<SceneObject> treeToCut; // carries a DecorationController
    // 0: one duck, 1 to 6: six ducks, 7: the piano (a PianoController); hidden at first.
    std::vector<Ref<SceneObject>> entities;
    int arrowIndex = 0; // arrows that fired it

    static constexpr float kTreeDelay = 1;     // s
    static constexpr float kDuckDelay = 1;     // s
    static constexpr float kDuckInterval = 0.2f; // s between the six ducks
    static constexpr float kPianoDelay = 0.4f; // s
    static constexpr int kFirstDuck = 1, kLastDuck = 6, kPiano = 7; // entries of `entities`

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void Run() override;

private:
    void Show(int index);
    Sequence CutTree();
    Sequence MakeDuckFall();
    Sequence MakeDucksFall();
    Sequence MakePianoFall();
};

} // namespace QV
