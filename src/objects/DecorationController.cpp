/*
 * Switches scenery between its imported look and its cut state. Deserialize places the object and
 * picks the look through ShowFrame, while CutTree swaps the whole tree for its two parts.
 */
#include "objects/DecorationController.hpp"

#include "import/Record.hpp"
#include "platform/core/Engine.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace QV {

void DecorationController::Fields(FieldVisitor& v)
{
    v("frames", frames);
    v("decoration", decoration);
    v("tree_base", tree_base);
    v("tree_top", tree_top);
}

void DecorationController::CutTree()
{
    if (decoration) engine().Destroy(*decoration);
    if (tree_base) tree_base->SetActive(true);
    if (tree_top) tree_top->SetActive(true);
}

bool DecorationController::ShowFrame(int index)
{
    // Imported indexes count from 1: with 3 frames, 3 picks frames[2], while 0 and 4 are refused.
    if (index < 1 || index > static_cast<int>(frames.size())) return false;
    if (decoration)
        if (auto* r = decoration->GetComponent<SpriteRenderer>()) r->SetSprite(frames[index - 1]);
    // The result reports only a valid index, even if there was no renderer to change.
    return true;
}

bool DecorationController::Deserialize(const SerializedData& serializedData, std::string& error)
{
    Record r(serializedData, error);
    int frame = 0;
    if (!r.Place(transform()) || !r.Int(3, 1, frame)) return false;
    if (ShowFrame(frame)) return true;
    error = "element 3: decoration frame " + std::to_string(frame) + " is not one of its " +
            std::to_string(frames.size()) + " frames";
    return false;
}

} // namespace QV
