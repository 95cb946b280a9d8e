#pragma once
#include "import/IDeserializable.hpp"
#include "motion/ICheckpoint.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/core/AssetHandle.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"

class BoxCollider;

namespace QV {

// A checkpoint flag. The player's first pass plays the jingle with the music
// muted, raises the flag and records the checkpoint and the score of that
// moment in the game state; a restart from the checkpoint starts the player
// at the checkpoint whose ID matches.
class CheckpointController final : public Behaviour, public ICheckpoint, public IDeserializable {
    SNW_COMPONENT(CheckpointController)
public:
    AssetHandle<AudioClip> hitSound; // the jingle
    Ref<SceneObject> flag;           // raised after the touch
    int ID = 0;                      // matched against GameState::checkpointID on a restart
    float raiseOffset = 1;           // units the flag rises
    float raiseSpeed = 0.5f;         // units/s
    bool hit = false;                // the checkpoint has fired
    Ref<BoxCollider> collision;      // its trigger zone, looked up on the first frame

    static constexpr float kUnmuteAfterJingle = 1; // s of quiet after the jingle before the music
    static constexpr const char* kPlayerTag = "Player";

    void Fields(FieldVisitor& v) override;
    bool Deserialize(const SerializedData& serializedData, std::string& error) override;
    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    int CheckpointID() const override { return ID; }

    Sequence RaiseFlag();
    // The delayed call "UnmuteBGM".
    void UnmuteBGM();

private:
    void Fire();
    void RecordInGameState() const;
    // The HUD mutes the music around the jingle; a scene without HUD plays on.
    static void SetMusicMuted(bool muted);
};

} // namespace QV
