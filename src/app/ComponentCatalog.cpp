#include "app/ComponentCatalog.hpp"

#include "platform/physics/PhysicsComponents.hpp"
#include "platform/render/RenderComponents.hpp"

void ComponentCatalog::RegisterAll()
{
    static bool done = false;
    if (done) return;
    done = true;
    RegisterPhysicsComponents();
    RegisterRenderComponents();
}

void ComponentCatalog::AddGameSystems(Engine& engine, bool silentAudio) {}

void ComponentCatalog::DrawOverlays(Engine& engine, FrameBuffer& frame) {}
