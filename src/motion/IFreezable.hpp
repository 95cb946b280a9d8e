#pragma once

namespace QV {

// A mover a zone may hold still for a while (the player, the walkers): a
// frozen mover neither moves nor reacts until it is let go.
class IFreezable {
public:
    virtual ~IFreezable() = default;
    virtual void Freeze(bool frozen) = 0;
    // Which one a zone holds when an object has several: the lowest. The
    // player is 0, the thorn-beetle 1, the pill-bug 2.
    virtual int FreezeRank() const = 0;
};

} // namespace QV
