#include "SceneRunBench.hpp"

namespace {
// ObjectsDemo played the same way every time: the two coin boxes, the stomp
// and kick of the pill-bug, the grabber throwing the ball and the player.
constexpr const char* kRun = R"(5 down Right
46 down Up
60 up Up
83 down Up
98 up Up
145 up Right
145 down Up
148 up Up
370 down Right
)";
constexpr int kWarmUpFrames = 30; // the scene's first frames wake everything
constexpr int kRunFrames = 560;   // measured frames before the run starts again

std::unique_ptr<GameHost> StartRun(benchmark::State& state)
{
    return StartScriptedRun(state, "ObjectsDemo", kRun, kWarmUpFrames);
}

void BM_ObjectsDemoFrame(benchmark::State& state, bool render)
{
    UseBenchDataFolder("snw_objects_bench");
    TimeRepeatedRun(state, render, kRunFrames, StartRun);
}
} // namespace

BENCHMARK_CAPTURE(BM_ObjectsDemoFrame, update, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ObjectsDemoFrame, updateAndDraw, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
