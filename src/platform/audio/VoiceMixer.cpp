/*
 * Mixes a fixed array of voices into one float buffer. Start fills a slot and returns an id; the
 * control calls look that id up and change flags or volume, which Render and Skip act on when they
 * next run. A voice that runs out is only marked ended and keeps its clip reference until Reap,
 * Clear or a later Start resets the slot.
 */
#include "platform/audio/VoiceMixer.hpp"

#include "platform/audio/SampleTools.hpp"

#include <algorithm>
#include <climits>

namespace {
constexpr float kMaxVolume = 1.f;

float ClampVolume(float v) { return std::clamp(v, 0.f, kMaxVolume); }
} // namespace

int VoiceMixer::Start(std::shared_ptr<const AudioClip> clip, float volume, bool loop)
{
    if (!clip || clip->Frames() == 0) return 0;
    Voice& v = FreeSlot();
    v = Voice{};
    v.id = nextId_;
    // Wraps from INT_MAX to 1, so 0 stays the mark of a free slot.
    nextId_ = nextId_ == INT_MAX ? 1 : nextId_ + 1;
    v.data = clip->ReadyData(); // may still be null: see Render
    v.length = clip->Frames();
    v.clip = std::move(clip);
    v.volume = ClampVolume(volume);
    // Begins at the target, so the first buffer has no ramp from the default gain of 1.
    v.gain = TargetGain(v);
    v.loop = loop;
    v.order = ++started_;
    return v.id;
}

VoiceMixer::Voice& VoiceMixer::FreeSlot()
{
    for (auto& v : voices_)
        if (v.id == 0 || v.ended) return v;
    Voice* oldest = nullptr;
    for (auto& v : voices_)
        if (!v.loop && (!oldest || v.order < oldest->order)) oldest = &v;
    if (oldest) return *oldest;
    // Reached only when every voice loops: the one started first gives way.
    return *std::min_element(voices_.begin(), voices_.end(),
                             [](const Voice& a, const Voice& b) { return a.order < b.order; });
}

VoiceMixer::Voice* VoiceMixer::Find(int id)
{
    // Free slots hold id 0, so without this check an id of 0 would match one.
    if (id <= 0) return nullptr;
    for (auto& v : voices_)
        if (v.id == id && !v.ended) return &v;
    return nullptr;
}

const VoiceMixer::Voice* VoiceMixer::Find(int id) const { return const_cast<VoiceMixer*>(this)->Find(id); }

void VoiceMixer::Stop(int id)
{
    if (auto* v = Find(id)) v->ended = true;
}

void VoiceMixer::Pause(int id)
{
    if (auto* v = Find(id)) v->paused = true;
}

void VoiceMixer::Resume(int id)
{
    if (auto* v = Find(id)) v->paused = false;
}

void VoiceMixer::SetVolume(int id, float volume)
{
    if (auto* v = Find(id)) v->volume = ClampVolume(volume);
}

void VoiceMixer::SetLoop(int id, bool loop)
{
    if (auto* v = Find(id)) v->loop = loop;
}

bool VoiceMixer::IsPlaying(int id) const
{
    const auto* v = Find(id);
    return v && !v->paused;
}

float VoiceMixer::Time(int id) const
{
    const auto* v = Find(id);
    return v ? float(v->position) / float(v->clip->sampleRate) : 0.f;
}

void VoiceMixer::SetMute(bool mute) { muted_ = mute; }

void VoiceMixer::Clear() { voices_ = {}; }

void VoiceMixer::Reap()
{
    for (auto& v : voices_)
        if (v.ended) v = Voice{};
}

// Mute leaves the stored volumes alone, so unmuting brings each voice back at its own level.
float VoiceMixer::TargetGain(const Voice& v) const { return muted_ ? 0.f : v.volume; }

void VoiceMixer::Render(float* out, std::size_t frames)
{
    std::fill(out, out + frames, 0.f);
    for (auto& v : voices_) {
        if (!Moving(v)) continue;
        // Music still being synthesised waits at its start, so it is heard from the top.
        if (!v.data) v.data = v.clip->ReadyData();
        if (!v.data) continue;
        float target = TargetGain(v);
        // Going from 0.2 to 1.0 over 400 frames adds 0.002 per frame.
        float step = frames > 0 ? (target - v.gain) / float(frames) : 0.f;
        for (std::size_t i = 0; i < frames; ++i) {
            v.gain += step;
            out[i] += v.data[v.position] * v.gain;
            if (++v.position < v.length) continue;
            // Wrapping before the loop test keeps position below length for the next read.
            v.position = 0;
            if (!v.loop) {
                v.ended = true;
                break;
            }
        }
        // Drops the rounding error the added steps leave behind.
        v.gain = target;
    }
    for (std::size_t i = 0; i < frames; ++i) out[i] = SampleTools::SoftLimit(out[i]);
}

void VoiceMixer::RequestSamples()
{
    for (auto& v : voices_)
        if (Moving(v) && !v.data && TargetGain(v) > 0) v.clip->RenderInBackground();
}

void VoiceMixer::Skip(std::int64_t frames)
{
    if (frames <= 0) return;
    for (auto& v : voices_) {
        if (!Moving(v)) continue;
        v.gain = TargetGain(v);
        auto position = v.position + std::size_t(frames);
        if (position < v.length) {
            v.position = position;
        } else if (v.loop) {
            // With length 100, position 90 and 250 frames to skip, 340 % 100 resumes at 40.
            v.position = position % v.length;
        } else {
            v.ended = true;
        }
    }
}
