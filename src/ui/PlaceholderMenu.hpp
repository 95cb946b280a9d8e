#pragma once
#include "platform/core/Behaviour.hpp"

namespace Snarewood {

// Stands in for the main menu until the real one exists: after `delay`
// seconds, or at once on Confirm, it picks save slot 0 and starts the course.
class PlaceholderMenu final : public Behaviour {
    SNW_COMPONENT(PlaceholderMenu)
public:
    float delay = 1; // s before the course starts by itself
    static constexpr int kSlot = 0;

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void Update() override;

private:
    void StartCourse();
    bool started_ = false;
};

} // namespace Snarewood
