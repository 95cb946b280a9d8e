/*
 * Computes the rectangle a camera sees and finds the main camera, remembering the answer between
 * calls. Enabling, disabling or destroying a camera raises a shared generation, and main()
 * searches again once that differs from the generation its answer was found for.
 */
#include "platform/render/Camera.hpp"

#include <cstdint>

#include "platform/core/Engine.hpp"
#include "platform/core/Tags.hpp"

void Camera::Fields(FieldVisitor& v)
{
    v("halfHeight", halfHeight);
    v("aspect", aspect);
    v("background", background);
    v("darkness", darkness);
}

Bounds Camera::ViewBounds() const
{
    Vector3 p = gameObject().transform().position();
    return Bounds::FromCenter(p.xy(), {2 * halfWidth(), 2 * halfHeight});
}

namespace {
struct MainCache {
    // Starts ahead of found, so the first call searches.
    uint64_t generation = 1;  // of the cameras; the cache holds the answer for `found`
    uint64_t found = 0;
    const Engine* engine = nullptr;
    Camera* camera = nullptr;
};
MainCache& Cache()
{
    static MainCache cache;
    return cache;
}

Camera* FindMain(Engine& e)
{
    // A tagged object without a Camera falls through to the search by type.
    if (SceneObject* tagged = e.FindWithTag(Tags::MainCamera))
        if (auto* c = tagged->GetComponent<Camera>()) return c;
    return e.FindObjectOfType<Camera>();
}
} // namespace

Camera::~Camera() { CamerasChanged(); }
void Camera::OnEnable() { CamerasChanged(); }
void Camera::OnDisable() { CamerasChanged(); }
void Camera::CamerasChanged() { ++Cache().generation; }

Camera* Camera::main()
{
    if (!Engine::HasCurrent()) return nullptr;
    Engine& e = Engine::Current();
    MainCache& cache = Cache();
    // Destroy() marks an object at once but disables it only at the end of the frame.
    auto stale = [&cache] {
        const SceneObject& o = cache.camera->gameObject();
        return o.IsDestroying() || !o.activeInHierarchy();
    };
    // stale() reads through the cached pointer, so the generation and null checks must come first.
    // A null answer is searched for again on each call.
    if (cache.found != cache.generation || cache.engine != &e || !cache.camera || stale()) {
        cache.camera = FindMain(e);
        cache.engine = &e;
        cache.found = cache.generation;
    }
    return cache.camera;
}
