/*
 * Runs the game in a desktop window, between the main loop that says how many frames are due and
 * the host that runs them. Each call of Frame catches up on missed frames, takes the waiting
 * events, applies the display options, runs one more frame and shows the picture. Step is where
 * running_ turns false, on a quit or at the frame limit, and Frame hands that to the loop as the
 * signal to stop. Open must succeed before Run is called.
 */
#include "app/WindowRunner.hpp"

#include <algorithm>
#include <vector>

#include "app/GameHost.hpp"
#include "game/GameOptions.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/DeviceInsets.hpp"
#include "platform/render/PlatformEvent.hpp"
#include "platform/render/RenderMetrics.hpp"
#include "platform/render/Screen.hpp"
#include "platform/render/Window.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/FrameBuffer.hpp"
#include "platform/core/Colour.hpp"

WindowRunner::WindowRunner(const CommandLine& args) : args_(args), window_(std::make_unique<Window>()) {}
WindowRunner::~WindowRunner() = default;

bool WindowRunner::Open(std::string& error)
{
    // 0 x 0: the largest whole multiple of the picture that fits the desktop.
    if (!window_->Open("Snarewood", 0, 0, args_.fullscreen, error)) return false;
    SetWindowIcon();
    return true;
}

// The hero, by whole pixels, as the desktop icon is.
void WindowRunner::SetWindowIcon()
{
    constexpr int kIconSize = 32; // pixels
    const auto hero = Sprite::Load("player_idle");
    // Without a usable sprite no icon is set; the check also keeps zero sizes out of the divisions
    // below.
    if (!hero || hero->width <= 0 || hero->height <= 0) return;
    // The largest whole scale at which both sides fit: 12 x 20 gives min(2, 1) = 1 and is drawn at
    // 10, 6. A sprite larger than the icon would give 0, so it is held at 1 and centred with a
    // negative offset.
    const int scale = std::max(1, std::min(kIconSize / hero->width, kIconSize / hero->height));
    FrameBuffer icon(kIconSize, kIconSize);
    icon.Clear(Colour::Clear());
    icon.DrawSpriteScaled(*hero, (kIconSize - hero->width * scale) / 2, (kIconSize - hero->height * scale) / 2,
                          hero->width * scale, hero->height * scale);
    window_->SetIcon(icon);
}

void WindowRunner::Forward(GameHost& host, const PlatformEvent& e)
{
    InputEvent ie;
    ie.key = e.key;
    ie.pointerId = e.pointerId;
    ie.position = e.position;
    // The default for keys and for events that name no device; the pointer and control cases
    // replace it.
    ie.device = InputDevice::Keyboard;
    switch (e.type) {
    case PlatformEvent::Type::KeyDown: ie.type = InputEvent::Type::KeyDown; break;
    case PlatformEvent::Type::KeyUp: ie.type = InputEvent::Type::KeyUp; break;
    case PlatformEvent::Type::PointerDown: ie.type = InputEvent::Type::PointerDown; ie.device = InputDevice::Touch; break;
    case PlatformEvent::Type::PointerUp: ie.type = InputEvent::Type::PointerUp; ie.device = InputDevice::Touch; break;
    case PlatformEvent::Type::PointerMove: ie.type = InputEvent::Type::PointerMove; ie.device = InputDevice::Touch; break;
    case PlatformEvent::Type::FocusLost: ie.type = InputEvent::Type::FocusLost; break;
    case PlatformEvent::Type::GamepadRemoved: ie.type = InputEvent::Type::GamepadRemoved; break;
    case PlatformEvent::Type::ControlDown:
        ie.type = InputEvent::Type::ControlDown;
        ie.control = e.control;
        ie.device = e.gamepad ? InputDevice::Gamepad : InputDevice::Keyboard;
        break;
    // Events the game has no input for, Quit among them, are dropped here and never queued.
    default: return;
    }
    host.Queue(ie);
}

void WindowRunner::ApplyDisplayOptions()
{
    const QV::GameOptions& o = QV::GameOptions::current();
    window_->SetFullscreen(o.fullscreen);
    window_->SetIntegerScaling(o.integerScaling);
    window_->SetVsync(o.vsync);
    // Asked after SetVsync, so the answer follows the latest setting.
    Screen::SetVsyncAvailable(window_->VsyncAvailable());
}

int WindowRunner::Run(std::shared_ptr<GameHost> host, MainLoop::Finish finish)
{
    // Frame applies the options every time, so without this the first one would take the window
    // back out of full screen.
    if (args_.fullscreen) QV::GameOptions::current().fullscreen = true; // for this run, not saved
    pacer_ = FramePacer(); // the first frame counts from here, not from the window opening
    return MainLoop::Run(
        Time::targetFrameRate(), [this, host](int frames) { return Frame(*host, frames); },
        [this, host, finish = std::move(finish)] {
            // No frame was chosen, so the picture is taken when the loop ends, before finish is
            // called.
            if (!args_.screenshotFile.empty() && args_.screenshotFrame < 0) host->Screenshot(args_.screenshotFile);
            return finish();
        },
        [this](double seconds) { return window_->WaitForInput(seconds); });
}

MainLoop::FrameResult WindowRunner::Frame(GameHost& host, int frames)
{
    const float delta = pacer_.NextDelta(frames);
    // Time that passed before the input now waiting: those frames never saw it.
    for (int i = 1; i < frames && MayRunAhead(); ++i) Step(host, delta);
    if (!running_) return {false, false}; // a quit: the window closes
    // One box serves the whole frame, so the screen size the game is told and the scale it is
    // drawn at agree.
    const Letterbox box = window_->PictureBox();
    const bool input = TakeEvents(host, box);
    ApplyDisplayOptions();
    Step(host, delta);
    Show(host, box);
    return {running_, input || host.screenChanged()};
}

bool WindowRunner::TakeEvents(GameHost& host, const Letterbox& box)
{
    events_.clear();
    const bool input = window_->PollEvents(events_);
    // The size and safe area are set before the events are forwarded, so input is handled against
    // the current window.
    Screen::SetSize(box.w, box.h);
    if (auto area = DeviceInsets::SafeArea(box, DeviceInsets::Current())) Screen::SetSafeArea(*area);
    for (const PlatformEvent& e : events_) {
        // The close button: the last save, then out at once.
        if (e.type == PlatformEvent::Type::Quit) host.engine().Quit();
        Forward(host, e);
    }
    return input;
}

void WindowRunner::Show(GameHost& host, const Letterbox& box)
{
    // The world at the window's own pixels: it scrolls by whole window pixels.
    const int scale = std::max(1, box.w / RenderMetrics::LogicalWidth);
    const FrameBuffer& picture = host.RenderScreen(scale);
    window_->Present(picture, std::min(scale, SceneRenderer::kMaxScale), host.screenDamage());
    // Needs the exact frame, which is why MayRunAhead refuses to step onto it unseen.
    if (Time::frameCount() == args_.screenshotFrame) host.Screenshot(args_.screenshotFile);
}

void WindowRunner::Step(GameHost& host, float delta)
{
    host.RunFrame(delta);
    if (args_.frames > 0 && Time::frameCount() >= args_.frames) running_ = false;
    if (host.engine().quitRequested()) running_ = false;
}

bool WindowRunner::MayRunAhead() const
{
    const long long next = Time::frameCount() + 1;
    // The frame limit is left to the shown path as well: with a limit of 100, frame 99 may run
    // ahead but frame 100 may not.
    return running_ && next != args_.screenshotFrame && (args_.frames <= 0 || next < args_.frames);
}
