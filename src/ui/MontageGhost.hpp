#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/AttemptTrajectory.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"

class SpriteRenderer;
class Sprite;

namespace QV {

// One attempt of the montage: moves its sprite along the attempt's frames,
// one per step, and hides when they run out. Drawn only: it has no collider
// and touches nothing.
class MontageGhost final : public Behaviour {
    SNW_COMPONENT(MontageGhost)
public:
    int attempt = 0;          // 1 for the visit's first kept attempt
    std::string outcome;      // "died", "finished" or "left"
    std::string cause;        // what ended it, for a death
    Vector2 endPosition;      // world units
    int frame = 0;            // frames shown so far
    int frameCount = 0;       // frames of the attempt
    bool done = false;        // its last frame has been shown

    void Fields(FieldVisitor& v) override;

    // `looks` are the sprite names of the store; `alpha` fades the ghost.
    void Begin(const AttemptTrajectory& trajectory, int number, const std::vector<std::string>& looks, float alpha);
    // The next frame; true on the step its attempt ends.
    bool Step();
    static std::string OutcomeName(AttemptEnd end);

private:
    std::unique_ptr<AttemptTrajectory::Cursor> cursor_;
    const std::vector<std::string>* looks_ = nullptr;
    Ref<SpriteRenderer> renderer_;
    int shownLook_ = -1;
};

} // namespace QV
