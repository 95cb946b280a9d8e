#include "objects/DecorationController.hpp"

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

void DecorationController::ShowFrame(int index)
{
    if (index < 1 || index > static_cast<int>(frames.size()) || !decoration) return;
    if (auto* r = decoration->GetComponent<SpriteRenderer>()) r->SetSprite(frames[index - 1]);
}

} // namespace QV
