#pragma once
#include "import/IDeserializable.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/core/AssetHandle.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/render/ParticleSystem.hpp"


namespace QV {

class Player;

// A pipe. Its own trigger box at the mouth is the entry zone: inside it the
// player may go down (or up, for a pipe hanging from above, or in, for a
// sideways one). What happens after the player's slide depends on the pipe:
// the next level, a fall through a hollow pipe, or a take-off with the player
// inside. The player's sequences live in PlayerPipeTravel.
class PipeController final : public Behaviour, public IDeserializable {
    SNW_COMPONENT(PipeController)
public:
    Ref<SceneObject> top;          // mouth piece, with a box collider
    Ref<SceneObject> bottom;       // body piece, with a box collider
    float height = 0;              // units
    bool canGoDown = false;        // the entry zone is enabled
    bool hollow = false;           // no solid colliders: the player falls through
    bool flipY = false;            // hangs from above; its zone takes the player up
    Ref<ParticleSystem> rocketTrail; // exhaust at take-off
    bool fly = false;              // flying up
    float flySpeed = 20;           // units/s along the pipe's up axis
    AssetHandle<AudioClip> flySound;
    bool verticalPipe = true;      // entered from the top (false: from the side)
    bool goesToNextLevel = false;  // entering ends the level
    Ref<SceneObject> areaSwitcher; // asked to switch area when entered, if it can

    static constexpr float kTakeOffAnimationTime = 4; // s from take-off to the rider's death
    static constexpr float kFlyVolume = 1;
    static constexpr int kAnyInstances = -1;

    void Fields(FieldVisitor& v) override;
    bool Deserialize(const SerializedData& serializedData, std::string& error) override;
    // A hollow pipe lets go of its solid colliders; the zone is on only with canGoDown.
    void Start() override;
    // Flies up while `fly`.
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerLeave(Collider& other) override;

    // Starts the flight; the rider is killed kTakeOffAnimationTime later.
    void TakeOff();
    void TakeOffAnimationComplete();
    // Where a rider is attached at take-off: the first child, else the pipe itself.
    SceneObject& RidingPoint();

private:
    void ShowDownButton(bool show, const Player& player) const;
    void EnableSolidColliders(bool enable) const;
    // The import's hollow step: every box collider of the pipe and its pieces switches.
    static void FlipColliders(SceneObject& object);
    void HangFromAbove();
};

} // namespace QV
