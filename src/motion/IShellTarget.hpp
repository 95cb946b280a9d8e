#pragma once

namespace QV {

// A solid block as a sliding shell sees it when it runs into its side: a
// breakable one is smashed, a spiked one shows its spikes. Blocks build on
// the enemies, so the shell reaches them through this.
class IShellTarget {
public:
    virtual ~IShellTarget() = default;
    virtual void HitBySlidingShell() = 0;
};

} // namespace QV
