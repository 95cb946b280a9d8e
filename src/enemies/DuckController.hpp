#pragma once
#include "platform/audio/AudioClip.hpp"
#include "platform/core/AssetHandle.hpp"
#include "platform/core/Behaviour.hpp"

namespace QV {

// A small prop that quacks once when it appears.
class DuckController final : public Behaviour {
    SNW_COMPONENT(DuckController)
public:
    AssetHandle<AudioClip> duckSound;

    void Fields(FieldVisitor& v) override;
    void Start() override;
};

} // namespace QV
