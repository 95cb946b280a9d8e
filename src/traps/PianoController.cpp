/*
 * Drives a falling piano through its contacts. Activate shows it, StartFalling hands it to
 * physics, and OnContactBegin then decides by the tag of what it meets whether the piano carries
 * on or ends in BreakApart. `broken_` makes that end happen once, however many contacts arrive.
 */
#include "traps/PianoController.hpp"

#include "audio/SFXPlayer.hpp"
#include "import/Record.hpp"
#include "motion/IBrick.hpp"
#include "objects/GroundController.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Tags.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "traps/BridgeController.hpp"

namespace QV {

void PianoController::Fields(FieldVisitor& v)
{
    v("pianoPart1", pianoPart1);
    v("pianoPart2", pianoPart2);
    v("dust", dust);
    v("breakApart", breakApart);
}

void PianoController::Activate() { gameObject().SetActive(true); }

void PianoController::StartFalling()
{
    if (auto* body = gameObject().GetComponent<RigidBody>()) body->SetBodyType(RigidBody::BodyType::Dynamic);
}

// Bridge and brick contacts leave `broken_` unset, so one piano can smash several in a row. Ground
// and falling ground both end in BreakApart.
void PianoController::OnContactBegin(const Collision& contact)
{
    if (broken_ || !contact.collider) return;
    SceneObject& other = contact.collider->gameObject();
    if (other.CompareTag(Tags::Ground)) {
        BreakApart();
    } else if (other.CompareTag(Tags::Bridge)) {
        // A plank's sensor sits on a child of the plank.
        if (auto* bridge = other.GetComponentInParent<BridgeController>()) bridge->Break();
    } else if (other.CompareTag(Tags::Brick)) {
        if (auto* brick = other.GetComponent<IBrick>()) brick->Explode();
    } else if (other.CompareTag(Tags::FallingGround)) {
        if (auto* ground = other.GetComponent<GroundController>()) ground->StartFalling();
        BreakApart();
    }
}

// Order matters here: the parts leave the piano first, then the piano is hidden, and only then is
// it destroyed. Parts that were still children would be hidden and destroyed with it.
void PianoController::BreakApart()
{
    if (broken_) return;
    broken_ = true;
    // Handed to the piano's parent first (keeping their place in the world),
    // so that hiding the piano does not hide them.
    Transform* parent = transform().parent();
    for (const Ref<SceneObject>& part : {pianoPart1, pianoPart2}) {
        if (!part) continue;
        part->transform().SetParent(parent, true);
        part->SetActive(true);
    }
    if (dust) {
        dust->transform().SetParent(parent, true);
        dust->gameObject().SetActive(true);
        dust->Play();
    }
    // Hidden at once, before the first half is pushed, so that the whole piano is no longer active
    // beside its own halves.
    gameObject().SetActive(false);
    // Only the first half gets a push and a spin; the second just drops from where it was.
    if (pianoPart1)
        if (auto* body = pianoPart1->GetComponent<RigidBody>()) {
            body->AddForce({kPart1ForceX, kPart1ForceY});
            body->AddTorque(kPart1Torque);
        }
    engine().Destroy(gameObject());
    SFXPlayer::Play(breakApart, 1, -1);
}

// The record supplies only the placement; the parts, dust and sound come from the fields.
bool PianoController::Deserialize(const SerializedData& serializedData, std::string& error)
{
    Record r(serializedData, error);
    return r.Place(transform());
}

} // namespace QV
