/*
 * Joins the engine's UISystem on enable and leaves it on disable; without a UISystem both hooks do
 * nothing.
 */
#include "platform/ui/Canvas.hpp"

#include "platform/core/Engine.hpp"
#include "platform/ui/UISystem.hpp"

void Canvas::Fields(FieldVisitor& v) { v("sortOrder", sortOrder); }

void Canvas::OnEnable()
{
    if (auto* ui = engine().GetSystem<UISystem>()) ui->AddCanvas(*this);
}

void Canvas::OnDisable()
{
    if (auto* ui = engine().GetSystem<UISystem>()) ui->RemoveCanvas(*this);
}
