#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"

class SceneObject;

namespace QV {

class SFXPlayer;

// The sound players of the running scene: 10 made up front from the template,
// more made when more effects sound at once. Optionally caps how many copies
// of one clip sound together.
class SFXPlayerPool final : public Behaviour {
    SNW_COMPONENT(SFXPlayerPool)
public:
    static constexpr int kInitialPlayers = 10;
    static constexpr const char* kDefaultTemplate = "SFXPlayer";

    // The pool of the running scene; null when it has none.
    static inline SFXPlayerPool* instance = nullptr;

    std::string playerTemplate;                // template name; empty: kDefaultTemplate
    std::vector<Ref<SceneObject>> sources;     // idle players (inactive), last returned first taken
    std::map<std::shared_ptr<const AudioClip>, int> instances; // players sounding each clip now

    ~SFXPlayerPool() override;
    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void OnDestroy() override;

    // Plays `clip` once at `volume` unless sound is off, the clip is null or
    // `maxInstances` (> 0) copies of it already sound. Dropped silently otherwise.
    static void Play(const std::shared_ptr<const AudioClip>& clip, float volume, int maxInstances);
    // After a scene unload: the idle players went with the old scene.
    static void SceneChanged();
    static void ReturnInstance(SFXPlayer& player);

    bool CanPlay(const std::shared_ptr<const AudioClip>& clip, int maxInstances) const;
    void WillPlay(const std::shared_ptr<const AudioClip>& clip);
    void ClipPlayed(const std::shared_ptr<const AudioClip>& clip);
    // An idle player, or a new one; null when the template cannot be made.
    SceneObject* GetInstance();
    void CreatePool();

private:
    SceneObject* MakePlayer();
};

} // namespace QV
