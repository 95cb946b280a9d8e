#pragma once
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameHost.hpp"
#include "platform/core/Log.hpp"
#include "platform/storage/DataFolder.hpp"

// Shared by the benchmarks that play a scene from an input script.

// Saves go to a scratch folder of the benchmark's own, and the log is quiet.
inline void UseBenchDataFolder(const char* folderName)
{
    Log::SetEcho(false);
    auto dir = std::filesystem::temp_directory_path() / folderName;
    std::filesystem::create_directories(dir);
    DataFolder::SetOverride(dir.string());
}

// A host with the scene loaded, the script set and the first frames run;
// null, with the benchmark skipped, when the scene does not load.
inline std::unique_ptr<GameHost> StartScriptedRun(benchmark::State& state, const char* scene, const char* script,
                                                  int warmUpFrames)
{
    auto host = std::make_unique<GameHost>(GameHost::Options{});
    std::string error;
    if (!host->LoadScene(scene, error) || !host->SetInputScriptText(script, error)) {
        state.SkipWithError((std::string(scene) + " did not load: " + error).c_str());
        return nullptr;
    }
    host->RunFrames(warmUpFrames);
    return host;
}

// Times the frames of a run that starts over (untimed) every runFrames
// frames, so every measurement sees the same frames. Returns the last host,
// or null when a start failed.
template <class StartRun>
std::unique_ptr<GameHost> TimeRepeatedRun(benchmark::State& state, bool render, int runFrames, StartRun startRun)
{
    std::unique_ptr<GameHost> host = startRun(state);
    if (!host) return nullptr;
    int frame = 0;
    for (auto _ : state) {
        if (frame == runFrames) {
            state.PauseTiming();
            host.reset(); // one engine at a time: the old one must be gone before the new one starts
            host = startRun(state);
            frame = 0;
            state.ResumeTiming();
            if (!host) return nullptr;
        }
        host->RunFrame();
        if (render) host->Render();
        ++frame;
    }
    return host;
}
