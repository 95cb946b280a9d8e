/*
 * Turns a sound name into a shared clip. Load looks the name up in one process-wide cache; on a
 * miss it finds the parameter file, reads its text and hands it to the effect or tune synthesiser.
 * Copies of a clip share one Samples, where the samples are rendered at most once and then
 * announced through an atomic pointer, so a reader can ask for them without a lock. The cache's
 * mutex guards names and folder, each clip's own mutex guards its rendering.
 */
#include "platform/audio/AudioClip.hpp"

#include "platform/audio/SampleTools.hpp"
#include "platform/audio/SfxSynth.hpp"
#include "platform/audio/TuneSynth.hpp"
#include "platform/core/AssetFolder.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Threads.hpp"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>

namespace {
// Far beyond any hand-written sound file; a bigger one is refused unread.
constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;

// Both the folder and the map are read and changed only with the mutex held.
struct ClipCache {
    std::mutex mutex;
    std::string assetDir = AssetFolder::Path();
    // Failures are kept too, so a missing sound is reported once, not every frame.
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
};

ClipCache& Cache()
{
    static ClipCache cache;
    return cache;
}

// The name is pasted into a path, so a separator or a dot folder could lead outside sounds/ and
// music/.
bool IsPlainName(const std::string& name)
{
    return !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
}

// An empty file gives an empty string, not nullopt: only a failed open or a read error counts as
// failure.
std::optional<std::string> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

std::shared_ptr<const AudioClip> Synthesise(const std::string& name, const std::string& path, bool isTune)
{
    std::error_code ec;
    auto bytes = std::filesystem::file_size(path, ec);
    // A file of exactly 65536 bytes still passes. When the size cannot be had, the read below goes
    // ahead and reports any problem itself.
    if (!ec && bytes > kMaxFileBytes) {
        Log::Error("audio: " + path + ": " + std::to_string(bytes) + " bytes, more than a sound file may have (" +
                   std::to_string(kMaxFileBytes) + ")");
        return nullptr;
    }
    auto text = ReadFile(path);
    if (!text) {
        Log::Error("audio: cannot read " + path);
        return nullptr;
    }
    std::string error;
    // Holds its own copy of path, because a tune's samples may be finished long after this
    // function has returned.
    auto limit = [path](std::vector<float>& samples) {
        if (SampleTools::LimitPeak(samples))
            Log::Warning("audio: " + path + ": too loud, turned down to avoid clipping (lower its volumes)");
    };
    auto clip = isTune ? TuneSynth::Prepare(name, *text, error, limit) : SfxSynth::Render(name, *text, error, limit);
    if (!clip) {
        Log::Error("audio: " + path + ": " + error);
        return nullptr;
    }
    return std::make_shared<const AudioClip>(std::move(*clip));
}

std::shared_ptr<const AudioClip> LoadUncached(const std::string& name, const std::string& dir)
{
    if (!IsPlainName(name)) {
        Log::Error("audio: bad sound name '" + name + "' (a file name without folders or extension)");
        return nullptr;
    }
    std::string sfx = dir + "/sounds/" + name + ".sfx";
    std::string tune = dir + "/music/" + name + ".tune";
    std::error_code ec;
    // An effect wins over a tune of the same name. The error code is not looked at: a path that
    // cannot be examined counts as absent.
    if (std::filesystem::is_regular_file(sfx, ec)) return Synthesise(name, sfx, false);
    if (std::filesystem::is_regular_file(tune, ec)) return Synthesise(name, tune, true);
    Log::Error("audio: no sound '" + name + "' (looked for " + sfx + " and " + tune + ")");
    return nullptr;
}
} // namespace

// The samples of one clip and the one-time work that makes them. A background render
// points at this by address, so it waits for that render before it goes.
struct AudioClip::Samples {
    std::mutex mutex; // held while rendering
    Renderer render;  // empty once run
    std::vector<float> samples;
    // Once non-null, the vector is complete and no longer changes, so it may be read without the
    // mutex.
    std::atomic<const float*> data{nullptr};
    std::atomic<bool> started{false};
    std::future<void> job;

    explicit Samples(std::vector<float> ready) : samples(std::move(ready)) { Publish(); }
    explicit Samples(Renderer r) : render(std::move(r)) {}
    ~Samples()
    {
        if (job.valid()) job.wait();
    }
    // The release store pairs with the acquire load in ReadyData: whoever sees the pointer also
    // sees the samples. An empty vector publishes nullptr, so a clip without frames never counts
    // as ready.
    void Publish() { data.store(samples.empty() ? nullptr : samples.data(), std::memory_order_release); }
    // Safe to call from several threads: a latecomer waits on the mutex, then finds the renderer
    // gone and returns. Publish must follow the resize, which may move the vector's storage.
    void RenderNow(std::size_t frames)
    {
        std::lock_guard lock(mutex);
        if (!render) return;
        samples = render();
        render = nullptr;
        samples.resize(frames); // a renderer that miscounts must not move the clip's end
        Publish();
    }
};

AudioClip::AudioClip() : samples_(std::make_shared<Samples>(std::vector<float>{})) {}

// frames_ is declared before samples_ and so is set first, while `ready` still has its contents.
AudioClip::AudioClip(std::string name_, std::vector<float> ready, bool loops_)
    : name(std::move(name_)), loops(loops_), frames_(ready.size()), samples_(std::make_shared<Samples>(std::move(ready)))
{
}

AudioClip::AudioClip(std::string name_, std::size_t frames, bool loops_, Renderer render)
    : name(std::move(name_)), loops(loops_), frames_(frames), samples_(std::make_shared<Samples>(std::move(render)))
{
}

// Needs no samples, only the frame count: 22050 frames at 44100 Hz give 0.5 s, even for a tune not
// yet rendered.
float AudioClip::Length() const
{
    return sampleRate > 0 ? float(frames_) / float(sampleRate) : 0.f;
}

const std::vector<float>& AudioClip::samples() const
{
    if (!ReadyData()) samples_->RenderNow(frames_);
    return samples_->samples;
}

const float* AudioClip::ReadyData() const { return samples_->data.load(std::memory_order_acquire); }

void AudioClip::RenderInBackground() const
{
    // The exchange lets just one caller past, so job is assigned once.
    if (ReadyData() || samples_->started.exchange(true)) return;
    if (!Threads::Available()) return samples_->RenderNow(frames_);
    samples_->job = std::async(std::launch::async, [state = samples_.get(), frames = frames_] { state->RenderNow(frames); });
}

// A missing music folder leaves the iterator empty, so nothing happens. AssetDir gives its lock
// back before Load takes the same mutex, which is not recursive.
void AudioClip::RenderEveryTune()
{
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(AssetDir() + "/music", ec))
        if (entry.path().extension() == ".tune")
            if (auto clip = Load(entry.path().stem().string())) clip->samples();
}

// The lock stays held while the clip is built, so two threads asking for one name cannot build it
// twice; other loads wait meanwhile.
std::shared_ptr<const AudioClip> AudioClip::Load(const std::string& name)
{
    auto& cache = Cache();
    std::lock_guard lock(cache.mutex);
    auto found = cache.clips.find(name);
    if (found != cache.clips.end()) return found->second;
    auto clip = LoadUncached(name, cache.assetDir);
    cache.clips.emplace(name, clip);
    return clip;
}

// Cached entries are keyed by name alone and would otherwise answer for the old folder. Clips
// already handed out live on with their holders.
void AudioClip::SetAssetDir(const std::string& path)
{
    auto& cache = Cache();
    std::lock_guard lock(cache.mutex);
    cache.assetDir = path;
    cache.clips.clear();
}

std::string AudioClip::AssetDir()
{
    auto& cache = Cache();
    std::lock_guard lock(cache.mutex);
    return cache.assetDir;
}
