#pragma once
#include "platform/core/Ref.hpp"
#include "platform/ui/UIGraphic.hpp"

namespace QV {

class OptionsScreen;

// Draws an OptionsScreen over everything beneath it, which it also keeps
// pointers from: a title, the page tabs, the page's rows with the selected
// one lit, the back button and the key hint.
class OptionsView final : public UIGraphic {
    SNW_COMPONENT(OptionsView)
public:
    Ref<OptionsScreen> screen;

    void Fields(FieldVisitor& v) override;
    void Draw(FrameBuffer& target, const ScreenRect& rect, float alpha) const override;

private:
    void DrawTabs(FrameBuffer& target, const OptionsScreen& s) const;
    void DrawRows(FrameBuffer& target, const OptionsScreen& s) const;
};

} // namespace QV
