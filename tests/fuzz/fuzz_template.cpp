// A template file of any bytes, next to the game's own templates (which it
// may use): Instantiate makes it or refuses it, and what it made runs a few
// frames and draws one without a report.
#include "FuzzSupport.hpp"
#include "app/GameHost.hpp"
#include "platform/core/AssetFolder.hpp"
#include "platform/core/SceneLoader.hpp"

namespace fs = std::filesystem;

namespace {
constexpr int kFrames = 3; // enough for Start, an Update and a physics step

// An asset folder whose templates are the game's plus the fuzzed one.
std::string MakeAssetFolder()
{
    std::string dir = fuzz::Scratch() + "/assets";
    fs::create_directories(dir + "/templates");
    fs::create_directories(dir + "/scenes");
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(AssetFolder::Path() + "/templates"))
        fs::create_symlink(entry.path(), dir + "/templates/" + entry.path().filename().string(), ec);
    return dir;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Init();
    SceneLoader::SetAssetDir(MakeAssetFolder());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::WriteInput("assets/templates/Fuzzed.json", data, size);
    SceneLoader::ClearCache(); // read the new bytes, not the last input's
    GameHost host({});
    if (host.engine().Instantiate("Fuzzed", {1, 1, 0})) {
        host.RunFrames(kFrames);
        host.Render();
    }
    return 0;
}
