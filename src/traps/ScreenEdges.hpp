#pragma once

class SceneObject;

namespace QV::ScreenEdges {

// The follow camera's edge walls keep the player on the screen; swinging
// balls, their ropes and arrows must pass them. Lets every collider of `obj`
// and of its children through the walls.
void LetThrough(SceneObject& obj);

} // namespace QV::ScreenEdges
