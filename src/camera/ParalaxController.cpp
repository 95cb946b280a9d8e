/*
 * Shifts its layer against the camera's movement since the last frame; Start seeds previousX so
 * that the first Update does not take the camera's whole position for a move.
 */
#include "camera/ParalaxController.hpp"

#include "platform/core/SceneObject.hpp"

namespace QV {

void ParalaxController::Fields(FieldVisitor& v)
{
    v("cameraT", cameraT);
    v("paralaxFactor", paralaxFactor);
    v("previousX", previousX);
}

void ParalaxController::Start()
{
    if (cameraT) previousX = cameraT->transform().position().x;
}

void ParalaxController::Update()
{
    if (!cameraT || paralaxFactor == 0) return;
    const float x = cameraT->transform().position().x;
    // With factor 3, a camera move of 6 units shifts the layer by -2.
    transform().Translate({-(x - previousX) / paralaxFactor, 0, 0});
    previousX = x;
}

} // namespace QV
