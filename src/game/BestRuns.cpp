/*
 * Keeps one ghost run per slot and scene in a JSON file, as an object of scenes inside an object
 * of slots. Save encodes the path's bytes as hexadecimal text and puts the run into the document
 * it has just loaded, so the other ghosts are written back with it. Load finds the entry and hands
 * it to ReadRun, which checks the fields and has AttemptTrajectory verify the frames. Nothing is
 * cached between calls: both start from the file.
 */
#include "game/BestRuns.hpp"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "game/BestTimes.hpp"
#include "platform/core/JsonFieldReader.hpp"
#include "platform/core/Log.hpp"
#include "platform/storage/AtomicFile.hpp"
#include "platform/storage/DataFile.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/DataFolderLock.hpp"

namespace QV {
namespace {
constexpr int kSlots = 3;
constexpr int kMaxLooks = 255;
constexpr size_t kHexPerByte = 2;
std::string FilePath() { return DataFolder::PersistentDataPath() + "/" + BestRuns::kFileName; }
std::string SlotKey(int slot) { return std::to_string(slot); }

// Two digits a byte, high half first: 0xAC becomes "ac".
std::string ToHex(const std::vector<uint8_t>& bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * kHexPerByte);
    for (uint8_t b : bytes) {
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 15]);
    }
    return out;
}

// The reverse of ToHex, and as strict: an odd length, an upper-case digit or any other character
// gives nullopt. Empty text is valid and gives no bytes, which fits a run of 0 frames.
std::optional<std::vector<uint8_t>> FromHex(const std::string& text)
{
    if (text.size() % kHexPerByte) return std::nullopt;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::vector<uint8_t> out(text.size() / kHexPerByte);
    for (size_t i = 0; i < out.size(); ++i) {
        const int hi = digit(text[2 * i]), lo = digit(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out[i] = static_cast<uint8_t>(hi << 4 | lo);
    }
    return out;
}
} // namespace

std::optional<BestRuns::Run> BestRuns::ReadRun(const JsonFieldReader::Json& j, const std::string& file,
                                               const std::string& where)
{
    JsonFieldReader f(j, file, where);
    // Every field is needed to replay the run: a missing one is damage too.
    for (const char* name : {"seconds", "checkpointFrame", "looks", "frames", "data"})
        if (!j.contains(name)) {
            f.Reject(name, "missing");
            return std::nullopt;
        }
    Run run;
    long long frames = 0;
    std::string data;
    // Read stops at the first field it refuses, so `run` may be half filled here; it is dropped,
    // not returned.
    if (!f.Read("seconds", run.seconds, 0, BestTimes::kLongestTime) ||
        !f.Read("frames", frames, 0, static_cast<long long>(kMaxRunFrames)) || !f.Read("data", data))
        return std::nullopt;
    if (!f.Read("checkpointFrame", run.path.checkpointFrame, -1, static_cast<int>(kMaxRunFrames))) return std::nullopt;
    const auto* looks = f.Array("looks");
    if (!looks) return std::nullopt;
    for (const auto& look : *looks) {
        // The size is tested before the push, so the list stops at 255 names and their indices, 0
        // to 254, fit the one-byte look of a frame.
        if (!look.is_string() || run.looks.size() >= kMaxLooks) {
            f.Reject("looks", "expected at most 255 sprite names");
            return std::nullopt;
        }
        run.looks.push_back(look.get<std::string>());
    }
    const auto bytes = FromHex(data);
    std::string error;
    // Put aside because FromBytes replaces the whole of run.path, which would set the frame back
    // to -1.
    const int checkpoint = run.path.checkpointFrame;
    if (!bytes) {
        f.Reject("data", "expected hexadecimal digits in pairs");
        return std::nullopt;
    }
    if (!AttemptTrajectory::FromBytes(*bytes, static_cast<size_t>(frames), run.path, error)) {
        f.Reject("data", error);
        return std::nullopt;
    }
    run.path.checkpointFrame = checkpoint;
    // The file does not store how the run ended; a loaded ghost is marked as finished here.
    run.path.end = AttemptEnd::Finished;
    return run;
}

std::optional<BestRuns::Run> BestRuns::Load(int slot, const std::string& scene)
{
    const std::string path = FilePath();
    DataFile::Loaded file = DataFile::Load(path, "the ghosts", kMaxFileBytes);
    if (!file.doc) return std::nullopt;
    JsonFieldReader top(*file.doc, path);
    // The key is looked up before Object is called, so a slot without ghosts is an ordinary empty
    // result and not a damaged field. The scene is tested the same way.
    const auto* slotRuns = file.doc->contains(SlotKey(slot)) ? top.Object(SlotKey(slot).c_str()) : nullptr;
    if (!slotRuns || !slotRuns->contains(scene)) return std::nullopt;
    JsonFieldReader runs(*slotRuns, path, SlotKey(slot) + ".");
    const auto* run = runs.Object(scene.c_str());
    if (!run) return std::nullopt;
    // The prefix names the place in messages: slot 1 and scene "Level1" give "1.Level1." before
    // the field's name.
    return ReadRun(*run, path, SlotKey(slot) + "." + scene + ".");
}

bool BestRuns::Save(int slot, const std::string& scene, const Run& run)
{
    // A run over the frame limit is refused before the file is touched, so the ghost already
    // stored for the scene stays.
    if (slot < 0 || slot >= kSlots || run.path.FrameCount() > kMaxRunFrames) return false;
    const std::string path = FilePath();
    DataFile::Loaded file = DataFile::Load(path, "the ghosts", kMaxFileBytes);
    // A file that could not be read stays as it was.
    if (!file.MaySave() || !DataFolderLock::MaySave()) return false;
    JsonFieldReader::Json doc = file.doc ? *file.doc : JsonFieldReader::Json::object();
    // Indexing with an absent key inserts null, so a new slot and a slot holding something other
    // than an object both become an empty object here.
    if (!doc[SlotKey(slot)].is_object()) doc[SlotKey(slot)] = JsonFieldReader::Json::object();
    // Replaces the scene's old ghost without comparing `seconds`: the caller must pass only a run
    // worth keeping. The field names must match the list ReadRun requires, or the ghost is refused
    // on the next load.
    doc[SlotKey(slot)][scene] = {{"seconds", run.seconds},
                                 {"checkpointFrame", run.path.checkpointFrame},
                                 {"looks", run.looks},
                                 {"frames", run.path.FrameCount()},
                                 {"data", ToHex(run.path.bytes())}};
    std::string error;
    if (AtomicFile::Write(path, doc.dump(), error)) return true;
    Log::Error("cannot save the ghost of " + scene + ": " + error);
    return false;
}

} // namespace QV
