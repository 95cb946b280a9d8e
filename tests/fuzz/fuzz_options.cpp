// An options file of any bytes: loading never throws and keeps each field in
// its range; what it gives saves and loads back the same.
#include "FuzzSupport.hpp"
#include "game/GameOptions.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using QV::GameOptions;
    fuzz::ClearData();
    fuzz::WriteData(GameOptions::kFileName, data, size);
    GameOptions::Load();
    const GameOptions& o = GameOptions::current();
    if (o.musicVolume < 0 || o.musicVolume > 100 || o.effectsVolume < 0 || o.effectsVolume > 100) __builtin_trap();
    const std::string loaded = o.ToJson();
    if (GameOptions::held || !GameOptions::Save()) return 0;
    GameOptions::Load();
    if (GameOptions::current().ToJson() != loaded) __builtin_trap();
    return 0;
}
