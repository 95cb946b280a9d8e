#pragma once
#include "platform/core/Behaviour.hpp"

namespace QV {

// One per level scene: the tile set the level's debris is drawn from.
class PerLevelConfig final : public Behaviour {
    SNW_COMPONENT(PerLevelConfig)
public:
    static inline PerLevelConfig* instance = nullptr;
    int tileset = 1;

    void Fields(FieldVisitor& v) override;
    // The newest one is the scene's.
    void OnCreate() override;
    void OnDestroy() override;

    // The current level's tile set, 1 without a config.
    static int CurrentTileset();
};

} // namespace QV
