#pragma once
#include "import/IDeserializable.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"
#include "triggers/IActivateable.hpp"

class RigidBody;

namespace QV {

// Free-standing spikes (tag "Spikes") that a trap drops: fallDt seconds
// after MakeFall() the body turns dynamic and falls. A zone that activates
// them starts the same drop.
class SpikesController final : public Behaviour, public IActivateable, public IDeserializable {
    SNW_COMPONENT(SpikesController)
public:
    float angle = 0;  // degrees, imported and not read
    Ref<RigidBody> body;
    float fallDt = 2; // s from MakeFall() to the fall

    void Fields(FieldVisitor& v) override;
    bool Deserialize(const SerializedData& serializedData, std::string& error) override;
    void Start() override;
    void Activate() override { MakeFall(); }

    void MakeFall();
    void DoMakeFall();
};

} // namespace QV
