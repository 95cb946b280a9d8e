/*
 * Builds the engine with its systems, feeds it input frame by frame and draws the result. Events
 * from a replay script and from outside both go through Queue, which hands them to Input and, when
 * recording, writes them down for the frame about to run. Render draws a whole picture at logical
 * size, while RenderScreen keeps a scaled picture between calls and redraws only the parts where
 * the world or the HUD changed. The game options are shared by the whole process, so a new host or
 * a script's options replace those in force.
 */
#include "app/GameHost.hpp"

#include "app/ComponentCatalog.hpp"

#include <algorithm>
#include "game/GameOptions.hpp"
#include "platform/core/Translations.hpp"
#include "platform/core/SceneDumper.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Tags.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/render/RenderMetrics.hpp"
#include "platform/render/Screen.hpp"
#include "platform/render/ScreenCapture.hpp"

GameHost::GameHost(Options options)
    : engine_(std::make_unique<Engine>()), frame_(RenderMetrics::LogicalWidth, RenderMetrics::LogicalHeight)
{
    ComponentCatalog::RegisterAll();
    input_ = &engine_->AddSystem<Input>();
    engine_->AddSystem<PhysicsWorld>();
    const AdFill fill = options.ads ? *options.ads
                                    : AdFill{options.headless ? AdFill::Mode::Never : AdFill::Mode::Catalogue, 0};
    ComponentCatalog::AddGameSystems(*engine_, options.headless || options.mute, fill);
    ScreenCapture::SetCapturer([this](const std::string& path) { return CaptureScreen(path); });
    // After the engine, whose start resets the clock's scale.
    QV::GameOptions::transient = options.headless;
    // Without a window the run starts from default options in English, so its result does not
    // depend on what a player has saved.
    if (options.headless) {
        QV::GameOptions::current() = QV::GameOptions();
        QV::GameOptions::current().language = Translations::kEnglish;
    } else {
        QV::GameOptions::Load();
    }
    QV::GameOptions::Apply();
}

// The capturer holds this host's pointer, so it must not outlive the host. It is a single shared
// slot: an old host has to be destroyed before the next is built, or its end would clear the new
// one's capturer.
GameHost::~GameHost() { ScreenCapture::SetCapturer(nullptr); }

void GameHost::AddDebugOverlay()
{
    if (SceneObject* overlay = engine_->Instantiate(kDebugOverlayTemplate, {})) engine_->DontDestroyOnLoad(*overlay);
}

bool GameHost::CaptureScreen(const std::string& path)
{
    // The letterbox scales by whole numbers, so the screen is the frame at this scale.
    const int scale = std::max(1, Screen::width() / RenderMetrics::LogicalWidth);
    return RenderScreen(scale).SavePng(path);
}

void GameHost::DrawNotch(FrameBuffer& target)
{
    // The parts a phone's notch would cover, drawn so a simulated one can be seen.
    const int notch = Screen::notch();
    if (notch <= 0) return;
    // Screen pixels become logical ones, multiplying first to keep precision: a notch of 44 on a
    // screen 1920 wide is 44 * 480 / 1920 = 11. A notch too thin for one logical pixel still shows
    // as 1.
    const int w = std::max(1, notch * RenderMetrics::LogicalWidth / Screen::width());
    const int h = RenderMetrics::LogicalHeight;
    const Colour black = Colour::FromRGBA(0x000000ff);
    const int cutout = h / 3; // the camera housing: a third of the edge
    target.FillRect(0, (h - cutout) / 2, w, cutout, black);
    target.FillRect(RenderMetrics::LogicalWidth - w, (h - cutout) / 2, w, cutout, black);
    const Colour shade = Colour::FromRGBA(0x00000060);
    target.FillRect(0, 0, w, h, shade);
    target.FillRect(RenderMetrics::LogicalWidth - w, 0, w, h, shade);
}

bool GameHost::LoadScene(const std::string& nameOrPath, std::string& error)
{
    return engine_->LoadSceneNow(nameOrPath, error);
}

bool GameHost::LoadScene(const std::string& nameOrPath) { return engine_->LoadSceneNow(nameOrPath); }

bool GameHost::PlacePlayer(Vector2 position, std::string& error)
{
    SceneObject* player = engine_->FindWithTag(Tags::Player);
    if (!player) {
        error = "the scene '" + engine_->sceneName() + "' has no player to place";
        return false;
    }
    const Vector3 at = player->transform().position();
    player->transform().SetPosition({position.x, position.y, at.z});
    return true;
}

bool GameHost::SetInputScript(const std::string& path, std::string& error)
{
    // The options are applied only once the script has loaded. If either step fails hasScript_ is
    // false, and RunOneFrame feeds nothing.
    hasScript_ = script_.Load(path, error) && UseScriptOptions(path, error);
    return hasScript_;
}

bool GameHost::SetInputScriptText(const std::string& text, std::string& error)
{
    hasScript_ = script_.Parse(text, "<script>", error) && UseScriptOptions("<script>", error);
    return hasScript_;
}

bool GameHost::UseScriptOptions(const std::string& source, std::string& error)
{
    QV::GameOptions& o = QV::GameOptions::current();
    std::string problem;
    if (!o.FromReplay(script_.options(), problem)) {
        error = source + ": " + problem;
        return false;
    }
    QV::GameOptions::Apply();
    return true;
}


bool GameHost::Record(const std::string& path, std::string& error)
{
    record_.open(path, std::ios::trunc);
    if (!record_) {
        error = "cannot write the input recording " + path;
        return false;
    }
    // The options are written as they stand at this moment, so a replay script whose options
    // should be in the recording has to be set before Record is called.
    record_ << "# frame event arguments (recorded)\n"
            << InputScript::FormatOptions(QV::GameOptions::current().ForReplay()) << '\n';
    return true;
}

void GameHost::Queue(const InputEvent& e)
{
    input_->Queue(e);
    // An event queued after frame 41 is written for frame 42, the same count + 1 that RunOneFrame
    // feeds by, so a replay delivers it on the same frame. The flush keeps the events so far in
    // the file if the run ends abruptly.
    if (record_.is_open()) record_ << InputScript::Format(Time::frameCount() + 1, e) << '\n' << std::flush;
}

void GameHost::RunFrame(float delta)
{
    // Only this first frame takes the caller's delta. Up to 11 more follow at the fixed step, and
    // the loop asks again before each, so fast-forward can end partway.
    RunOneFrame(delta);
    // Fast-forward runs the same frames a replay would, only more of them per picture.
    for (int i = 1; i < kFastForwardFrames && Time::fastForward(); ++i) RunOneFrame(kHeadlessDelta);
}

void GameHost::RunOneFrame(float delta)
{
    // Events for frame N are queued before it starts, so its updates see them.
    if (hasScript_) script_.Feed(Time::frameCount() + 1, [this](const InputEvent& e) { Queue(e); });
    engine_->Frame(delta);
}

void GameHost::RunFrames(long long count)
{
    // This counts calls to RunFrame, not engine frames: during fast-forward a count of 10 can run
    // up to 120.
    for (long long i = 0; i < count; ++i) RunFrame();
}

void GameHost::Render()
{
    renderer_.Render(frame_);
    ComponentCatalog::DrawOverlays(*engine_, frame_);
    DrawNotch(frame_);
}

const FrameBuffer& GameHost::RenderScreen(int scale)
{
    if (scale <= 1) {
        Render();
        screenDamage_.SetAll(frame_.Width(), frame_.Height());
        // This path draws into frame_ and leaves screen_ out of date, so the next scaled call must
        // draw it whole.
        screenFresh_ = false;
        return frame_;
    }
    scale = std::min(scale, SceneRenderer::kMaxScale);
    const int w = RenderMetrics::LogicalWidth * scale, h = RenderMetrics::LogicalHeight * scale;
    if (screen_.Width() != w || screen_.Height() != h) {
        screen_ = FrameBuffer(w, h);
        screenFresh_ = false;
    }
    const DirtyRects& hudDamage =
        hud_.Update(*engine_, [this](FrameBuffer& layer) { DrawNotch(layer); }, static_cast<uint64_t>(Screen::notch()));
    screenDamage_.Clear();
    if (screenFresh_)
        renderer_.RenderIfChanged(screen_, scale);
    else
        renderer_.Render(screen_, scale);
    // Where the world was drawn again, the HUD goes over it again.
    const DirtyRects world = renderer_.damage();
    for (const DirtyRects::Rect& r : world.rects()) {
        // The clip confines the HUD to the pixels where the world has just replaced it; elsewhere
        // it is still in screen_.
        screen_.SetClip(r.x, r.y, r.w, r.h);
        LayHud(scale);
        screenDamage_.Add(r, w, h);
    }
    // Where the HUD changed, the world under it is drawn again first.
    for (const DirtyRects::Rect& r : hudDamage.rects()) {
        // HUD damage is in logical pixels: at scale 2, x 10 and width 20 become 20 and 40.
        // Redrawing the world first wipes the old HUD from the area.
        screen_.SetClip(r.x * scale, r.y * scale, r.w * scale, r.h * scale);
        renderer_.Render(screen_, scale);
        LayHud(scale);
        screenDamage_.Add({r.x * scale, r.y * scale, r.w * scale, r.h * scale}, w, h);
    }
    // screen_ lives on to the next call, whose world drawing would otherwise be cut to the last
    // rectangle.
    screen_.ResetClip();
    screenFresh_ = true;
    return screen_;
}

void GameHost::LayHud(int scale)
{
    for (const auto& [first, last] : hud_.bands()) screen_.DrawLayer(hud_.pixels(), scale, first, last);
}

bool GameHost::Screenshot(const std::string& path)
{
    // This shares screen_ with the window's drawing. At a different scale the buffer is remade
    // here and again on the window's next call, which then draws everything.
    return RenderScreen(kScreenshotScale).SavePng(path);
}

std::string GameHost::Dump() const { return SceneDumper::Dump(*engine_); }
