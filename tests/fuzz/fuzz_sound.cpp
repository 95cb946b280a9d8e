// A sound file of any bytes, read as an effect (.sfx) or a tune (.tune) by its
// first byte: it is refused with a message or synthesised within its limits.
#include "FuzzSupport.hpp"
#include "platform/audio/SfxSynth.hpp"
#include "platform/audio/TuneSynth.hpp"

namespace {
// s of music synthesised per input: longer tunes are only read and checked,
// so one input stays quick while the limits are still what is tried.
constexpr float kMaxSynthesisedSeconds = 4;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string error;
    if (data[0] & 1) {
        SfxSynth::Render("fuzzed", text, error);
    } else if (auto clip = TuneSynth::Prepare("fuzzed", text, error)) {
        if (clip->Length() <= kMaxSynthesisedSeconds) clip->samples();
    }
    return 0;
}
