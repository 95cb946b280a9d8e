#pragma once

namespace QV {

// An object a pipe can ask to switch the level's area when the player goes
// down it. Nothing in the game implements it yet; a pipe whose areaSwitcher
// carries one calls it.
class IAreaSwitcher {
public:
    virtual ~IAreaSwitcher() = default;
    virtual void SwitchArea() = 0;
};

} // namespace QV
