/*
 * Gathers the colliders of an object tree and switches off collision between each of them and each
 * camera edge wall. It works on what exists at the time of the call, so colliders added later need
 * another call.
 */
#include "traps/ScreenEdges.hpp"

#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/LayerMask.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Physics.hpp"

namespace QV::ScreenEdges {

namespace {
constexpr const char* kEdgeTag = "MainCamera";
constexpr const char* kEdgeLayer = "Camera";

void CollectColliders(SceneObject& obj, std::vector<Collider*>& out)
{
    for (Collider* c : obj.GetComponents<Collider>()) out.push_back(c);
    for (Transform* child : obj.transform().children()) CollectColliders(child->gameObject(), out);
}
} // namespace

void LetThrough(SceneObject& obj)
{
    std::vector<Collider*> own;
    CollectColliders(obj, own);
    if (own.empty()) return;
    const int edgeLayer = Layers::NameToLayer(kEdgeLayer);
    for (Collider* edge : obj.engine().FindObjectsOfType<Collider>(true)) {
        const SceneObject& e = edge->gameObject();
        // Both tag and layer must match, so other colliders that share just one of them keep
        // colliding.
        if (!e.CompareTag(kEdgeTag) || e.layer() != edgeLayer) continue;
        for (Collider* c : own) Physics::IgnoreCollision(*c, *edge);
    }
}

} // namespace QV::ScreenEdges
