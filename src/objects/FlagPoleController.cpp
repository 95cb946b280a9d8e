/*
 * Runs two independent motions from Update: the flight of a thrown pole and the slide of its flag.
 * LowerFlag stores the player and starts the slide, which LowerStep advances until it sets
 * hitFlagPoleBlock on that player. Throw only sets the flight's state; Fly does the moving. Start
 * has to store the flag's position before the slide begins from it.
 */
#include "objects/FlagPoleController.hpp"

#include <algorithm>

#include "import/Record.hpp"
#include "ui/SpeedrunTimer.hpp"
#include "motion/Player.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Time.hpp"

namespace QV {

void FlagPoleController::Fields(FieldVisitor& v)
{
    v("velocity", velocity);
    v("simulate", simulate);
    v("gravity", gravity);
    v("flag", flag);
    v("flagEnd", flagEnd);
    v("flagLowerTime", flagLowerTime);
    v("flagStart", flagStart);
    v("loweringFlag", loweringFlag);
    v("loweringFlagT", loweringFlagT);
    v("player", player);
}

std::string FlagPoleController::MissingFields() const
{
    if (!flag) return "field 'flag': the goal pole needs the flag that comes down it";
    if (!flagEnd) return "field 'flagEnd': the goal pole needs the place where its flag stops";
    return "";
}

void FlagPoleController::Start()
{
    if (flag) flagStart = flag->transform().localPosition();
}

void FlagPoleController::Update()
{
    float dt = Time::deltaTime();
    // Once Fly has asked for the pole's destruction, the flag is left alone for the rest of the
    // frame.
    if (simulate && !Fly(dt)) return;
    if (loweringFlag) LowerStep(dt);
}

bool FlagPoleController::Fly(float dt)
{
    Vector3 at = transform().position();
    // The height is tested before the move, so a pole that passes -10 in this frame is removed in
    // the next.
    if (at.y < kDestroyBelowY) {
        engine().Destroy(gameObject());
        return false;
    }
    velocity.y += gravity * dt;
    transform().SetPosition(at + Vector3(velocity.x * dt, velocity.y * dt, 0));
    return true;
}

void FlagPoleController::LowerStep(float dt)
{
    loweringFlagT += dt;
    if (!flag || !flagEnd) return;
    Vector3 end = flagEnd->transform().localPosition();
    // The last step puts the flag exactly on its end, and clearing loweringFlag makes this release
    // happen once per slide.
    if (loweringFlagT > flagLowerTime) {
        flag->transform().SetLocalPosition(end);
        loweringFlag = false;
        if (player) player->hitFlagPoleBlock = true;
        return;
    }
    // With the default 2 s, a flag 0.5 s into its slide has covered 0.25 of the way.
    float share = std::clamp(loweringFlagT / flagLowerTime, 0.f, 1.f);
    flag->transform().SetLocalPosition(flagStart + (end - flagStart) * share);
}

void FlagPoleController::LowerFlag(Player& p)
{
    player = &p;
    loweringFlag = true;
    SpeedrunTimer::FinishRun();
}

void FlagPoleController::Throw(Vector2 throwVelocity)
{
    simulate = true;
    velocity = throwVelocity;
}

bool FlagPoleController::Deserialize(const SerializedData& serializedData, std::string& error)
{
    Record r(serializedData, error);
    return r.Place(transform());
}

} // namespace QV
