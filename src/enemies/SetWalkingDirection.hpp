#pragma once

class SceneObject;

namespace QV {

// The shared step of the left and right direction scripts: an entity that can
// change direction walks `direction`; one that cannot is left alone.
void SetWalkingDirection(SceneObject* entity, int direction);

} // namespace QV
