#pragma once
#include "triggers/TriggeredScript.hpp"

namespace QV {

// Raining bricks: drops every brick of the zone's entities, kept whole when
// they land. A first argument value names an entity index: while that entity
// is there, nothing falls. Runs again at every matching entry.
class MakeBricksFallNoBreak final : public TriggeredScript {
    SNW_COMPONENT(MakeBricksFallNoBreak)
public:
    void Start() override;
    bool CanRunMultipleTimes() const override { return true; }

private:
    // False (logged) when the first argument is not a usable entity index.
    bool Blocked() const;
};

} // namespace QV
