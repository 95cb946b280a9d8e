// A Tiled tileset of any bytes, named by a small map: the reader loads it or
// gives one line naming the tileset, never throws.
#include "FuzzSupport.hpp"
#include "TiledMap.hpp"

namespace {
constexpr const char* kMap = R"({"orientation": "orthogonal", "tilewidth": 16, "tileheight": 16, "width": 2,
 "height": 1, "tilesets": [{"firstgid": 1, "source": "fuzzed.tsj"}],
 "layers": [{"type": "tilelayer", "name": "ground", "data": [1, 0]}]})";
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Init();
    fuzz::WriteInput("levels/Small.tmj", reinterpret_cast<const uint8_t*>(kMap), std::strlen(kMap));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::WriteInput("levels/fuzzed.tsj", data, size);
    TiledMap map;
    std::string error;
    const bool ok = map.Load(fuzz::Scratch() + "/levels/Small.tmj", error);
    if (ok != error.empty()) __builtin_trap();
    return 0;
}
