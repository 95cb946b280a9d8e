/*
 * Times whole engine frames of a synthetic crowded level, with no scene loaded and nothing drawn.
 * The level is assembled once in code, from plain solids and named prefabs, and runs half a
 * simulated second untimed. The timed loop then steps that same engine on, so each iteration
 * continues from the state the last one left.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "app/ComponentCatalog.hpp"
#include "enemies/RoundGoombaController.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/LayerMask.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/render/Camera.hpp"

namespace {

constexpr int kWalkers = 100;
constexpr int kBricks = 300;
constexpr float kFrame = 1.f / 60.f; // s, the headless frame
constexpr float kLevelWidth = 120;   // units
constexpr float kCellWidth = 6;      // units: each walker paces between two walls this far apart

SceneObject& Solid(Engine& engine, Vector2 centre, Vector2 size)
{
    SceneObject& o = engine.CreateObject("Ground");
    o.tag = "Ground";
    o.SetLayer(Layers::NameToLayer("Ground"));
    o.transform().SetPosition(centre);
    o.AddComponent<BoxCollider>().SetSize(size);
    return o;
}

// 100 awake walkers pacing between walls on a long floor, under 300 bricks
// in rows, with the level's debris pool: the updates and physics steps of a
// crowded enemy level, nothing drawn.
void BM_WalkersAndBricksFrame(benchmark::State& state)
{
    Log::SetEcho(false);
    ComponentCatalog::RegisterAll();
    Random::InitState(1);
    Engine engine;
    engine.AddSystem<PhysicsWorld>();
    engine.AddSystem<Input>();
    SceneObject& cam = engine.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<Camera>();
    engine.Instantiate("LevelDebris", {0, 0});

    Solid(engine, {kLevelWidth / 2, -0.5f}, {kLevelWidth, 1});
    // Runs to x = 120 inclusive, so 21 walls close off 20 cells; multiples of 6 are exact in
    // float, so the last wall is not lost to rounding.
    for (float x = 0; x <= kLevelWidth; x += kCellWidth) Solid(engine, {x, 0.6f}, {0.6f, 1.2f});
    for (int i = 0; i < kWalkers; ++i) {
        // Five walkers share each cell, 0.3 apart: i = 47 gives cell 7, row 2, so x = 42 + 1.5 +
        // 0.6 = 44.1. The literal 20 must stay kLevelWidth / kCellWidth.
        const float x = kCellWidth * static_cast<float>(i % 20) + 1.5f + 0.3f * static_cast<float>(i / 20);
        SceneObject* w = engine.Instantiate("RoundGoomba", {x, 0});
        w->GetComponent<QV::RoundGoombaController>()->active = true;
    }
    for (int i = 0; i < kBricks; ++i) {
        // Two rows of 150 touching bricks: i = 151 lands at x = 15.9, y = 5.1.
        const float x = 0.3f + 0.6f * static_cast<float>(i % 150) + 15;
        const float y = 3.3f + 1.8f * static_cast<float>(i / 150);
        engine.Instantiate("Brick", {x, y});
    }
    for (int i = 0; i < 30; ++i) engine.Frame(kFrame); // settle

    for (auto _ : state) engine.Frame(kFrame);
    // kIsRate divides the iteration count by the measured CPU time.
    state.counters["frames_per_cpu_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(std::to_string(engine.objects().size()) + " objects");
}

} // namespace

BENCHMARK(BM_WalkersAndBricksFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
