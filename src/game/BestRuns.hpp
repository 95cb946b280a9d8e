#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/AttemptTrajectory.hpp"
#include "platform/core/JsonFieldReader.hpp"

namespace QV {

// The path of the slot's best timed run of each level and of the course, for
// its ghost: in "ghosts.json" beside "records.json" in the data folder, never
// in the save file. Read field by field; a bad run is one warning and left
// out; a file that is not JSON is kept aside; one that cannot be read is
// left alone and never written over.
class BestRuns {
public:
    static constexpr const char* kFileName = "ghosts.json";
    static constexpr size_t kMaxFileBytes = 8u * 1024u * 1024u; // bytes: 3 slots x 6 runs of 10 minutes fit
    static constexpr size_t kMaxRunFrames = 36000;             // frames: 10 minutes; a longer run keeps no ghost

    struct Run {
        double seconds = 0;               // s: the run's time on the speedrun timer
        std::vector<std::string> looks;   // the sprite names the frames index
        AttemptTrajectory path;
    };

    static std::optional<Run> Load(int slot, const std::string& scene);
    // Keeps `run` as the slot's ghost of `scene`; false when it was not written.
    static bool Save(int slot, const std::string& scene, const Run& run);

private:
    static std::optional<Run> ReadRun(const JsonFieldReader::Json& j, const std::string& file, const std::string& where);
};

} // namespace QV
