#pragma once
#include "platform/core/Component.hpp"

// Fades or shuts off a whole branch of the interface. At alpha 0 the branch
// is not drawn but still takes pointers, so controls hidden from view still
// answer a touch (the HUD hides its touch buttons this way while the player
// uses keys). With interactable false pointers pass through the branch.
class UICanvasGroup final : public Component {
    SNW_COMPONENT(UICanvasGroup)
public:
    float alpha = 1; // 0..1, multiplies everything drawn below
    bool interactable = true;

    void Fields(FieldVisitor& v) override;
};
