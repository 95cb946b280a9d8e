/*
 * Loads animation controllers from JSON files and shares them through a cache keyed by name. Load
 * reads the file, checks its outline and has ParseState check each state; a controller enters the
 * cache only when all of its states passed. Failures are logged and return null without being
 * cached, so a later call reads the file again.
 */
#include "platform/render/AnimatorController.hpp"

#include <map>
#include <nlohmann/json.hpp>

#include "platform/core/AssetFolder.hpp"
#include "platform/core/ContentFile.hpp"
#include "platform/core/Log.hpp"

namespace {
std::string& Dir()
{
    static std::string dir = AssetFolder::Path() + "/animations";
    return dir;
}
std::map<std::string, std::shared_ptr<const AnimatorController>>& Cache()
{
    static std::map<std::string, std::shared_ptr<const AnimatorController>> cache;
    return cache;
}

// On false, `s` may be partly filled and must be thrown away. Without "fps" or "loop" the state
// keeps its defaults of 8 and true.
bool ParseState(const nlohmann::json& j, AnimatorController::State& s)
{
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) return false;
    if (!j.contains("frames") || !j["frames"].is_array() || j["frames"].empty()) return false;
    s.name = j["name"].get<std::string>();
    for (auto& f : j["frames"]) {
        if (!f.is_string()) return false;
        s.frames.push_back(f.get<std::string>());
    }
    if (j.contains("fps")) {
        // Frames per second: above 0, and no faster than a frame per game frame could ever show.
        constexpr double kMaxFps = 1000;
        if (!j["fps"].is_number() || !(j["fps"].get<double>() > 0 && j["fps"].get<double>() <= kMaxFps)) return false;
        s.fps = j["fps"].get<float>();
    }
    if (j.contains("loop")) {
        if (!j["loop"].is_boolean()) return false;
        s.loop = j["loop"].get<bool>();
    }
    return true;
}
} // namespace

void AnimatorController::SetAssetDir(const std::string& dir)
{
    Dir() = dir;
    // The cache keys carry no directory, so old entries would hide the files of the new one.
    // Controllers already handed out live on through their shared_ptr.
    Cache().clear();
}

int AnimatorController::StateIndex(const std::string& stateName) const
{
    // When two states share a name, the first one wins.
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& name)
{
    if (auto it = Cache().find(name); it != Cache().end()) return it->second;
    std::string path = Dir() + "/" + name + ".json";
    std::string text, problem;
    switch (ContentFile::Read(path, text, problem)) {
    case ContentFile::Result::Missing: Log::Error(path + ": no such animation file"); return nullptr;
    case ContentFile::Result::Refused: Log::Error(path + ": " + problem); return nullptr;
    case ContentFile::Result::Read: break;
    }
    // The false argument turns exceptions off; broken JSON comes back as a discarded value, tested
    // next.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("states") || !j["states"].is_array()) {
        Log::Error(path + ": expected JSON with a \"states\" list");
        return nullptr;
    }
    auto c = std::make_shared<AnimatorController>();
    c->name = name;
    for (size_t i = 0; i < j["states"].size(); ++i) {
        State s;
        // One bad state rejects the whole file, so state ids always match positions in the
        // "states" list. The list itself may be empty, which Animator::OnCreate allows for.
        if (!ParseState(j["states"][i], s)) {
            Log::Error(path + ": state " + std::to_string(i) + " needs a name, a non-empty frames list, fps > 0");
            return nullptr;
        }
        c->states.push_back(std::move(s));
    }
    Cache()[name] = c;
    return c;
}
