// A scene file of any bytes: it loads or is refused with one line, and a
// scene that loads runs a few frames and draws one without a report.
#include "FuzzSupport.hpp"
#include "app/GameHost.hpp"

namespace {
constexpr int kFrames = 3; // enough for Start, an Update and a physics step
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string path = fuzz::WriteInput("scenes/Fuzzed.json", data, size);
    GameHost host({});
    std::string error;
    if (host.LoadScene(path, error)) {
        host.RunFrames(kFrames);
        host.Render();
    }
    return 0;
}
