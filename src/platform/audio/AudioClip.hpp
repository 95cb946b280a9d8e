#pragma once
#include <memory>
#include <string>
#include <vector>

// A mono sound ready to mix. Clips come from Load, which synthesises the designer's
// parameter file once and shares the result; hold them as shared_ptr<const AudioClip>.
class AudioClip final {
public:
    static constexpr int kSampleRate = 44100; // Hz, for every clip and the mixer

    std::string name;
    int sampleRate = kSampleRate;
    std::vector<float> samples; // -1..1
    bool loops = false;         // the file asks to repeat (music)

    AudioClip() = default;
    AudioClip(std::string name, std::vector<float> samples, bool loops);

    float Length() const; // seconds

    // `assets/sounds/<name>.sfx`, else `assets/music/<name>.tune`, synthesised on first use
    // and cached. An unknown name or a broken file logs one error naming the file and the
    // problem, and gives nullptr (playing nullptr plays nothing).
    static std::shared_ptr<const AudioClip> Load(const std::string& name);
    // The folder holding sounds/ and music/ (AssetFolder::Path() by default); forgets the cache.
    static void SetAssetDir(const std::string& path);
    static std::string AssetDir();
};
