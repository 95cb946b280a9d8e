#pragma once
#include "platform/ui/UIText.hpp"

namespace QV {

// The touch area of an on-screen button: a text element that shows no text
// and exists only to catch touches, so the area can be larger than the
// button's picture.
class Touchable final : public UIText {
    SNW_COMPONENT(Touchable)
public:
    Touchable() { raycastTarget = true; }
    void Draw([[maybe_unused]] FrameBuffer& target, [[maybe_unused]] const ScreenRect& rect, [[maybe_unused]] float alpha) const override {}
};

} // namespace QV
