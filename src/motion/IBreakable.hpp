#pragma once

namespace QV {

// What a super-sized player or walker smashes when it touches or overlaps it
// (blocks, falling ground, ground tiles). Bricks are not breakable this way.
class IBreakable {
public:
    virtual ~IBreakable() = default;
    // The implementer's own flag of that name; nothing in the game asks it.
    virtual bool CanBreakBySuper() const = 0;
    virtual void Break() = 0;
};

} // namespace QV
