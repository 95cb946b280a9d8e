#include "triggers/ActivateAfterDelay.hpp"

#include <array>
#include <string_view>

#include "platform/core/SceneObject.hpp"

namespace QV {
namespace {
// By type name: the enemies' module sits above the trap framework, so their
// classes cannot be named here.
constexpr std::array<std::string_view, 3> kMoverTypes = {"Player", "RoundGoombaController",
                                                         "ShellGoombaController"};
} // namespace

void ActivateAfterDelay::Fields(FieldVisitor& v)
{
    v("delay", delay);
    v("oneTime", oneTime);
}

Behaviour* ActivateAfterDelay::FindMover() const
{
    for (std::string_view type : kMoverTypes)
        for (auto* b : gameObject().GetComponents<Behaviour>())
            if (b->TypeName() == type) return b;
    return nullptr;
}

void ActivateAfterDelay::Update()
{
    if (oneTime) return;
    if (Behaviour* mover = FindMover()) mover->SetEnabled(false);
    oneTime = true;
    Invoke("Activate", delay, [this] { Activate(); });
}

void ActivateAfterDelay::Activate()
{
    if (Behaviour* mover = FindMover()) mover->SetEnabled(true);
}

} // namespace QV
