// What drawing one frame costs: the frame buffer's own operations, the
// upscale into a window-sized surface, and whole frames of "GameScene" in
// fixed states (the course order pinned, the death forced, no seed searched).
#include <benchmark/benchmark.h>

#include "app/GameHost.hpp"
#include "motion/Player.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/FrameBuffer.hpp"
#include "platform/render/DirtyRects.hpp"
#include "platform/render/FrameScaler.hpp"
#include "platform/render/RenderMetrics.hpp"
#include "platform/storage/DataFolder.hpp"
#include "triggers/LevelController.hpp"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {
constexpr int kW = RenderMetrics::LogicalWidth;
constexpr int kH = RenderMetrics::LogicalHeight;
constexpr int kFramesBeforeDeath = 60;   // the player runs a second into the course
constexpr int kFramesToDeathLayer = 150; // past the death overlay's 2 s delay

void BM_Clear(benchmark::State& state)
{
    FrameBuffer fb(kW, kH);
    for (auto _ : state) {
        fb.Clear(Colour{0.4f, 0.6f, 1, 1});
        benchmark::DoNotOptimize(fb.Pixels());
    }
}

// The death overlay: a see-through rectangle over the whole screen.
void BM_FillTranslucentScreen(benchmark::State& state)
{
    FrameBuffer fb(kW, kH);
    fb.Clear(Colour{0.4f, 0.6f, 1, 1});
    for (auto _ : state) {
        fb.FillRect(0, 0, kW, kH, Colour{0, 0, 0, 0.02f});
        benchmark::DoNotOptimize(fb.Pixels());
    }
}

// The logical frame scaled into the window's surface by a whole factor.
void BM_Upscale(benchmark::State& state)
{
    const int scale = static_cast<int>(state.range(0));
    FrameBuffer fb(kW, kH);
    fb.Clear(Colour{0.4f, 0.6f, 1, 1});
    std::vector<uint32_t> surface(static_cast<size_t>(kW * scale) * kH * scale);
    for (auto _ : state) {
        FrameScaler::Upscale(fb, surface.data(), kW * scale * 4, scale);
        benchmark::DoNotOptimize(surface.data());
    }
}

// Presenting a frame whose rows mostly did not change (the sky, the HUD).
void BM_PresentUnchanged(benchmark::State& state)
{
    constexpr int kScale = 2;
    FrameBuffer fb(kW, kH);
    fb.Clear(Colour{0.4f, 0.6f, 1, 1});
    std::vector<uint32_t> surface(static_cast<size_t>(kW * kScale) * kH * kScale);
    FrameScaler scaler;
    for (auto _ : state) {
        scaler.Present(fb, surface.data(), kW * kScale * 4, kScale);
        benchmark::DoNotOptimize(surface.data());
    }
}

// A GameHost in "GameScene" with the course order pinned and the player running right.
struct Course {
    GameHost host{GameHost::Options{}}; // headless and mute
    bool ok = false;
    Course()
    {
        Log::SetEcho(false);
        const auto dir = std::filesystem::temp_directory_path() / "snw_draw_bench";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        DataFolder::SetOverride(dir.string());
        Snarewood::LevelController::pinnedOrder = {"Trap_01", "Trap_02"};
        Random::InitState(1);
        ok = host.LoadScene("GameScene");
        std::string error;
        host.SetInputScriptText("2 down Right\n", error);
        host.RunFrames(kFramesBeforeDeath);
    }
    QV::Player* FindPlayer()
    {
        for (auto* p : host.engine().FindObjectsOfType<QV::Player>()) return p;
        return nullptr;
    }
};

void DrawFrames(benchmark::State& state, Course& course, const char* shotName)
{
    if (!course.ok) {
        state.SkipWithError("GameScene did not load");
        return;
    }
    for (auto _ : state) {
        course.host.Render();
        benchmark::DoNotOptimize(course.host.frame().Pixels());
    }
    if (const char* shot = std::getenv("SNW_BENCH_SHOT")) 
        course.host.frame().SavePng(std::string(shot) + shotName + ".png", 2); // to look at what is measured
}

void BM_GameSceneDraw_Running(benchmark::State& state)
{
    Course course;
    DrawFrames(state, course, "running");
}

void BM_GameSceneDraw_DeathLayer(benchmark::State& state)
{
    Course course;
    QV::Player* player = course.FindPlayer();
    if (!player) {
        state.SkipWithError("no player in GameScene");
        return;
    }
    player->Die();
    course.host.RunFrames(kFramesToDeathLayer);
    DrawFrames(state, course, "death_layer");
}
// One frame into a 1280 x 720 window's surface while the camera scrolls (it
// moves a running player's frame of travel back and forth, so every row of the
// world changes): arg 1 draws at logical pixels and scales up, arg 2 draws the
// world at the window's pixels with the HUD layer over it.
void BM_WindowFrame_Scrolling(benchmark::State& state)
{
    constexpr int kWindowScale = 2;
    constexpr float kStep = 5.f / 60; // units: one frame at running speed
    const int drawScale = static_cast<int>(state.range(0));
    Course course;
    Camera* camera = Camera::main();
    if (!course.ok || !camera) {
        state.SkipWithError("GameScene did not load");
        return;
    }
    Transform& t = camera->gameObject().transform();
    const Vector3 at = t.position();
    std::vector<uint32_t> surface(static_cast<size_t>(kW * kWindowScale) * kH * kWindowScale);
    bool there = false;
    for (auto _ : state) {
        there = !there;
        t.SetPosition({at.x + (there ? kStep : 0), at.y, at.z});
        const FrameBuffer& f = course.host.RenderScreen(drawScale);
        FrameScaler::PresentRects(f, course.host.screenDamage(), surface.data(), kW * kWindowScale * 4,
                                  kWindowScale / drawScale);
        benchmark::DoNotOptimize(surface.data());
    }
}
} // namespace

BENCHMARK(BM_Clear)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillTranslucentScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Upscale)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PresentUnchanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameSceneDraw_Running)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameSceneDraw_DeathLayer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowFrame_Scrolling)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
