/*
 * Passes each voice call to the VoiceMixer while holding the backend's lock, because a sound
 * card's backend mixes on a thread of its own. Open and Close swap the backend between silent and
 * real, and the mixer stays the same throughout. Mix and WriteWav stand apart: they render cues to
 * a buffer and store samples as a file, without touching a device or its voices.
 */
#include "platform/audio/AudioDevice.hpp"

#include "platform/audio/AudioBackend.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/SampleTools.hpp"
#include "platform/audio/SdlAudioBackend.hpp"
#include "platform/audio/SilentAudioBackend.hpp"
#include "platform/audio/VoiceMixer.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Threads.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace {
// Keeps the backend locked for a scope, early returns included. It refers to the backend it
// locked, so backend_ must not be replaced while one is alive.
class BackendLock final {
public:
    explicit BackendLock(const AudioBackend& backend) : backend_(backend) { backend_.Lock(); }
    ~BackendLock() { backend_.Unlock(); }
    BackendLock(const BackendLock&) = delete;
    BackendLock& operator=(const BackendLock&) = delete;

private:
    const AudioBackend& backend_;
};

// 12 bytes of RIFF head, 24 of format chunk and 8 of data chunk head.
constexpr int kWavHeaderBytes = 44;
constexpr int kWavFmtChunkBytes = 16;
constexpr std::uint16_t kWavPcm = 1;
constexpr std::uint16_t kWavChannels = 1;
constexpr std::uint16_t kWavBitsPerSample = 16;
constexpr std::uint16_t kWavBytesPerSample = kWavBitsPerSample / 8;
constexpr float kPcmFullScale = 32767.f;

// Lowest byte first, as WAV wants, whatever the machine's own order: 44100 (0xAC44) becomes 44 AC
// 00 00.
void PutU32(std::string& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
}

void PutU16(std::string& out, std::uint16_t v)
{
    out.push_back(char(v & 0xFF));
    out.push_back(char(v >> 8));
}

std::string WavBytes(const std::vector<float>& samples, int sampleRate)
{
    auto dataBytes = std::uint32_t(samples.size() * kWavBytesPerSample);
    std::string out;
    out.reserve(kWavHeaderBytes + dataBytes);
    out += "RIFF";
    // RIFF's size leaves out its own tag and size field: one second at 44100 Hz has 88200 data
    // bytes, so 88236 is written here and the file is 88244 bytes long.
    PutU32(out, kWavHeaderBytes - 8 + dataBytes);
    out += "WAVEfmt ";
    PutU32(out, kWavFmtChunkBytes);
    PutU16(out, kWavPcm);
    PutU16(out, kWavChannels);
    PutU32(out, std::uint32_t(sampleRate));
    PutU32(out, std::uint32_t(sampleRate) * kWavChannels * kWavBytesPerSample);
    PutU16(out, kWavChannels * kWavBytesPerSample);
    PutU16(out, kWavBitsPerSample);
    out += "data";
    PutU32(out, dataBytes);
    for (float s : samples) {
        // NaN passes through clamp and has no defined rounding, so non-finite samples become
        // silence. The rest scale evenly: 1 gives 32767, -1 gives -32767.
        float clamped = std::isfinite(s) ? std::clamp(s, -1.f, 1.f) : 0.f;
        PutU16(out, std::uint16_t(std::int16_t(std::lround(clamped * kPcmFullScale))));
    }
    return out;
}
} // namespace

// Starting on the silent backend keeps backend_ non-null, which the other methods rely on without
// checking.
AudioDevice::AudioDevice()
    : mixer_(std::make_unique<VoiceMixer>()), backend_(std::make_unique<SilentAudioBackend>())
{
}

// Defined here because the unique_ptrs need the complete VoiceMixer and AudioBackend types to
// delete them.
AudioDevice::~AudioDevice() = default;

bool AudioDevice::Open(bool silent)
{
    backend_ = std::make_unique<SilentAudioBackend>(); // any open device closes first
    if (silent) return true;
    std::string error;
    auto device = SdlAudioBackend::Open(*mixer_, error);
    if (!device) {
        // The silent backend set above stays in place, so voices go on keeping time.
        Log::Warning("audio: no sound device (" + error + "); playing silently");
        return false;
    }
    backend_ = std::move(device);
    if (!Threads::Available()) AudioClip::RenderEveryTune();
    return true;
}

// The old backend goes first, so no device is mixing when the voices are cleared without a lock.
void AudioDevice::Close()
{
    backend_ = std::make_unique<SilentAudioBackend>();
    mixer_->Clear();
}

bool AudioDevice::IsSilent() const { return backend_->IsSilent(); }

int AudioDevice::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop)
{
    BackendLock lock(*backend_);
    mixer_->Reap();
    return mixer_->Start(std::move(clip), volume, loop);
}

void AudioDevice::Stop(int voice)
{
    BackendLock lock(*backend_);
    mixer_->Stop(voice);
}

void AudioDevice::Pause(int voice)
{
    BackendLock lock(*backend_);
    mixer_->Pause(voice);
}

void AudioDevice::Resume(int voice)
{
    BackendLock lock(*backend_);
    mixer_->Resume(voice);
}

void AudioDevice::SetVolume(int voice, float volume)
{
    BackendLock lock(*backend_);
    mixer_->SetVolume(voice, volume);
}

void AudioDevice::SetLoop(int voice, bool loop)
{
    BackendLock lock(*backend_);
    mixer_->SetLoop(voice, loop);
}

bool AudioDevice::IsPlaying(int voice) const
{
    BackendLock lock(*backend_);
    return mixer_->IsPlaying(voice);
}

float AudioDevice::Time(int voice) const
{
    BackendLock lock(*backend_);
    return mixer_->Time(voice);
}

// The mute lives in the mixer, so it outlasts a change of backend.
void AudioDevice::SetMasterMute(bool mute)
{
    BackendLock lock(*backend_);
    muted_ = mute;
    mixer_->SetMute(mute);
}

// Samples are requested only with a real device, which is what keeps silent runs from synthesising
// tunes. Reaping comes last, to drop voices that ended during this step.
void AudioDevice::Advance(float dt)
{
    BackendLock lock(*backend_);
    backend_->Advance(dt, *mixer_);
    if (!backend_->IsSilent()) mixer_->RequestSamples();
    mixer_->Reap();
}

// The first pass finds where the last cue ends, the second adds the samples in. A one-second clip
// starting at 0.5 s begins at frame 22050 and needs 66150 in all; negative starts count as 0.
// Indexing stays in range because a clip's samples match its Frames().
std::vector<float> AudioDevice::Mix(const std::vector<Cue>& cues)
{
    std::size_t total = 0;
    auto startOf = [](float seconds) {
        return std::size_t(std::llround(std::max(0.f, seconds) * AudioClip::kSampleRate));
    };
    for (const auto& [clip, start] : cues)
        if (clip) total = std::max(total, startOf(start) + clip->Frames());
    std::vector<float> out(total);
    for (const auto& [clip, start] : cues) {
        if (!clip) continue;
        auto at = startOf(start);
        const auto& samples = clip->samples();
        for (std::size_t i = 0; i < samples.size(); ++i) out[at + i] += samples[i];
    }
    // Limiting waits until all cues are summed, since overlapping ones can exceed 1 together.
    for (float& s : out) s = SampleTools::SoftLimit(s);
    return out;
}

bool AudioDevice::WriteWav(const std::string& path, const std::vector<float>& samples, int sampleRate)
{
    // Checked before opening, which would empty an existing file.
    if (sampleRate <= 0) {
        Log::Error("audio: cannot write " + path + ": sample rate must be positive");
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    auto bytes = WavBytes(samples, sampleRate);
    if (out) out.write(bytes.data(), std::streamsize(bytes.size()));
    // Catches a failed open, which skipped the write, as well as a failed write.
    if (!out) {
        Log::Error("audio: cannot write " + path);
        return false;
    }
    return true;
}
