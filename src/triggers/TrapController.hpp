#pragma once
#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"

class SceneObject;

namespace Snarewood {

class SpriteLabel;

// The root of one numbered segment of the trap course. The root's position is
// the segment's entry; `end` marks where the next segment begins.
class TrapController final : public Behaviour {
    SNW_COMPONENT(TrapController)
public:
    Ref<SceneObject> start; // entry marker (level data only)
    Ref<SceneObject> end;   // where the next segment is placed
    int index = 0;          // the number shown on the segment
    Ref<SpriteLabel> text;  // shows `index`

    void Fields(FieldVisitor& v) override;

    void SetTrapIndex(int i);
};

} // namespace Snarewood
