#pragma once
#include "platform/core/Behaviour.hpp"

namespace QV {

// The blast a bomb leaves: it plays its animation and goes after `ttl`.
class ExplosionController final : public Behaviour {
    SNW_COMPONENT(ExplosionController)
public:
    float ttl = 5; // s until it is removed

    void Fields(FieldVisitor& v) override;
    void Update() override;
};

} // namespace QV
