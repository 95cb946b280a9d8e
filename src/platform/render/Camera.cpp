#include "platform/core/Tags.hpp"
#include "platform/render/Camera.hpp"

#include "platform/core/Engine.hpp"

void Camera::Fields(FieldVisitor& v)
{
    v("halfHeight", halfHeight);
    v("aspect", aspect);
    v("background", background);
}

Bounds Camera::ViewBounds() const
{
    Vector3 p = gameObject().transform().position();
    return Bounds::FromCenter(p.xy(), {2 * halfWidth(), 2 * halfHeight});
}

Camera* Camera::main()
{
    if (!Engine::HasCurrent()) return nullptr;
    Engine& e = Engine::Current();
    if (SceneObject* tagged = e.FindWithTag(Tags::MainCamera))
        if (auto* c = tagged->GetComponent<Camera>()) return c;
    return e.FindObjectOfType<Camera>();
}
