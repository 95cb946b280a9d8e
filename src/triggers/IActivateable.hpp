#pragma once

namespace QV {

// Objects a trigger zone can set going (pianos, wrecking balls, enemies).
class IActivateable {
public:
    virtual ~IActivateable() = default;
    virtual void Activate() = 0;
};

} // namespace QV
