#include "app/GameHost.hpp"

#include "app/ComponentCatalog.hpp"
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
}

GameHost::~GameHost() = default;

bool GameHost::LoadScene(const std::string& nameOrPath, std::string* error)
{
    return engine_->LoadSceneNow(nameOrPath, error);
}

bool GameHost::SetInputScript(const std::string& path, std::string* error)
{
    hasScript_ = script_.Load(path, error);
    return hasScript_;
}

bool GameHost::SetInputScriptText(const std::string& text, std::string* error)
{
    hasScript_ = script_.Parse(text, "<script>", error);
    return hasScript_;
}

bool GameHost::Record(const std::string& path, std::string* error)
{
    record_.open(path, std::ios::trunc);
    if (!record_) {
        if (error) *error = "cannot write the input recording " + path;
        return false;
    }
    record_ << "# frame event arguments (recorded)\n";
    return true;
}

void GameHost::Queue(const InputEvent& e)
{
    input_->Queue(e);
    if (record_.is_open()) record_ << InputScript::Format(Time::frameCount() + 1, e) << '\n' << std::flush;
}

void GameHost::RunFrame(float delta)
{
    // Events for frame N are queued before it starts, so its updates see them.
    if (hasScript_) script_.Feed(Time::frameCount() + 1, [this](const InputEvent& e) { Queue(e); });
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
