#include "triggers/SolutionReplay.hpp"

#include "game/GameState.hpp"
#include "game/LevelList.hpp"
#include "motion/Player.hpp"
#include "platform/core/AssetFolder.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "triggers/LevelController.hpp"
#include "triggers/TrapController.hpp"
#include "ui/UIGameSceneController.hpp"

namespace Snarewood {

std::string SolutionReplay::ScriptPath(const std::string& name)
{
    const std::string folder = scriptFolder.empty() ? AssetFolder::Path() + "/solutions" : scriptFolder;
    return folder + "/" + name + ".txt";
}


void SolutionReplay::Fields(FieldVisitor& v)
{
    v("segment", segment);
    v("cameraMax", cameraMax);
    v("endHold", endHold);
    v("deathHold", deathHold);
    v("banner", banner);
    v("pastDeath", pastDeath);
}

std::string SolutionReplay::ChooseSegment() const
{
    if (!segment.empty()) return segment;
    if (const QV::GameState* gs = QV::GameState::instance; gs && !gs->lastDeathSegment.empty())
        return gs->lastDeathSegment;
    // Started on its own with --course NAME: that segment.
    return LevelController::pinnedOrder.empty() ? std::string() : LevelController::pinnedOrder.front();
}

std::string SolutionReplay::LevelOfLastDeath()
{
    const QV::GameState* gs = QV::GameState::instance;
    if (!gs || !gs->lastDeathSegment.empty() || gs->currentLevel < 0 || gs->currentLevel >= QV::LevelList::Count())
        return {};
    return QV::GameState::SceneForLevel(gs->currentLevel);
}

void SolutionReplay::OnCreate()
{
    if (segment.empty() && !LevelOfLastDeath().empty()) {
        ready_ = PrepareLevel();
        return;
    }
    segment = ChooseSegment();
    if (segment.empty()) {
        Log::Warning("SolutionScene: no segment to show (no death noted yet); back to the level");
        return;
    }
    std::string error;
    if (!script_.Load(ScriptPath(segment), error)) {
        Log::Warning("SolutionScene: no solution for " + segment + ": " + error);
        return;
    }
    if (!LayOut(segment)) return;
    HoldGameState();
    ready_ = true;
    Log::Info("SolutionScene: replaying " + ScriptPath(segment));
    // The first frame's events, when that frame will run: after a video the
    // clock is still stopped here, and the feed starts once it runs again.
    if (Time::timeScale() > 0) FeedNext();
}

void SolutionReplay::HoldGameState()
{
    if (QV::GameState* gs = QV::GameState::instance) {
        gs->replayingSolution = true;
        savedScore_ = gs->current_score;
        gs->current_score = 0;
        holdsGameState_ = true;
    }
    if (Input* input = Input::Current()) input->SetReplayOnly(true);
    UseRecordedOptions();
}

bool SolutionReplay::PrepareLevel()
{
    level_ = LevelOfLastDeath();
    // Past the checkpoint the solution is shown from there: the frames before it
    // run fast-forward, the same frames, so the level stands as the script expects.
    fromCheckpoint_ = QV::GameState::instance->lastDeathPastCheckpoint;
    const std::string path = ScriptPath(level_);
    std::string error;
    if (!script_.Load(path, error)) {
        Log::Warning("SolutionScene: no solution for " + level_ + ": " + error);
        return false;
    }
    HoldGameState();
    Log::Info("SolutionScene: replaying " + path);
    return true;
}

void SolutionReplay::EnterLevel()
{
    // The banner and this object go along; the rest of this scene makes way for the level.
    levelEntered_ = true;
    engine().DontDestroyOnLoad(gameObject());
    if (SceneObject* b = banner.get()) engine().DontDestroyOnLoad(*b);
    engine().sceneLoaded.Add([this] { OnLevelLoaded(); }, this);
    QV::GameState* gs = QV::GameState::instance;
    // Set now, after this scene's own player has had its first frame: the level's reads it.
    gs->restartFromCheckpoint = false;
    gs->checkpointReached = false;
    engine().LoadScene(level_);
}

void SolutionReplay::OnLevelLoaded()
{
    if (levelLoaded_ || leaving_) return;
    levelLoaded_ = true;
    player_ = Ref<QV::Player>(engine().FindObjectOfType<QV::Player>());
    // The level's HUD would offer pause, restart and a death overlay that are not the player's here.
    if (auto* hud = engine().FindObjectOfType<QV::UIGameSceneController>()) hud->gameObject().SetActive(false);
    Time::SetFastForward(fromCheckpoint_);
    if (Time::timeScale() > 0) FeedNext();
}

void SolutionReplay::FastForwardToTheCheckpoint()
{
    if (!Time::fastForward()) return;
    const QV::GameState* gs = QV::GameState::instance;
    // The checkpoint marks itself reached when the solution's player passes it.
    const bool there = !gs || gs->checkpointReached || !player_ || player_->isDead || fed_ > script_.LastFrame();
    if (there) Time::SetFastForward(false);
}

bool SolutionReplay::PastTheDeath() const
{
    const QV::GameState* gs = QV::GameState::instance;
    return !level_.empty() && player_ && gs && player_->transform().position().x >= gs->lastDeathX + pastDeath;
}

bool SolutionReplay::LayOut(const std::string& name)
{
    SceneObject* opening = engine().Instantiate(kOpeningSegment, {0, 0, 0});
    TrapController* start = opening ? opening->GetComponent<TrapController>() : nullptr;
    if (!start || !start->end) {
        Log::Warning(std::string("SolutionScene: the template ") + kOpeningSegment + " has no segment end");
        return false;
    }
    SceneObject* trapObject = engine().Instantiate(name, start->end->transform().position());
    TrapController* trap = trapObject ? trapObject->GetComponent<TrapController>() : nullptr;
    if (!trap) {
        Log::Warning("SolutionScene: '" + name + "' is not a segment template");
        return false;
    }
    trap->SetTrapIndex(kSegmentNumber);
    if (SceneObject* max = cameraMax.get(); max && trap->end) max->transform().SetPosition(trap->end->transform().position());
    return true;
}

void SolutionReplay::Start()
{
    if (auto* p = engine().FindObjectOfType<QV::Player>()) player_ = Ref<QV::Player>(p);
}

void SolutionReplay::FeedNext()
{
    Input* input = Input::Current();
    ++fed_;
    const auto& entries = script_.entries();
    while (input && next_ < entries.size() && entries[next_].frame <= fed_) input->QueueReplay(entries[next_++].event);
}

void SolutionReplay::Update()
{
    if (leaving_) return;
    if (!ready_ || Input::GetKeyDown(Key::Back) || Input::GetKeyDown(Key::Pause)) {
        ReturnToLevel();
        return;
    }
    // A stopped clock (the video's pause) runs no frame of the replay.
    if (Time::timeScale() <= 0) return;
    if (!level_.empty() && !levelEntered_) {
        EnterLevel();
        return;
    }
    if (!level_.empty() && !levelLoaded_) return;
    FastForwardToTheCheckpoint();
    const bool dead = player_ && player_->isDead;
    if (dead || fed_ > script_.LastFrame() || PastTheDeath()) {
        held_ += Time::deltaTime();
        if (held_ >= (dead ? deathHold : endHold)) {
            ReturnToLevel();
            return;
        }
    }
    FeedNext();
}

void SolutionReplay::Back()
{
    if (!leaving_) ReturnToLevel();
}

void SolutionReplay::UseRecordedOptions()
{
    // Frames of input at another game speed or with the jump buffer would
    // play a different run; what the player reads and sees stays theirs.
    QV::GameOptions& o = QV::GameOptions::current();
    playerOptions_ = o;
    std::string problem;
    if (!o.FromReplay(script_.options(), problem)) {
        Log::Warning("SolutionScene: " + ScriptPath(segment) + ": " + problem + "; playing it with the defaults");
        std::string ignored; // the defaults always read
        o.FromReplay({}, ignored);
    }
    o.language = playerOptions_.language;
    o.speedrunTimer = playerOptions_.speedrunTimer;
    holdsOptions_ = true;
    QV::GameOptions::Apply();
}

void SolutionReplay::Restore()
{
    if (!level_.empty()) Time::SetFastForward(false);
    if (Input* input = Input::Current()) input->SetReplayOnly(false);
    if (holdsOptions_) {
        holdsOptions_ = false;
        QV::GameOptions::current() = playerOptions_;
        QV::GameOptions::Apply();
    }
    if (!holdsGameState_) return;
    holdsGameState_ = false;
    if (QV::GameState* gs = QV::GameState::instance) {
        gs->replayingSolution = false;
        gs->current_score = savedScore_;
    }
}

void SolutionReplay::ReturnToLevel()
{
    leaving_ = true;
    Restore();
    Time::SetTimeScale(QV::GameOptions::TimeScale()); // the player's game speed, given back by Restore
    QV::GameState* gs = QV::GameState::instance;
    if (!gs) {
        engine().LoadScene(QV::GameState::kMainMenuScene);
        return;
    }
    // The death overlay's restart: a level's own, or the course from its start.
    if (levelEntered_) {
        // Kept across the level's load: this object and the banner go with the restart.
        if (SceneObject* b = banner.get()) engine().Destroy(*b);
        engine().Destroy(gameObject());
    }
    const std::string level = LevelOfLastDeath();
    if (levelLoaded_) gs->RestartLevel(false);
    else if (!level.empty()) gs->LoadLevelWithIndex(gs->currentLevel);
    else gs->RestartLevel(false);
}

void SolutionReplay::OnDestroy() { Restore(); }

bool SolutionReplay::OnUIMessage(const std::string& name, [[maybe_unused]] const std::string& argument)
{
    if (name != "Back") return false;
    Back();
    return true;
}

} // namespace Snarewood
