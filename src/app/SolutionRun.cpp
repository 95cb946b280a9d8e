/*
 * Replays solution scripts on a fresh game host and measures how far one key press can move before
 * the run fails. CourseTargets and LevelTargets say what there is to play and what counts as
 * reaching it; Play runs one script text against one target and fills an Outcome. EntryWindow
 * joins the parts: Retimed writes the script with one press moved, and Play tries it on each seed.
 * The seed and the pinned course are process-wide, so replays must run one after another.
 */
#include "app/SolutionRun.hpp"

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/GameHost.hpp"
#include "game/GameState.hpp"
#include "motion/Player.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/SceneObject.hpp"
#include "triggers/LevelController.hpp"

namespace {

using Json = nlohmann::json;

bool ReadJson(const std::string& path, Json& out, std::string& error)
{
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    // With exceptions turned off, bad input gives a discarded value, which is tested next.
    out = Json::parse(in, nullptr, false);
    if (out.is_discarded()) {
        error = path + " is not valid JSON";
        return false;
    }
    return true;
}

// The name a scene object gets: its own, else its template's object's.
std::string ObjectName(const std::string& assets, const Json& object, std::string& error)
{
    if (object.contains("name")) return object["name"];
    // Without a template the id stands in for the name. An empty result means failure: error is
    // set when the template could not be read, and left alone when the object has neither name nor
    // id.
    if (!object.contains("template")) return object.value("id", "");
    const std::string name = object["template"].get<std::string>();
    Json t;
    if (!ReadJson(assets + "/templates/" + name + ".json", t, error)) return "";
    return t["object"].value("name", name);
}

// The key press's release: the next release of the same key, or none.
int ReleaseOf(const std::vector<InputScript::Entry>& entries, int press)
{
    const InputEvent& down = entries[static_cast<size_t>(press)].event;
    for (size_t i = static_cast<size_t>(press) + 1; i < entries.size(); ++i) {
        const InputEvent& e = entries[i].event;
        if (e.type == InputEvent::Type::KeyUp && e.key == down.key) return static_cast<int>(i);
        // A second press of the key before any release ends the search; the release after it
        // belongs to that second press.
        if (e.type == InputEvent::Type::KeyDown && e.key == down.key) return -1;
    }
    return -1;
}

// Keeps the players of a replay apart: the seed and the pinned course are process-wide.
struct ReplaySettings {
    ReplaySettings(int seed, const std::vector<std::string>& course)
    {
        QV::GameState::SetSeedOverride(seed);
        Random::InitState(seed);
        Snarewood::LevelController::pinnedOrder = course;
    }
    ~ReplaySettings()
    {
        // Both settings are cleared, not put back to what they were, so a course pinned before a
        // replay is gone after it. Copying is deleted because a copy's end would clear them while
        // the first is still in use.
        Snarewood::LevelController::pinnedOrder.clear();
        QV::GameState::ClearSeedOverride();
    }
    ReplaySettings(const ReplaySettings&) = delete;
    ReplaySettings& operator=(const ReplaySettings&) = delete;
};

} // namespace

std::string SolutionRun::Outcome::Describe(const SolutionTarget& target) const
{
    std::ostringstream s;
    s << target.name << " after " << frames << " frames: score " << score << " (needs " << target.minScore
      << "), player " << (alive ? "alive" : "dead") << " at (" << x << ", " << y << ")";
    if (!target.nextScene.empty())
        s << ", scene " << scene << " (needs " << target.nextScene << "), slot level " << slotLevel << " (needs "
          << target.levelsDone << ")";
    return s.str();
}

bool SolutionRun::CourseTargets(const std::string& assets, std::vector<SolutionTarget>& out, std::string& error)
{
    const std::string path = assets + "/scenes/" + kCourseScene + ".json";
    Json scene;
    if (!ReadJson(path, scene, error)) return false;
    // Keys carry the "@" that references in 'traps' are written with. The values point into scene,
    // which must stay unchanged while the map is used.
    std::map<std::string, const Json*> byId;
    const Json* traps = nullptr;
    for (const Json& o : scene["objects"]) {
        if (o.contains("id")) byId["@" + o["id"].get<std::string>()] = &o;
        if (!o.contains("components")) continue;
        for (const Json& c : o["components"])
            if (c.value("type", "") == "LevelController" && c.contains("traps")) traps = &c["traps"];
    }
    if (!traps || traps->size() < 2) {
        error = path + ": no LevelController with numbered segments in 'traps'";
        return false;
    }
    // Starts at 1 because entry 0 is the opening segment: traps of @a, @b and @c give targets for
    // @b and @c.
    for (size_t i = 1; i < traps->size(); ++i) {
        const std::string ref = (*traps)[i];
        auto it = byId.find(ref);
        if (it == byId.end()) {
            error = path + ": object 'Course', field 'traps' names no object " + ref;
            return false;
        }
        const std::string name = ObjectName(assets, *it->second, error);
        if (name.empty()) {
            // An empty error here means ObjectName gave no reason of its own, so the caller should
            // pass error in empty.
            if (error.empty()) error = path + ": " + ref + " has no name";
            return false;
        }
        // Targets are appended as they are found, so after a failure out may already hold some.
        out.push_back({name, kCourseScene, {name}, kPointsForOpeningAndSegment, "", 0});
    }
    return true;
}

std::vector<SolutionTarget> SolutionRun::LevelTargets()
{
    std::vector<SolutionTarget> levels;
    for (int n = 1; n <= kLevels; ++n) {
        const std::string name = QV::GameState::SceneForLevel(n - 1);
        // Level 1 plays SceneForLevel(0), must end in SceneForLevel(1) and needs slot level 1. The
        // scene's name is also the script's file stem.
        levels.push_back({name, name, {}, 0, QV::GameState::SceneForLevel(n), n});
    }
    return levels;
}

std::string SolutionRun::ScriptPath(const std::string& assets, const SolutionTarget& target)
{
    return assets + "/solutions/" + target.name + ".txt";
}

std::string SolutionRun::Retimed(const InputScript& script, long long shift, int moved, long long by)
{
    const auto& entries = script.entries();
    const int release = moved >= 0 ? ReleaseOf(entries, moved) : -1;
    std::vector<InputScript::Entry> out;
    for (size_t i = 0; i < entries.size(); ++i) {
        const int at = static_cast<int>(i);
        const long long extra = (at == moved || at == release) ? by : 0;
        // With by = 5, a press at 100 and its release at 115 go to 105 and 120, so the hold stays
        // 15 frames. Frames below 1 become 1 one by one: a press at 3 and release at 8 moved by -5
        // land on 1 and 3.
        out.push_back({std::max(1LL, entries[i].frame + shift + extra), entries[i].event});
    }
    // A moved input may pass its neighbours; the script reads in frame order.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.frame < b.frame; });
    std::string text;
    if (!script.options().empty()) text += InputScript::FormatOptions(script.options()) + '\n';
    for (const auto& e : out) text += InputScript::Format(e.frame, e.event) + '\n';
    return text;
}

bool SolutionRun::Play(const SolutionTarget& target, const std::string& scriptText, int seed, Outcome& out,
                       std::string& error)
{
    InputScript script;
    if (!script.Parse(scriptText, target.name, error)) return false;
    out = Outcome{};
    // Parsed here to learn the length: a last event on frame 300 gives 420 frames. The host gets
    // the text and reads it for itself.
    out.frames = script.LastFrame() + kFramesAfterLastEvent;

    // Made before the host, so it is destroyed after it and the settings hold for the host's whole
    // life.
    ReplaySettings settings(seed, target.course);
    GameHost host({});
    if (!host.LoadScene(target.scene, error) || !host.SetInputScriptText(scriptText, error)) return false;
    host.RunFrames(out.frames);

    if (QV::GameState* gs = QV::GameState::instance) {
        out.score = gs->current_score;
        out.slotLevel = gs->currentSlot().level;
    }
    out.scene = host.engine().sceneName();
    auto players = host.engine().FindObjectsOfType<QV::Player>();
    // With no player left, alive stays false and the position 0, 0.
    if (!players.empty()) {
        out.alive = !players.front()->isDead;
        const Vector3 at = players.front()->transform().position();
        out.x = at.x;
        out.y = at.y;
    }
    // A level is judged by the scene reached and the slot's level, not by alive or score. The
    // return value tells only that the run took place; finished tells how it went.
    if (!target.nextScene.empty())
        out.finished = out.scene == target.nextScene && out.slotLevel >= target.levelsDone;
    else
        out.finished = out.alive && out.score >= target.minScore;
    return true;
}

std::vector<int> SolutionRun::TimedEntries(const InputScript& script)
{
    std::vector<int> presses;
    const auto& entries = script.entries();
    // Gives indexes into entries(), the form that Retimed and EntryWindow take.
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].event.type == InputEvent::Type::KeyDown) presses.push_back(static_cast<int>(i));
    return presses;
}

SolutionRun::Window SolutionRun::EntryWindow(const SolutionTarget& target, const InputScript& script, int entry,
                                             const std::vector<int>& seeds, long long limit,
                                             const std::function<void()>& beforeEachRun)
{
    auto finishes = [&](long long by) {
        const std::string text = Retimed(script, 0, entry, by);
        for (int seed : seeds) {
            if (beforeEachRun) beforeEachRun();
            Outcome out;
            std::string error;
            // The first seed that fails settles it, and a run that cannot be played counts as a
            // failure.
            if (!Play(target, text, seed, out, error) || !out.finished) return false;
        }
        return true;
    };
    // Each side is searched one frame at a time from 0 and stops at its first failure or at limit,
    // so the window is the unbroken stretch around the script as written. If -2 to 3 finish and -3
    // and 4 do not, the width is 6; frames that would work again beyond a failure are not counted.
    Window w;
    w.entry = entry;
    if (!finishes(0)) {
        w.latest = -1; // width 0: the script does not finish as it stands
        return w;
    }
    while (w.latest < limit && finishes(w.latest + 1)) ++w.latest;
    while (-w.earliest < limit && finishes(w.earliest - 1)) --w.earliest;
    return w;
}
