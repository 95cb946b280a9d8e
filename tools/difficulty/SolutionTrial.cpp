/*
 * Replays a script against a headless GameHost and judges how the run ends. Run and Trace both go
 * through Play, which pins the seeds and the segment order, rewrites the script with its shifts,
 * then steps the host frame by frame until the outcome is known. The seed override and the pinned
 * order are state shared by the whole process, so Play sets them again before it creates a host.
 */
#include "SolutionTrial.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "app/GameHost.hpp"
#include "game/GameState.hpp"
#include "motion/Player.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/storage/DataFolder.hpp"
#include "triggers/LevelController.hpp"

namespace {
const std::string kCourseScene = "GameScene";

// A data folder of its own for each run, so no save carries over.
class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "snw-difficulty-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
        DataFolder::SetOverride(path_.string());
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder()
    {
        DataFolder::SetOverride("");
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

private:
    std::filesystem::path path_;
};
} // namespace

SolutionTrial::SolutionTrial(std::string name, std::vector<InputScript::Entry> entries, int seed)
    : name_(std::move(name)), entries_(std::move(entries)), seed_(seed)
{
}

bool SolutionTrial::IsLevel() const { return name_.rfind("Level", 0) == 0; }

std::string SolutionTrial::Script(const std::vector<long long>& shifts) const
{
    std::vector<InputScript::Entry> moved = entries_;
    // Entries past the end of `shifts` keep their place. Frame 1 is the floor because Play counts
    // its frames from 1: an entry at 3 shifted by -5 lands on 1.
    for (size_t i = 0; i < moved.size() && i < shifts.size(); ++i)
        moved[i].frame = std::max(1LL, moved[i].frame + shifts[i]);
    // A shift can carry an entry past its neighbours. Stable, so entries that land on the same
    // frame keep the script's order, a key's down before its up.
    std::stable_sort(moved.begin(), moved.end(), [](const auto& a, const auto& b) { return a.frame < b.frame; });
    std::ostringstream text;
    for (const auto& e : moved) text << InputScript::Format(e.frame, e.event) << '\n';
    return text.str();
}

SolutionTrial::Result SolutionTrial::Run(const std::vector<long long>& shifts) const
{
    return Play(shifts, 0, nullptr);
}

SolutionTrial::Result SolutionTrial::Trace(long long every, std::vector<Sample>& out) const
{
    return Play({}, every, &out);
}

SolutionTrial::Result SolutionTrial::Play(const std::vector<long long>& shifts, long long traceEvery,
                                          std::vector<Sample>* trace) const
{
    Result result;
    // Declared before the host, so it is destroyed after it and the folder outlives the game that
    // uses it.
    ScratchFolder folder;
    QV::GameState::SetSeedOverride(seed_);
    Random::InitState(seed_);
    Snarewood::LevelController::pinnedOrder.clear();
    if (!IsLevel()) Snarewood::LevelController::pinnedOrder = {name_};

    const std::string scene = IsLevel() ? name_ : kCourseScene;
    const std::string script = Script(shifts);
    long long last = 0;
    for (const auto& e : entries_) last = std::max(last, e.frame);
    // The largest shift extends the run: a last event at 300 gives 420 frames as written and 425
    // when some entry moves 5 later.
    const long long frames = frames_ ? frames_ : last + (shifts.empty() ? 0 : *std::max_element(shifts.begin(), shifts.end())) +
                             kFramesAfterLastEvent;

    GameHost host({});
    if (!host.LoadScene(scene, result.error) || !host.SetInputScriptText(script, result.error)) return result;
    for (long long f = 1; f <= frames; ++f) {
        host.RunFrame();
        result.frames = f;
        // Leaving the scene ends the run either way: a level passes if nobody died, a course
        // segment does not.
        if (host.engine().sceneName() != scene || host.engine().HasPendingScene()) {
            result.passed = IsLevel() && result.deathFrame == 0;
            return result;
        }
        auto players = host.engine().FindObjectsOfType<QV::Player>();
        const bool dead = !players.empty() && players.front()->isDead;
        // `trace` is tested first because Run passes 0 for `traceEvery`, which must not reach the
        // modulo. The first frame of a death is sampled even off the beat.
        if (trace && !players.empty() && (f % traceEvery == 0 || (dead && result.deathFrame == 0))) {
            Vector3 at = players.front()->transform().position();
            trace->push_back({f, at.x, at.y, dead});
        }
        if (dead && result.deathFrame == 0) {
            result.deathFrame = f;
            if (!trace) return result;
        }
    }
    // Only a segment is judged here, by its score; a level that runs out of frames stays not
    // passed.
    if (!IsLevel() && QV::GameState::instance)
        result.passed = result.deathFrame == 0 && QV::GameState::instance->current_score >= kPointsForOpeningAndSegment;
    return result;
}
