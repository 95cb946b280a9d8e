/*
 * Keeps one shared list of enabled lights for drawing code to read.
 */
#include "platform/render/Light.hpp"

#include <algorithm>

#include "platform/core/SceneObject.hpp"

namespace {
std::vector<const Light*>& EnabledList()
{
    static std::vector<const Light*> list;
    return list;
}
} // namespace

void Light::Fields(FieldVisitor& v)
{
    v("radius", radius);
    v("core", core);
    v("rings", rings);
    v("offset", offset);
}

void Light::OnEnable()
{
    // The search keeps a repeated enable from listing a light twice.
    if (std::find(EnabledList().begin(), EnabledList().end(), this) == EnabledList().end()) EnabledList().push_back(this);
}
void Light::OnDisable() { std::erase(EnabledList(), this); }
// The list holds raw pointers, so destruction must remove this one even if OnDisable did not run.
Light::~Light() { std::erase(EnabledList(), this); }

Vector2 Light::Centre() const { return gameObject().transform().position().xy() + offset; }

const std::vector<const Light*>& Light::Enabled() { return EnabledList(); }
