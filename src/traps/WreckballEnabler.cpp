/*
 * Watches the distance to the camera and shows the object's children once it is small enough.
 */
#include "traps/WreckballEnabler.hpp"

#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/render/Camera.hpp"
#include "traps/WreckingBallController.hpp"

namespace QV {

void WreckballEnabler::Fields(FieldVisitor& v)
{
    v("viewportSize", viewportSize);
    v("camPos", camPos);
}

void WreckballEnabler::Start()
{
    Camera* cam = Camera::main();
    if (!cam) return; // nothing to wait for: it stays as placed
    // A half height of 5 and an aspect of 1.6 give 8 units.
    viewportSize = cam->halfHeight * cam->aspect;
    camPos = &cam->gameObject();
    ShowChildren(false);
    Update(); // already in view: shown at once
}

void WreckballEnabler::Update()
{
    if (!camPos) return;
    // The difference is signed: 9 units ahead waits, 7.5 shows, and an object behind the camera
    // shows at once.
    if (transform().position().x - camPos->transform().position().x >= viewportSize) return;
    ShowChildren(true);
    if (auto* ball = gameObject().GetComponent<WreckingBallController>()) ball->Activate();
    // Makes another Update return early if one still comes before the removal.
    camPos = nullptr;
    engine().Destroy(*this);
}

void WreckballEnabler::ShowChildren(bool shown)
{
    std::vector<Transform*> children(transform().children().begin(), transform().children().end());
    for (Transform* child : children) child->gameObject().SetActive(shown);
}

} // namespace QV
