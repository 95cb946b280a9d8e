#pragma once

namespace QV {

// A talking block as the player sees it when it bumps one. The block's
// behaviour builds on the player, so the player reaches it through this.
class IDialogBlock {
public:
    virtual ~IDialogBlock() = default;
    virtual bool IsSpiked() const = 0;
    // Opens the speech box; `show` is not used.
    virtual void ShowDialogBox(bool show) = 0;
    virtual void ShowSpikes() = 0;
};

} // namespace QV
