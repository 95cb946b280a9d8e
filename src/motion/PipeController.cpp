/*
 * Runs a pipe as an entry zone, as a vehicle and as an imported level piece. The trigger callbacks
 * only set flags and the pipe pointer on the Player, which then decides whether to enter. TakeOff
 * sets `fly`, which makes Update move the pipe each frame, and a timed call later detaches and
 * kills the rider. Deserialize builds the pipe's shape from level data, and its steps depend on
 * each other's order.
 */
#include "motion/PipeController.hpp"

#include <cmath>

#include "audio/SFXPlayer.hpp"
#include "import/Record.hpp"
#include "motion/Player.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Tags.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/BoxCollider.hpp"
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

// Triggers are passed over, so making a pipe hollow does not switch off a trigger on its pieces.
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
    // Normalizing takes the pipe's scale out of the direction, so flySpeed stays in units per
    // second: 20 at a frame of 0.05 s is a step of 1 unit.
    t.Translate(Vector3(up.Normalized() * (flySpeed * Time::deltaTime())));
}

void PipeController::OnTriggerEnter(Collider& other)
{
    if (!other.gameObject().CompareTag(Tags::Player)) return;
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
    if (!other.gameObject().CompareTag(Tags::Player)) return;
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
    // When the down button goes away, the shoot button comes back only if the player has arrows.
    if (hud->shootArrow) hud->shootArrow->SetActive(show ? false : player.arrows() != 0);
}

void PipeController::TakeOff()
{
    SFXPlayer::Play(flySound, kFlyVolume, kAnyInstances);
    fly = true;
    // The pipe keeps flying after this delay, since nothing here clears `fly`. At the default
    // speed of 20 it has climbed about 80 units in the 4 s.
    Invoke("TakeOffAnimationComplete", kTakeOffAnimationTime, [this] { TakeOffAnimationComplete(); });
}

void PipeController::TakeOffAnimationComplete()
{
    Player* player = engine().FindObjectOfType<Player>();
    if (!player) return;
    Transform* cameraParent = nullptr;
    if (Camera* cam = Camera::main()) cameraParent = cam->gameObject().transform().parent();
    // Moved out of the pipe before dying, so the pipe's flight no longer carries the player along.
    player->transform().SetParent(cameraParent, true);
    player->Die();
}

SceneObject& PipeController::RidingPoint()
{
    const auto& children = transform().children();
    return children.empty() ? gameObject() : children.front()->gameObject();
}

// Toggles instead of setting: a box that was off comes on, and a second call would undo the first.
// The pipe's own entry zone is switched too.
void PipeController::FlipColliders(SceneObject& object)
{
    for (BoxCollider* box : object.GetComponents<BoxCollider>()) box->SetEnabled(!box->enabled());
    for (Transform* child : object.transform().children()) FlipColliders(child->gameObject());
}

void PipeController::HangFromAbove()
{
    const float turn = transform().localRotation() * 3.14159265f / 180;
    // The pipe's up direction for a counterclockwise turn: 0 degrees gives (0, 1), 90 degrees
    // gives (-1, 0).
    const Vector3 up(-std::sin(turn), std::cos(turn), 0);
    // Moves to the far end before turning over, so the pipe fills the same span. Upright at y 2
    // with height 3, it goes to y 5 and hangs down to 2.
    transform().SetLocalPosition(transform().localPosition() + up * height);
    transform().SetLocalRotation(transform().localRotation() + 180);
}

bool PipeController::Deserialize(const SerializedData& serializedData, std::string& error)
{
    Record r(serializedData, error);
    BoxCollider* zone = gameObject().GetComponent<BoxCollider>();
    BoxCollider* topBox = top ? top->GetComponent<BoxCollider>() : nullptr;
    BoxCollider* bottomBox = bottom ? bottom->GetComponent<BoxCollider>() : nullptr;
    if (!zone || !topBox || !bottomBox) {
        error = "the pipe needs its entry zone, a top and a bottom piece with box colliders";
        return false;
    }
    // The editor's x is the pipe's left edge.
    if (!r.Place(transform(), {topBox->size.x / 2, 0})) return false;
    float heightPixels = 0;
    if (!r.Float(3, 1, heightPixels)) return false;
    height = Record::ToUnits(heightPixels);
    Vector3 scale = bottom->transform().localScale();
    // Stretches the body to the full height: a box 2 units high needs a scale of 3 for a height of
    // 6.
    scale.y = height / bottomBox->size.y;
    bottom->transform().SetLocalScale(scale);
    Vector3 mouth = top->transform().localPosition();
    // The mouth piece sits its own height below the top: height 6 and a box 1 high put it at 5.
    mouth.y = height - topBox->size.y;
    top->transform().SetLocalPosition(mouth);
    zone->SetOffset({0, height});
    if (r.Has(4)) {
        if (!r.Bool(4, 1, hollow)) return false;
        // Must come before element 6 is read, because the flip also switches the zone, which
        // canGoDown then sets outright.
        if (hollow) FlipColliders(gameObject());
    }
    if (r.Has(5)) {
        if (!r.Bool(5, 1, flipY)) return false;
        // Uses `height`, so it has to follow element 3.
        if (flipY) HangFromAbove();
    }
    if (r.Has(6)) {
        if (!r.Bool(6, 1, canGoDown)) return false;
        zone->SetEnabled(canGoDown);
    }
    return true;
}

} // namespace QV
