#include "audio/SFXPlayerPool.hpp"

#include "game/GameOptions.hpp"
#include "audio/SFXPlayer.hpp"
#include "audio/SoundSettings.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"

namespace QV {

SFXPlayerPool::~SFXPlayerPool()
{
    if (instance == this) instance = nullptr;
}

void SFXPlayerPool::Fields(FieldVisitor& v) { v("playerTemplate", playerTemplate); }

void SFXPlayerPool::OnCreate()
{
    instance = this;
    // Only matters for a pool kept across loads: one in the old scene goes with it.
    engine().sceneUnloaded.Add([] { SceneChanged(); }, this);
    CreatePool();
}

void SFXPlayerPool::OnDestroy()
{
    if (instance == this) instance = nullptr;
}

void SFXPlayerPool::CreatePool()
{
    Log::Info("Creating sfx player pool!");
    if (playerTemplate.empty()) playerTemplate = kDefaultTemplate;
    sources.clear();
    instances.clear();
    for (int i = 0; i < kInitialPlayers; ++i) {
        SceneObject* player = MakePlayer();
        if (!player) break; // the error is logged once, not ten times
        player->SetActive(false);
        sources.emplace_back(player);
    }
}

SceneObject* SFXPlayerPool::MakePlayer() { return engine().Instantiate(playerTemplate, Vector3{}); }

void SFXPlayerPool::Play(const std::shared_ptr<const AudioClip>& clip, float volume, int maxInstances)
{
    if (!instance || !clip || !SoundSettings::SoundOn() || !instance->CanPlay(clip, maxInstances)) return;
    SceneObject* obj = instance->GetInstance();
    if (!obj) return;
    auto* player = obj->GetComponent<SFXPlayer>();
    if (!player) return;
    obj->SetActive(true);
    player->clip = clip;
    player->PlayClip(volume * static_cast<float>(GameOptions::current().effectsVolume) / 100.f);
    instance->WillPlay(clip);
}

SceneObject* SFXPlayerPool::GetInstance()
{
    while (!sources.empty()) {
        Ref<SceneObject> idle = sources.back();
        sources.pop_back();
        if (idle) return idle.get(); // a player that went with its scene is skipped
    }
    return MakePlayer();
}

void SFXPlayerPool::ReturnInstance(SFXPlayer& player)
{
    player.gameObject().SetActive(false);
    if (!instance) return;
    instance->sources.emplace_back(&player.gameObject());
    instance->ClipPlayed(player.clip);
}

void SFXPlayerPool::SceneChanged()
{
    if (!instance) return;
    instance->sources.clear();
    // The players that were sounding went with the old scene and never reach
    // Remove; left counted, they would keep a capped clip refused for good.
    instance->instances.clear();
}

bool SFXPlayerPool::CanPlay(const std::shared_ptr<const AudioClip>& clip, int maxInstances) const
{
    if (maxInstances <= 0) return true;
    auto it = instances.find(clip);
    return it == instances.end() || it->second < maxInstances;
}

void SFXPlayerPool::WillPlay(const std::shared_ptr<const AudioClip>& clip) { instances[clip] += 1; }

void SFXPlayerPool::ClipPlayed(const std::shared_ptr<const AudioClip>& clip) { instances[clip] -= 1; }

} // namespace QV
