/*
 * Applies two thresholds to an axis value and reports only changes of the held direction.
 */
#include "platform/render/StickAxis.hpp"

StickAxis::Change StickAxis::Update(float value)
{
    Direction next = held_;
    if (held_ == Direction::Positive && value < ReleaseThreshold) next = Direction::None;
    if (held_ == Direction::Negative && value > -ReleaseThreshold) next = Direction::None;
    // Runs after the release checks, so a jump from 0.9 to -0.9 releases Positive and presses
    // Negative in one change.
    if (value >= PressThreshold) next = Direction::Positive;
    if (value <= -PressThreshold) next = Direction::Negative;

    Change change;
    if (next == held_) return change;
    change.released = held_;
    change.pressed = next;
    held_ = next;
    return change;
}
