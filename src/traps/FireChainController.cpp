/*
 * Lays balls in a row along the object's local x axis and turns the object, so that they swing
 * round its pivot together. Start builds the row only when there are no children, while Generate
 * clears whatever children it finds and builds anew. A new `speed` counts from the next Update,
 * but a new `chainSize` needs another Generate to show.
 */
#include "traps/FireChainController.hpp"

#include <vector>

#include "motion/Player.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Tags.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/BoxCollider.hpp"

namespace QV {

void FireChainController::Fields(FieldVisitor& v)
{
    v("chainSize", chainSize);
    v("speed", speed);
    v("padding", padding);
    v("ballSize", ballSize);
    v("fireball", fireball);
    v("root", root);
}

void FireChainController::Start()
{
    root = &gameObject();
    if (transform().children().empty()) Generate();
}

void FireChainController::Update()
{
    if (!root) return;
    Transform& t = root->transform();
    // Subtracting makes a positive `speed` turn clockwise; 10 degrees per second is a full turn in
    // 36 s.
    t.SetLocalRotation(t.localRotation() - speed * Time::deltaTime());
}

// With size 0.3 and padding 0.05 the balls sit at 0, 0.3, 0.65 and 1.0.
float FireChainController::BallX(int i) const
{
    if (i <= 0) return 0;
    return ballSize * static_cast<float>(i) + padding * static_cast<float>(i - 1);
}

void FireChainController::Generate()
{
    // Out of the hierarchy now, gone at the end of the frame.
    std::vector<Transform*> old(transform().children().begin(), transform().children().end());
    // Walks the copy, since unparenting a child changes the list it came from.
    for (Transform* child : old) {
        child->SetParent(nullptr, true);
        engine().Destroy(child->gameObject());
    }
    for (int i = 0; i < chainSize; ++i)
        if (SceneObject* ball = engine().Instantiate(fireball, Vector3{}, &gameObject()))
            ball->transform().SetLocalPosition({BallX(i), 0, 0});
    if (auto* box = gameObject().GetComponent<BoxCollider>()) {
        // Four default balls give 0.35 * 4 - 0.1 = 1.3 wide and an offset of 0.5, so the box runs
        // from -0.15 to 1.15: half a ball beyond the first and last centres.
        const float width = (padding + ballSize) * static_cast<float>(chainSize) - 2 * padding;
        box->SetSize({width, box->size.y});
        box->SetOffset({width / 2 - ballSize / 2, box->offset.y});
    }
}

void FireChainController::OnTriggerEnter(Collider& other)
{
    if (!other.gameObject().CompareTag(Tags::Player)) return;
    if (Player* player = other.gameObject().GetComponent<Player>()) player->Die();
}

} // namespace QV
