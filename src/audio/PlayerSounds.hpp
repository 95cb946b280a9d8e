#pragma once
#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/input/Key.hpp"

class AudioSource;

// Two sounds played from the keyboard: the positive one on the jump key, the
// negative one on the down key. A sound does not restart while it still plays.
class PlayerSounds final : public Behaviour {
    SNW_COMPONENT(PlayerSounds)
public:
    static constexpr Key kPositiveKey = Key::Up;
    // The game's keys have no digit keys; the down key stands in for "2".
    static constexpr Key kNegativeKey = Key::Down;

    Ref<AudioSource> positiveSound;
    Ref<AudioSource> negativeSound;

    void Fields(FieldVisitor& v) override;
    void Update() override;
    void OnDisable() override;

    bool positivePlaying() const { return positiveSequence_ != kIdle; }
    bool negativePlaying() const { return negativeSequence_ != kIdle; }

private:
    static constexpr int kIdle = 0; // no sequence running
    // Plays `source` and clears `handle` once its clip's length has passed.
    Sequence PlayOnce(Ref<AudioSource> source, int& handle);
    void Trigger(Key key, const Ref<AudioSource>& source, const char* sequenceName, int& handle);

    int positiveSequence_ = kIdle;
    int negativeSequence_ = kIdle;
};
