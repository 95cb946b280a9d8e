/*
 * Stores a segment's markers and number; setting the number also redraws its label, when there is
 * one, through SetText.
 */
#include "triggers/TrapController.hpp"

#include <string>

#include "platform/core/SceneObject.hpp"
#include "triggers/SpriteLabel.hpp"

namespace Snarewood {

void TrapController::Fields(FieldVisitor& v)
{
    v("start", start);
    v("end", end);
    v("index", index);
    v("text", text);
}

void TrapController::SetTrapIndex(int i)
{
    index = i;
    if (text) text->SetText(std::to_string(i));
}

} // namespace Snarewood
