#include "camera/CameraComponents.hpp"

#include "camera/FollowTarget.hpp"
#include "platform/core/ComponentRegistry.hpp"

void RegisterCameraComponents() { ComponentRegistry::Register<QV::FollowTarget>(); }
