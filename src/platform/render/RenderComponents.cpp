/*
 * Hands the rendering component types to the component registry in one call, so code that needs
 * them registered need not include each component's header itself.
 */
#include "platform/render/RenderComponents.hpp"

#include "platform/core/ComponentRegistry.hpp"
#include "platform/render/Animator.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/SpriteRenderer.hpp"

void RegisterRenderComponents()
{
    ComponentRegistry::Register<SpriteRenderer>();
    ComponentRegistry::Register<Animator>();
    ComponentRegistry::Register<Camera>();
    ComponentRegistry::Register<ParticleSystem>();
    ComponentRegistry::Register<Light>();
}
