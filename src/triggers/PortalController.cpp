/*
 * Runs a warp portal from the player's touch to the end of its fade. Entering a start or end
 * portal starts the effects and a frame-by-frame sprite fade; the fade ends by invoking its
 * completion step, which clears the start portal's effects or leads into the next level. Leaving
 * stops the fades and hides the effects, unless a start portal has already disarmed itself. The
 * controls come back through a separate timer, not through the fade.
 */
#include "triggers/PortalController.hpp"

#include <algorithm>

#include "audio/BGMController.hpp"
#include "game/GameState.hpp"
#include "import/Record.hpp"
#include "motion/Player.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Tags.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "ui/MontageReplay.hpp"

namespace QV {

void PortalController::Fields(FieldVisitor& v)
{
    v("warpInGlow", warpInGlow);
    v("warpInParticles", warpInParticles);
    v("warpOutGlow", warpOutGlow);
    v("warpOutParticles", warpOutParticles);
    v("playerPosition", playerPosition);
    // "type" names the component itself in scene files and dumps.
    v("portalType", type);
    v("fadeInDelta", fadeInDelta);
    v("warpInSound", warpInSound);
    v("player", player);
}

void PortalController::OnTriggerEnter(Collider& other)
{
    if (!other.gameObject().CompareTag(Tags::Player)) return;
    Player* entering = other.gameObject().GetComponent<Player>();
    if (!entering) return;
    // Kept for EnablePlayerMovement, which runs fadeInDelta seconds later and has no collider to
    // find the player by.
    player = entering;
    switch (type) {
    case PortalType::EndLevel:
        ShowWarpParticles(true);
        FadeOutPlayer(*entering, true);
        break;
    case PortalType::StartLevel:
        // A restart from the checkpoint puts the player there on its first
        // frame; the touch here comes from the physics step before it.
        if (GameState::instance && GameState::instance->restartFromCheckpoint) {
            Disarm();
            break;
        }
        ShowWarpParticles(true);
        FadeInPlayer(*entering, true);
        entering->ignoreInput = true;
        // Timed apart from the fade, so the controls return even if FadeInSprite is stopped early.
        Invoke("EnablePlayerMovement", fadeInDelta, [this] { EnablePlayerMovement(); });
        Disarm();
        break;
    case PortalType::Blue:
    case PortalType::Yellow: break;
    }
}

void PortalController::Disarm()
{
    if (BoxCollider* box = gameObject().GetComponent<BoxCollider>()) engine().Destroy(*box);
    fired_ = true;
}

void PortalController::OnTriggerLeave(Collider& other)
{
    if (fired_ || !other.gameObject().CompareTag(Tags::Player)) return;
    Player* leaving = other.gameObject().GetComponent<Player>();
    if (!leaving) return;
    ShowWarpParticles(false);
    // For an end portal this also stops FadeOutSprite, so walking out before its last step keeps
    // the next level from starting.
    FadeInPlayer(*leaving, false);
}

void PortalController::ShowWarpParticles(bool show)
{
    if (!show) {
        // Every type but StartLevel takes the warp-out pair, blue and yellow included, since
        // OnTriggerLeave does not look at the type.
        const bool start = type == PortalType::StartLevel;
        SetActive(start ? warpInGlow : warpOutGlow, false);
        SetActive(start ? warpInParticles : warpOutParticles, false);
        return;
    }
    if (BGMController* music = BGMController::instance) music->PlayClip(warpInSound, true);
    if (type == PortalType::EndLevel) {
        Warm(warpOutGlow, kGlowWarmUp);
        Warm(warpOutParticles, kParticlesWarmUp);
    } else if (type == PortalType::StartLevel) {
        Warm(warpInParticles, kParticlesWarmUp);
        Warm(warpInGlow, kGlowWarmUp);
    }
}

void PortalController::Warm(const Ref<ParticleSystem>& effect, float seconds)
{
    if (!effect) return;
    effect->gameObject().SetActive(true);
    effect->Simulate(seconds);
    effect->Play();
}

void PortalController::SetActive(const Ref<ParticleSystem>& effect, bool active)
{
    if (effect) effect->gameObject().SetActive(active);
}

void PortalController::FadeInPlayer(Player& who, bool fadeIn)
{
    Ref<SpriteRenderer> sprite = who.gameObject().GetComponent<SpriteRenderer>();
    if (fadeIn) {
        StartSequence("FadeInSprite", FadeInSprite(sprite));
        return;
    }
    // Full white undoes a half-finished fade of either kind; both sequences are stopped so that
    // neither writes the colour again.
    if (sprite) sprite->colour = Colour::White();
    StopSequence("FadeInSprite");
    StopSequence("FadeOutSprite");
}

void PortalController::FadeOutPlayer(Player& who, bool animated)
{
    Ref<SpriteRenderer> sprite = who.gameObject().GetComponent<SpriteRenderer>();
    if (animated) {
        StartSequence("FadeOutSprite", FadeOutSprite(sprite));
        return;
    }
    StopSequence("FadeOutSprite");
    if (sprite) sprite->colour = Colour::White();
}

Sequence PortalController::FadeInSprite(Ref<SpriteRenderer> sprite)
{
    // With fadeInDelta 3 the rate is about 0.33 per second: a 0.1 s frame adds about 0.033, so the
    // fade takes about 30 such frames.
    const float rate = 1 / fadeInDelta; // per second
    float alpha = 0;
    do {
        alpha += rate * Time::deltaTime();
        // The last step can carry alpha past 1, hence the clamp. The sprite is checked on each
        // pass because it may be gone after a wait.
        if (sprite) sprite->colour = {1, 1, 1, std::min(alpha, 1.f)};
        co_await NextFrame();
    } while (alpha < 1);
    if (sprite) sprite->colour = Colour::White();
    Invoke("FadeInComplete", 0, [this] { FadeInComplete(); });
}

Sequence PortalController::FadeOutSprite(Ref<SpriteRenderer> sprite)
{
    const float rate = 1 / fadeInDelta; // per second
    float alpha = 1;
    do {
        alpha -= rate * Time::deltaTime();
        if (sprite) sprite->colour = {1, 1, 1, std::max(alpha, 0.f)};
        co_await NextFrame();
    } while (alpha > 0);
    // Black, not white, at alpha 0.
    if (sprite) sprite->colour = Colour::Clear();
    // Reached without a sprite too: the loop counts alpha down regardless, so the next level still
    // follows.
    Invoke("FadeOutComplete", 0, [this] { FadeOutComplete(); });
}

void PortalController::FadeInComplete()
{
    SetActive(warpInGlow, false);
    SetActive(warpInParticles, false);
}

void PortalController::FadeOutComplete()
{
    // The callback captures nothing of the portal and looks up GameState when it runs, so it does
    // not need this object to outlive the montage.
    MontageReplay::PlayThen(engine(), [] {
        if (GameState* state = GameState::instance) state->RunNextLevel(true);
    });
}

void PortalController::EnablePlayerMovement()
{
    if (player) player->ignoreInput = false;
}

bool PortalController::Deserialize(const SerializedData& serializedData, std::string& error)
{
    Record r(serializedData, error);
    // Starts from the current type; a failed read returns false before type is written.
    int kind = static_cast<int>(type);
    if (!r.Place(transform()) || !r.Int(3, 1, kind)) return false;
    type = static_cast<PortalType>(kind);
    return true;
}

} // namespace QV
