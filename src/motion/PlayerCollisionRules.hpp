#pragma once

class SceneObject;
struct Collision;
struct RaycastHit;

namespace QV {

class Player;

// What the level's objects do to the player, by the tag of what it touched:
// the player's three collision tables in one place. The player owns one,
// hands it every ray hit and physics contact, and the rules act on the
// player directly.
class PlayerCollisionRules final {
public:
    explicit PlayerCollisionRules(Player& player) : player_(player) {}
    PlayerCollisionRules(const PlayerCollisionRules&) = delete;
    PlayerCollisionRules& operator=(const PlayerCollisionRules&) = delete;

    // The collision pre-step outside the super form, asked for every ray hit
    // inside Controller2D::Move: false lets the ray pass the collider.
    bool PreStep(const RaycastHit& hit);
    // The collision report: once per kept hit, after the move.
    void Report(const RaycastHit& hit);
    // The player's own collider began touching a physics body.
    void Contact(const Collision& contact);

private:
    void BounceOffBigEnemy(const SceneObject& enemy);
    void TouchDialogBlock(SceneObject& block, const RaycastHit& hit);
    void CaptureFlagPole(const RaycastHit& hit);
    // True when the brick broke at the touch, so the ray passes it.
    bool ExplodeIfBreaksOnTouch(SceneObject& brick);
    // Whether a question box stops the player's ray, by its kind.
    bool BoxBlocks(SceneObject& box, const RaycastHit& hit);
    // Floating coins, the grabber and the note block never block the player.
    bool PreStepPickupsAndGrabber(SceneObject& other, const RaycastHit& hit);
    // Bricks, enemies, falling ground and blocks hear of each kept hit.
    void ReportToLevelObject(SceneObject& other, const RaycastHit& hit);

    Player& player_;
};

} // namespace QV
