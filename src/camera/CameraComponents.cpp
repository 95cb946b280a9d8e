/*
 * Hands the camera behaviours to ComponentRegistry: the two follow cameras, the parallax layer and
 * the background scaler, so that scene files can name them.
 */
#include "camera/CameraComponents.hpp"

#include "camera/BackgroundScaler.hpp"
#include "camera/FollowTarget.hpp"
#include "camera/FollowTargetCastle.hpp"
#include "camera/ParalaxController.hpp"
#include "platform/core/ComponentRegistry.hpp"

void RegisterCameraComponents()
{
    ComponentRegistry::Register<QV::FollowTarget>();
    ComponentRegistry::Register<QV::FollowTargetCastle>();
    ComponentRegistry::Register<QV::ParalaxController>();
    ComponentRegistry::Register<QV::BackgroundScaler>();
}
