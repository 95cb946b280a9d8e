// Physics costs of a level-sized scene: one engine frame with characters
// casting their controller rays, and single short rays.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Engine.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/RigidBody.hpp"

namespace {
constexpr float kTile = 0.6f;           // units
constexpr int kStaticColliders = 1000;
constexpr int kCharacters = 100;
constexpr float kFrame = 1 / 60.f;      // s
constexpr unsigned kSeed = 20240501;

const LayerMask kSolid = LayerMask::Of({"Ground"});

// Casts the rays a ray-cast controller casts each frame: three sideways
// (nearest hit) and three vertical (every hit) on each side it tests, and walks.
class RayCaster final : public Behaviour {
    SNW_COMPONENT(RayCaster)
public:
    float speed = 1.5f; // units/s
    float home = 0;     // patrols ±1 unit around this x
    std::vector<RaycastHit> hits;

    void Update() override
    {
        Vector3 p = transform().position();
        if (std::abs(p.x + speed * kFrame - home) > 1) speed = -speed;
        transform().SetPosition({p.x + speed * kFrame, p.y, p.z});
        Bounds b = GetComponentBox().bounds();
        float dir = speed > 0 ? 1.f : -1.f;
        float skin = 0.05f;
        for (int i = 0; i < 3; ++i) {
            float y = b.min.y + skin + static_cast<float>(i) * (b.size().y - 2 * skin) / 2;
            float x = dir > 0 ? b.max.x - skin : b.min.x + skin;
            found += bool(Physics::Raycast({x, y}, {dir, 0}, skin + 0.3f, kSolid));
            found += bool(Physics::Raycast({x, y}, {-dir, 0}, skin + 0.1f, kSolid));
        }
        for (int i = 0; i < 3; ++i) {
            float x = b.min.x + skin + static_cast<float>(i) * (b.size().x - 2 * skin) / 2;
            Physics::RaycastAll({x, b.min.y + skin}, {0, -1}, skin + 0.1f, kSolid, hits);
            found += int(hits.size());
            Physics::RaycastAll({x, b.max.y - skin}, {0, 1}, skin + 0.55f, kSolid, hits);
            found += int(hits.size());
        }
    }
    BoxCollider& GetComponentBox()
    {
        if (!box) box = gameObject().GetComponent<BoxCollider>();
        return *box;
    }
    BoxCollider* box = nullptr;
    int found = 0;
};

// A level 1,000 colliders long: ground runs with pits, floating platforms,
// brick rows and question blocks, and pipes.
struct Level {
    Engine engine;
    PhysicsWorld& world = engine.AddSystem<PhysicsWorld>();
    std::mt19937 random{kSeed};
    int colliders = 0;
    float groundEnd = 0;

    void Solid(Vector2 centre, Vector2 size)
    {
        if (colliders == kStaticColliders) return;
        SceneObject& o = engine.CreateObject("Solid");
        o.SetLayer(Layers::NameToLayer("Ground"));
        o.transform().SetPosition(centre);
        o.AddComponent<BoxCollider>().SetSize(size);
        ++colliders;
    }
    int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); }

    Level()
    {
        float x = 0;
        while (colliders < kStaticColliders) {
            // A merged ground run two tiles deep, then a pit.
            int run = Between(12, 30);
            Solid({x + static_cast<float>(run) * kTile / 2, -kTile}, {static_cast<float>(run) * kTile, 2 * kTile});
            for (int i = 0; i < 3; ++i) {
                float bx = x + static_cast<float>(Between(1, run - 6)) * kTile;
                float by = kTile * static_cast<float>(Between(3, 6)) + kTile / 2;
                for (int k = 0, n = Between(3, 7); k < n; ++k)
                    Solid({bx + static_cast<float>(k) * kTile + kTile / 2, by}, {kTile, kTile}); // bricks one by one: they break
            }
            if (Between(0, 2) == 0) Solid({x + static_cast<float>(run) * kTile / 2, kTile * 8}, {kTile * static_cast<float>(Between(3, 6)), kTile / 2});
            if (Between(0, 3) == 0) Solid({x + kTile * 4, kTile * 1.5f}, {2 * kTile, 3 * kTile}); // a pipe
            x += static_cast<float>(run) * kTile + kTile * static_cast<float>(Between(2, 4));
        }
        groundEnd = x;
    }

    void AddCharacters()
    {
        std::uniform_real_distribution<float> along(1, groundEnd - 1);
        for (int i = 0; i < kCharacters; ++i) {
            SceneObject& o = engine.CreateObject("Walker");
            o.SetLayer(Layers::NameToLayer("Enemies"));
            float hx = along(random);
            o.transform().SetPosition({hx, 0.46f});
            o.AddComponent<BoxCollider>().SetSize({0.6f, 0.9f});
            o.AddComponent<RigidBody>().SetBodyType(RigidBody::BodyType::Kinematic);
            o.AddComponent<RayCaster>().home = hx;
        }
    }
};

void BM_FrameWithRayCasters(benchmark::State& state)
{
    Level level;
    level.AddCharacters();
    for (int i = 0; i < 60; ++i) level.engine.Frame(kFrame); // starts done, bodies settled
    for (auto _ : state) level.engine.Frame(kFrame);
    state.counters["colliders"] = level.colliders;
    state.counters["rays/frame"] = kCharacters * 12;
}
BENCHMARK(BM_FrameWithRayCasters)->Unit(benchmark::kMillisecond);

enum class RayKind { Hit, Miss, Inside };

// Short rays at many places of the level, cycling through them.
void BM_ShortRay(benchmark::State& state)
{
    Level level;
    auto kind = static_cast<RayKind>(state.range(0));
    std::uniform_real_distribution<float> along(1, level.groundEnd - 1);
    std::vector<Vector2> origins;
    for (int i = 0; i < 1024; ++i) {
        float x = along(level.random);
        float y = kind == RayKind::Hit ? 0.05f : (kind == RayKind::Miss ? 1.2f : -0.3f);
        origins.push_back({x, y});
    }
    size_t i = 0;
    int hits = 0;
    for (auto _ : state) {
        RaycastHit h = Physics::Raycast(origins[i++ & 1023], {0, -1}, 0.3f, kSolid);
        hits += bool(h);
        benchmark::DoNotOptimize(h);
    }
    state.counters["hit%"] = 100.0 * hits / double(state.iterations());
}
BENCHMARK(BM_ShortRay)->Arg(int(RayKind::Hit))->Arg(int(RayKind::Miss))->Arg(int(RayKind::Inside))->Unit(benchmark::kNanosecond);

// The controller's 50-unit slope probe straight down, and a 30-unit ray
// sideways just above the ground, where Box2D's tree visits near boxes last.
void BM_LongRay(benchmark::State& state)
{
    Level level;
    bool down = state.range(0) == 0;
    std::uniform_real_distribution<float> along(1, level.groundEnd - 31);
    std::vector<Vector2> origins;
    for (int i = 0; i < 1024; ++i) origins.push_back({along(level.random), down ? 6.f : 0.3f});
    size_t i = 0;
    int hits = 0;
    for (auto _ : state) {
        RaycastHit h = down ? Physics::Raycast(origins[i++ & 1023], {0, -1}, 50, kSolid)
                            : Physics::Raycast(origins[i++ & 1023], {1, 0}, 30, kSolid);
        hits += bool(h);
        benchmark::DoNotOptimize(h);
    }
    state.counters["hit%"] = 100.0 * hits / double(state.iterations());
}
BENCHMARK(BM_LongRay)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);
} // namespace

BENCHMARK_MAIN();
