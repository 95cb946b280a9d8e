#pragma once
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.hpp"
#include "app/HudLayer.hpp"
#include "platform/input/InputScript.hpp"
#include "platform/render/DirtyRects.hpp"
#include "platform/render/FrameBuffer.hpp"
#include "platform/render/SceneRenderer.hpp"
#include "platform/services/AdFill.hpp"

class Input;

// One running game: the engine with its systems, the frame it draws into and
// an optional replay script. The window loop, the headless runner and the
// scenario tests all drive the game through this class.
class GameHost {
public:
    struct Options {
        bool headless = true;
        bool mute = true;
        // How the house ads fill; unset: never without a window, as the catalogue says in one.
        std::optional<AdFill> ads;
    };

    explicit GameHost(Options options);
    ~GameHost();

    Engine& engine() { return *engine_; }
    Input& input() { return *input_; }
    FrameBuffer& frame() { return frame_; }

    bool LoadScene(const std::string& nameOrPath, std::string& error);
    // Logs the error itself.
    bool LoadScene(const std::string& nameOrPath);
    // Moves the player of the scene loaded to `position` (world units), keeping
    // its depth; false with the reason when the scene has no player.
    bool PlacePlayer(Vector2 position, std::string& error);
    bool SetInputScript(const std::string& path, std::string& error);
    bool SetInputScriptText(const std::string& text, std::string& error);
    // Writes every event the game receives from here on (the window's or the
    // replay's) as an input script.
    bool Record(const std::string& path, std::string& error);
    // An event for the next frame, recorded when recording.
    void Queue(const InputEvent& e);

    // One frame: the replay's events for it, then the engine's frame; while
    // Time::fastForward() holds, more frames follow before the next picture.
    void RunFrame(float delta = kHeadlessDelta);
    void RunFrames(long long count);
    // Draws the current scene into frame(), at logical pixels.
    void Render();
    // Draws the current scene at `scale` screen pixels per logical pixel: the
    // world at the screen's own pixels, so it scrolls by whole screen pixels,
    // and the HUD on its own layer at logical pixels over it. Scale 1 is frame().
    const FrameBuffer& RenderScreen(int scale);
    // False when the last RenderScreen found the picture exactly as the one before.
    bool screenChanged() const { return !screenDamage_.empty(); }
    // Where the last RenderScreen changed its picture, in its pixels: what a window uploads.
    const DirtyRects& screenDamage() const { return screenDamage_; }
    const SceneRenderer& renderer() const { return renderer_; }
    bool Screenshot(const std::string& path);
    std::string Dump() const;

    static constexpr float kHeadlessDelta = 1.f / 60.f; // s per frame without a window
    static constexpr int kFastForwardFrames = 12;       // frames per picture while Time::fastForward()
    static constexpr int kScreenshotScale = 2;          // saved PNGs are 960 x 540

    // The F3 frame-rate panel and the F12 screenshot key, kept across every scene.
    void AddDebugOverlay();
    static constexpr const char* kDebugOverlayTemplate = "DebugOverlay";

    // Draws the current frame and saves it at the screen's size (ScreenCapture's capturer).
    bool CaptureScreen(const std::string& path);

private:
    void RunOneFrame(float delta);
    // The options a script was recorded with replace the player's for the run.
    bool UseScriptOptions(const std::string& source, std::string& error);
    void DrawNotch(FrameBuffer& target);

    std::unique_ptr<Engine> engine_;
    Input* input_ = nullptr;
    InputScript script_;
    bool hasScript_ = false;
    std::ofstream record_;
    FrameBuffer frame_;
    FrameBuffer screen_{0, 0}; // the world at the screen's scale, then the HUD layer over it
    HudLayer hud_;             // the HUD at logical pixels, clear where the world shows
    bool screenFresh_ = false; // screen_ holds a whole picture drawn by RenderScreen
    DirtyRects screenDamage_;
    SceneRenderer renderer_;
    void LayHud(int scale);
};
