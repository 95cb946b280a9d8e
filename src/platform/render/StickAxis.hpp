#pragma once

// Turns one analogue stick axis into two digital directions. A direction turns
// on past PressThreshold and off only below ReleaseThreshold, so a stick
// resting near the edge does not flicker key events.
class StickAxis {
public:
    static constexpr float PressThreshold = 0.5f;   // fraction of full tilt
    static constexpr float ReleaseThreshold = 0.3f; // fraction of full tilt; the dead zone lies below it

    enum class Direction { None, Negative, Positive };
    struct Change {
        Direction released = Direction::None;
        Direction pressed = Direction::None;
    };

    // value from -1 to 1; returns which direction let go and which took hold.
    Change Update(float value);

private:
    Direction held_ = Direction::None;
};
