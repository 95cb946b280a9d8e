// How long one Controller2D::Move takes in a level of a few hundred tiles.
#include <benchmark/benchmark.h>

#include "motion/Controller2D.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/LayerMask.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/RigidBody.hpp"

namespace {
constexpr float kTile = 0.6f;           // world units
constexpr int kColumns = 160;           // level length in tiles
constexpr float kGroundTop = 2 * kTile; // two rows of ground
constexpr float kRunStep = 5.f / 60.f;  // units per frame at running speed
constexpr float kGravityStep = -0.01f;  // units per frame pressed into the ground
constexpr float kJumpStep = 12.8f / 60; // units per frame at the take-off speed
constexpr float kFallStep = -32.f / 3600; // change of the step per frame under gravity
constexpr float kLeftTurn = 5, kRightTurn = kColumns * kTile - 5; // units

SceneObject& AddTile(Engine& engine, const char* tag, float column, float row)
{
    SceneObject& o = engine.CreateObject(tag);
    o.tag = tag;
    o.SetLayer(Layers::NameToLayer("Ground"));
    o.transform().SetPosition({(column + 0.5f) * kTile, (row + 0.5f) * kTile});
    o.AddComponent<BoxCollider>().SetSize({kTile, kTile});
    return o;
}

// Two rows of ground tiles with gaps, rows of bricks and boxes overhead and
// a few staircases: about 400 colliders, each a tile of its own as the level
// import makes them.
void BuildLevel(Engine& engine)
{
    for (int c = 0; c < kColumns; ++c) {
        if (c % 40 == 20 || c % 40 == 21) continue; // gaps
        AddTile(engine, "Ground", static_cast<float>(c), 0);
        AddTile(engine, "Ground", static_cast<float>(c), 1);
    }
    for (int c = 8; c < kColumns; c += 12)
        for (int i = 0; i < 4; ++i) AddTile(engine, i == 2 ? "Box" : "Brick", static_cast<float>(c + i), 5);
    for (int c = 30; c < kColumns; c += 40)
        for (int step = 0; step < 4; ++step)
            for (int h = 0; h <= step; ++h) AddTile(engine, "Block", static_cast<float>(c + step), static_cast<float>(2 + h));
}

struct Bench {
    Engine engine;
    Controller2D* controller = nullptr;
    long long hits = 0; // reported, to show the moves meet the level

    Bench()
    {
        Log::SetEcho(false);
        engine.AddSystem<PhysicsWorld>();
        BuildLevel(engine);
        SceneObject& mover = engine.CreateObject("Mover");
        mover.transform().SetPosition({kLeftTurn, kGroundTop + 0.28f});
        mover.AddComponent<RigidBody>().bodyType = RigidBody::BodyType::Kinematic;
        mover.AddComponent<BoxCollider>().SetSize({0.45f, 0.56f});
        controller = &mover.AddComponent<Controller2D>();
        controller->collisionMask = LayerMask::Of({"Ground"});
        controller->onControllerCollidedEvent.Add([this](const RaycastHit&) { ++hits; });
        engine.Frame(1.f / 60.f); // first frame: ray spacing
    }
    // Turns at the level's ends; back to the start after falling into a gap.
    void Steer(float& dir)
    {
        Vector3 p = controller->transform().position();
        if (p.y < kGroundTop - kTile) controller->transform().SetPosition({kLeftTurn, kGroundTop + 0.28f});
        if (p.x > kRightTurn) dir = -1;
        if (p.x < kLeftTurn) dir = 1;
    }
};

// Running along the ground, back and forth: sideways rays, the slope ray and
// downward rays that keep the ground under the feet.
void BM_MoveRunningOnGround(benchmark::State& state)
{
    Bench b;
    float dir = 1;
    for (auto _ : state) {
        b.controller->Move({dir * kRunStep, kGravityStep, 0}, false);
        b.Steer(dir);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["hits/move"] = static_cast<double>(b.hits) / static_cast<double>(state.iterations());
}

// Jumping again and again while running: upward rays meeting the brick rows,
// landings on the ground, the boxes and the stairs.
void BM_MoveJumpingUnderBricks(benchmark::State& state)
{
    Bench b;
    float dir = 1;
    float vy = kJumpStep;
    for (auto _ : state) {
        b.controller->Move({dir * kRunStep, vy, 0}, false);
        const CollisionInfo& c = b.controller->collisions;
        vy = c.below ? kJumpStep : (c.above ? 0 : vy) + kFallStep;
        b.Steer(dir);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["hits/move"] = static_cast<double>(b.hits) / static_cast<double>(state.iterations());
}
} // namespace

BENCHMARK(BM_MoveRunningOnGround)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoveJumpingUnderBricks)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
