/*
 * Visits the fields graphics share; a subclass calls this from its own Fields().
 */
#include "platform/ui/UIGraphic.hpp"

void UIGraphic::GraphicFields(FieldVisitor& v)
{
    v("colour", colour);
    v("raycastTarget", raycastTarget);
}
