#pragma once
#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"

namespace QV {

// A burner: its flame (a killing child, hidden at first) burns while
// something stands in the burner's trigger zone and goes out as it leaves.
class firetrigger final : public Behaviour {
    SNW_COMPONENT(firetrigger)
public:
    Ref<SceneObject> flame;

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerLeave(Collider& other) override;
};

} // namespace QV
