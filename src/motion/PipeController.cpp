#include "motion/PipeController.hpp"

#include "audio/SFXPlayer.hpp"
#include "motion/Player.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/render/Camera.hpp"
#include "ui/UIGameSceneController.hpp"

namespace QV {

void PipeController::Fields(FieldVisitor& v)
{
    v("top", top);
    v("bottom", bottom);
    v("height", height);
    v("canGoDown", canGoDown);
    v("hollow", hollow);
    v("flipY", flipY);
    v("rocketTrail", rocketTrail);
    v("fly", fly);
    v("flySpeed", flySpeed);
    v("flySound", flySound);
    v("verticalPipe", verticalPipe);
    v("goesToNextLevel", goesToNextLevel);
    v("areaSwitcher", areaSwitcher);
}

void PipeController::Start()
{
    if (Collider* zone = gameObject().GetComponent<Collider>()) zone->SetEnabled(canGoDown);
    if (hollow) EnableSolidColliders(false);
}

void PipeController::EnableSolidColliders(bool enable) const
{
    for (const Ref<SceneObject>& piece : {top, bottom})
        if (piece)
            for (Collider* c : piece->GetComponents<Collider>())
                if (!c->isTrigger) c->SetEnabled(enable);
}

void PipeController::Update()
{
    if (!fly) return;
    Transform& t = transform();
    // Along its own up axis, so a tilted pipe flies the way it points.
    Vector2 up = t.TransformPoint({0, 1}) - t.TransformPoint({0, 0});
    t.Translate(Vector3(up.Normalized() * (flySpeed * Time::deltaTime())));
}

void PipeController::OnTriggerEnter(Collider& other)
{
    if (!other.gameObject().CompareTag("Player")) return;
    Player* player = other.gameObject().GetComponent<Player>();
    if (!player) return;
    if (flipY) {
        player->canGoUpPipe = true;
    } else {
        player->canGoDownPipe = true;
        if (verticalPipe) ShowDownButton(true, *player);
    }
    player->pipe = &gameObject();
}

void PipeController::OnTriggerLeave(Collider& other)
{
    if (!other.gameObject().CompareTag("Player")) return;
    Player* player = other.gameObject().GetComponent<Player>();
    if (!player) return;
    if (flipY) {
        player->canGoUpPipe = false;
    } else {
        player->canGoDownPipe = false;
        if (verticalPipe) ShowDownButton(false, *player);
    }
    player->pipe = nullptr;
}

// On the HUD the down button stands where the shoot button is.
void PipeController::ShowDownButton(bool show, const Player& player) const
{
    UIGameSceneController* hud = UIGameSceneController::instance;
    if (!hud) return;
    if (hud->downArrow) hud->downArrow->SetActive(show);
    if (hud->shootArrow) hud->shootArrow->SetActive(show ? false : player.arrows() != 0);
}

void PipeController::TakeOff()
{
    SFXPlayer::Play(flySound, kFlyVolume, kAnyInstances);
    fly = true;
    Invoke("TakeOffAnimationComplete", kTakeOffAnimationTime, [this] { TakeOffAnimationComplete(); });
}

void PipeController::TakeOffAnimationComplete()
{
    Player* player = engine().FindObjectOfType<Player>();
    if (!player) return;
    Transform* cameraParent = nullptr;
    if (Camera* cam = Camera::main()) cameraParent = cam->gameObject().transform().parent();
    player->transform().SetParent(cameraParent, true);
    player->Die();
}

SceneObject& PipeController::RidingPoint()
{
    const auto& children = transform().children();
    return children.empty() ? gameObject() : children.front()->gameObject();
}

} // namespace QV
