#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A mono sound ready to mix. Clips come from Load, which reads the designer's parameter
// file once and shares the result; hold them as shared_ptr<const AudioClip>.
//
// Music takes long to synthesise, so a tune's clip knows its length at once but makes
// its samples only when they are needed: in the background when a voice on a real sound
// device first wants to be heard, or on the spot when someone asks for samples(). With no
// device or muted, no tune is ever synthesised.
class AudioClip final {
public:
    static constexpr int kSampleRate = 44100; // Hz, for every clip and the mixer
    using Renderer = std::function<std::vector<float>()>;
    using Finish = std::function<void(std::vector<float>&)>; // a last pass over fresh samples

    std::string name;
    int sampleRate = kSampleRate;
    bool loops = false; // the file asks to repeat (music)

    AudioClip();
    AudioClip(std::string name, std::vector<float> samples, bool loops);
    // `render` is called at most once, on whichever thread first needs the samples, and
    // must give exactly `frames` samples.
    AudioClip(std::string name, std::size_t frames, bool loops, Renderer render);

    float Length() const; // seconds
    std::size_t Frames() const { return frames_; }
    // -1..1; renders them now when no one has yet, or waits for a render under way.
    const std::vector<float>& samples() const;
    // The first sample once all exist, else nullptr. Never waits: the mixer's thread asks.
    const float* ReadyData() const;
    bool Rendered() const { return ReadyData() != nullptr; }
    // Starts making the samples on a thread of its own; later calls do nothing.
    // Without threads (the web build) they are made at once.
    void RenderInBackground() const;
    // Synthesises every tune of music/ now. Without threads a tune first heard
    // would be made in the middle of a frame, so the web build makes them all
    // while the page loads, before its first frame.
    static void RenderEveryTune();

    // `assets/sounds/<name>.sfx`, else `assets/music/<name>.tune`, read on first use and
    // cached. An unknown name or a broken file logs one error naming the file and the
    // problem, and gives nullptr (playing nullptr plays nothing).
    static std::shared_ptr<const AudioClip> Load(const std::string& name);
    // The folder holding sounds/ and music/ (AssetFolder::Path() by default); forgets the cache.
    static void SetAssetDir(const std::string& path);
    static std::string AssetDir();

private:
    struct Samples;
    std::size_t frames_ = 0;
    std::shared_ptr<Samples> samples_; // shared by copies: a clip is rendered once
};
