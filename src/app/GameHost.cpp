#include "app/GameHost.hpp"

#include "app/ComponentCatalog.hpp"
#include "game/GameOptions.hpp"
#include "platform/core/SceneDumper.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/render/RenderMetrics.hpp"

GameHost::GameHost(Options options)
    : engine_(std::make_unique<Engine>()), frame_(RenderMetrics::LogicalWidth, RenderMetrics::LogicalHeight)
{
    ComponentCatalog::RegisterAll();
    input_ = &engine_->AddSystem<Input>();
    engine_->AddSystem<PhysicsWorld>();
    ComponentCatalog::AddGameSystems(*engine_, options.headless || options.mute);
    // After the engine, whose start resets the clock's scale.
    QV::GameOptions::Load();
    QV::GameOptions::Apply();
}

GameHost::~GameHost() = default;

bool GameHost::LoadScene(const std::string& nameOrPath, std::string* error)
{
    return engine_->LoadSceneNow(nameOrPath, error);
}

bool GameHost::SetInputScript(const std::string& path, std::string* error)
{
    hasScript_ = script_.Load(path, error) && UseScriptOptions(path, error);
    return hasScript_;
}

bool GameHost::SetInputScriptText(const std::string& text, std::string* error)
{
    hasScript_ = script_.Parse(text, "<script>", error) && UseScriptOptions("<script>", error);
    return hasScript_;
}

bool GameHost::UseScriptOptions(const std::string& source, std::string* error)
{
    QV::GameOptions& o = QV::GameOptions::current();
    std::string problem;
    if (!o.FromReplay(script_.options(), &problem)) {
        if (error) *error = source + ": " + problem;
        return false;
    }
    QV::GameOptions::replaying = true;
    QV::GameOptions::Apply();
    return true;
}

void GameHost::RunFrame(float delta)
{
    // Events for frame N are queued before it starts, so its updates see them.
    if (hasScript_) script_.Feed(*input_, Time::frameCount() + 1);
    engine_->Frame(delta);
}

void GameHost::RunFrames(long long count)
{
    for (long long i = 0; i < count; ++i) RunFrame();
}

void GameHost::Render()
{
    renderer_.Render(frame_);
    ComponentCatalog::DrawOverlays(*engine_, frame_);
}

bool GameHost::Screenshot(const std::string& path)
{
    Render();
    return frame_.SavePng(path, kScreenshotScale);
}

std::string GameHost::Dump() const { return SceneDumper::Dump(*engine_); }
