#pragma once

namespace QV {

// A chain of fire links turning about its hub, as an on/off block builds it.
class IFireChain {
public:
    virtual ~IFireChain() = default;
    virtual void SetChainSize(int links) = 0;
    virtual void SetSpeed(float degreesPerSecond) = 0;
    // Rebuilds the links for the current size.
    virtual void Generate() = 0;
};

} // namespace QV
