#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Vector2.hpp"

namespace QV {

// How an attempt ended: still going, killed, at the goal, or left unfinished
// (a restart or a scene change before either).
enum class AttemptEnd { Running, Died, Finished, Left };

// One frame of the hero as drawn: where, which way, which picture.
struct AttemptSample {
    Vector2 position;        // world units
    bool facingLeft = false;
    uint8_t look = 0;        // index into the visit's table of sprite names
};

// One attempt's path, a few bytes a frame: positions on a fine grid, each
// frame stored as its step from the one before (zig-zag varints), the look
// only when it changes.
class AttemptTrajectory {
public:
    static constexpr float kStepsPerUnit = 64;   // grid steps per world unit (1/64 unit is under a pixel)
    static constexpr size_t kMaxFrames = 216000; // frames: one hour at 60 frames a second, then it stops growing

    void Append(const AttemptSample& sample);
    size_t FrameCount() const { return frames_; }
    size_t Bytes() const { return bytes_.size() + cause.size() + sizeof(*this); }

    // Reads the frames in order, one per call to Next.
    class Cursor {
    public:
        explicit Cursor(const AttemptTrajectory& t) : t_(&t) {}
        // False once every frame has been read.
        bool Next(AttemptSample& out);
        size_t frame() const { return frame_; }

    private:
        const AttemptTrajectory* t_;
        size_t offset_ = 0, frame_ = 0;
        int32_t x_ = 0, y_ = 0;
        uint8_t look_ = 0;
    };

    // The encoded frames, for a file; FromBytes checks them frame by frame.
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    // False, with the problem in `error`, when `bytes` do not hold exactly `frames` frames.
    static bool FromBytes(std::vector<uint8_t> bytes, size_t frames, AttemptTrajectory& out, std::string& error);

    AttemptEnd end = AttemptEnd::Running;
    int checkpointFrame = -1; // the frame (from 1) the checkpoint was touched in; -1: it was not
    std::string cause;     // what ended it: a course segment, an object's name, or kFallCause
    Vector2 endPosition;   // world units: where it ended
    static constexpr const char* kFallCause = "fall";

private:
    void PutVarint(uint32_t v);
    static uint32_t ZigZag(int32_t v) { return (static_cast<uint32_t>(v) << 1) ^ static_cast<uint32_t>(v >> 31); }
    static int32_t UnZigZag(uint32_t v) { return static_cast<int32_t>(v >> 1) ^ -static_cast<int32_t>(v & 1); }
    static int32_t Quantise(float units);

    std::vector<uint8_t> bytes_;
    size_t frames_ = 0;
    int32_t lastX_ = 0, lastY_ = 0;
    uint8_t lastLook_ = 0;
};

} // namespace QV
