#include "traps/WreckballEnabler.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/render/Camera.hpp"

namespace QV {

void WreckballEnabler::Fields(FieldVisitor& v)
{
    v("viewportSize", viewportSize);
    v("camPos", camPos);
}

void WreckballEnabler::Start()
{
    Camera* cam = Camera::main();
    if (cam) viewportSize = cam->halfHeight * cam->aspect;
    gameObject().SetActive(false);
    if (cam) camPos = &cam->gameObject();
}

void WreckballEnabler::Update()
{
    if (!camPos) return;
    if (transform().position().x - camPos->transform().position().x < viewportSize) {
        gameObject().SetActive(true);
        engine().Destroy(*this);
    }
}

} // namespace QV
