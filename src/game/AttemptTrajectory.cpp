/*
 * Turns an attempt's path into a compact run of bytes and reads it back. Append writes a header
 * byte for each frame, then two varint grid steps and, when the look changed, the look itself;
 * Cursor::Next undoes this by adding the steps up from zero, so a frame can only be reached
 * through those before it. FromBytes walks a loaded run with the same layout before accepting it.
 * The writer, the check and the reader must change together.
 */
#include "game/AttemptTrajectory.hpp"

#include <algorithm>
#include <cmath>

namespace QV {
namespace {
// Frame header bits.
constexpr uint8_t kFacingLeft = 1;
constexpr uint8_t kLookFollows = 2;
constexpr uint8_t kVarintMore = 0x80;
constexpr uint8_t kVarintBits = 7;
constexpr float kMaxUnits = 1e6f; // world units: far outside any level, keeps the grid in 32 bits
} // namespace

int32_t AttemptTrajectory::Quantise(float units)
{
    // NaN and infinity become 0. The clamp keeps a grid value within 64,000,000 either way, so the
    // difference of two still fits in int32_t.
    const float clamped = std::isfinite(units) ? std::clamp(units, -kMaxUnits, kMaxUnits) : 0.f;
    return static_cast<int32_t>(std::lround(clamped * kStepsPerUnit));
}

void AttemptTrajectory::PutVarint(uint32_t v)
{
    // Low seven bits go first, with the top bit set while more follow: 300 becomes 0xAC, 0x02.
    while (v >= kVarintMore) {
        bytes_.push_back(static_cast<uint8_t>(v | kVarintMore));
        v >>= kVarintBits;
    }
    bytes_.push_back(static_cast<uint8_t>(v));
}

void AttemptTrajectory::Append(const AttemptSample& sample)
{
    if (frames_ >= kMaxFrames) return;
    const int32_t x = Quantise(sample.position.x), y = Quantise(sample.position.y);
    const bool lookChanged = frames_ == 0 || sample.look != lastLook_;
    uint8_t header = sample.facingLeft ? kFacingLeft : 0;
    if (lookChanged) header |= kLookFollows;
    bytes_.push_back(header);
    // ZigZag keeps small backward steps short: -3 becomes 5, one byte instead of five.
    PutVarint(ZigZag(x - lastX_));
    PutVarint(ZigZag(y - lastY_));
    if (lookChanged) bytes_.push_back(sample.look);
    lastX_ = x;
    lastY_ = y;
    lastLook_ = sample.look;
    ++frames_;
}

bool AttemptTrajectory::FromBytes(std::vector<uint8_t> bytes, size_t frames, AttemptTrajectory& out,
                                  std::string& error)
{
    if (frames > kMaxFrames) {
        error = "more than " + std::to_string(kMaxFrames) + " frames";
        return false;
    }
    // Walks the frames as a reader would, so a cut or padded run is refused here, not mid-replay.
    constexpr int kMaxVarintBytes = 5;
    size_t at = 0;
    auto varint = [&] {
        // Five groups of seven bits cover 32; a fifth byte that still asks for more is refused.
        for (int i = 0; i < kMaxVarintBytes; ++i) {
            if (at >= bytes.size()) return false;
            if (!(bytes[at++] & kVarintMore)) return true;
        }
        return false;
    };
    for (size_t f = 0; f < frames; ++f) {
        if (at >= bytes.size()) {
            error = "the data ends at frame " + std::to_string(f) + " of " + std::to_string(frames);
            return false;
        }
        const uint8_t header = bytes[at++];
        // The order matters: each test moves `at` past the part it checked. The first frame must
        // carry a look, as there is no earlier one to repeat.
        if (header & ~(kFacingLeft | kLookFollows) || !varint() || !varint() ||
            ((header & kLookFollows) && at++ >= bytes.size()) || (f == 0 && !(header & kLookFollows))) {
            error = "frame " + std::to_string(f) + " is damaged";
            return false;
        }
    }
    if (at != bytes.size()) {
        error = "the frames do not fill the data exactly";
        return false;
    }
    // This also resets `end`, `cause` and checkpointFrame, so a caller sets them afterwards. The
    // last position is zero too: a later Append would measure its step from the origin.
    out = AttemptTrajectory{};
    out.bytes_ = std::move(bytes);
    out.frames_ = frames;
    return true;
}

bool AttemptTrajectory::Cursor::Next(AttemptSample& out)
{
    if (frame_ >= t_->frames_) return false;
    const std::vector<uint8_t>& b = t_->bytes_;
    auto varint = [&] {
        uint32_t v = 0;
        for (uint32_t shift = 0; offset_ < b.size(); shift += kVarintBits) {
            const uint8_t byte = b[offset_++];
            v |= static_cast<uint32_t>(byte & ~kVarintMore) << shift;
            if (!(byte & kVarintMore)) break;
        }
        return v;
    };
    const uint8_t header = b[offset_++];
    x_ += UnZigZag(varint());
    y_ += UnZigZag(varint());
    if (header & kLookFollows) look_ = b[offset_++];
    out.position = {static_cast<float>(x_) / kStepsPerUnit, static_cast<float>(y_) / kStepsPerUnit};
    out.facingLeft = (header & kFacingLeft) != 0;
    out.look = look_;
    ++frame_;
    return true;
}

} // namespace QV
