// A best-times file of any bytes: reading never throws, every time kept is
// a real one, and a new best is kept unless the file is held.
#include "FuzzSupport.hpp"
#include "game/BestTimes.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using QV::BestTimes;
    fuzz::ClearData();
    fuzz::WriteData(BestTimes::kFileName, data, size);
    for (const char* level : {"Level1", "GameScene"})
        if (auto best = BestTimes::Best(0, level); best && !(*best > 0 && *best <= BestTimes::kLongestTime))
            __builtin_trap();
    if (BestTimes::Submit(1, "Level2", 0.25)) {
        auto best = BestTimes::Best(1, "Level2");
        if (best && *best != 0.25) __builtin_trap();
    }
    return 0;
}
