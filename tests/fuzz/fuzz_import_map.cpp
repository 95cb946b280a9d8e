// A Tiled map of any bytes: the import's reader loads it or gives one line
// naming the map, never throws.
#include "FuzzSupport.hpp"
#include "TiledMap.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Init();
    // The tileset the shipped maps name, beside the fuzzed map.
    std::filesystem::create_directories(fuzz::Scratch() + "/levels");
    std::filesystem::copy_file(SNW_SOURCE_ASSETS "/levels/snarewood.tsj", fuzz::Scratch() + "/levels/snarewood.tsj",
                               std::filesystem::copy_options::overwrite_existing);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TiledMap map;
    std::string error;
    const bool ok = map.Load(fuzz::WriteInput("levels/Fuzzed.tmj", data, size), error);
    if (ok != error.empty()) __builtin_trap();
    if (ok && (map.ground.size() != static_cast<size_t>(map.heightTiles))) __builtin_trap();
    return 0;
}
