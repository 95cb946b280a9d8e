/*
 * Hands the group's settings to the field visitor under fixed names.
 */
#include "platform/ui/UICanvasGroup.hpp"

void UICanvasGroup::Fields(FieldVisitor& v)
{
    v("alpha", alpha);
    v("interactable", interactable);
}
