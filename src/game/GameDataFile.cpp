#include "game/GameDataFile.hpp"

#include "game/GameDataJson.hpp"
#include "game/Utf16Text.hpp"
#include "platform/core/Log.hpp"
#include "platform/storage/AtomicFile.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/DataFolderLock.hpp"
#include "platform/storage/Settings.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <vector>

namespace QV {
namespace {
constexpr const char* kSaveKeySetting = "saveKey";
constexpr double kNoSaveKey = 0;          // fallback when the setting is missing
// The save key must be below 0x400: XOR with such a key leaves bits 10-15 of a
// code unit alone, so no code unit ever moves into or out of the surrogate
// range D800-DFFF (a high surrogate stays high, a low one low) and the text
// survives being stored as UTF-8 whatever characters the JSON holds. A key of
// 0x100 or more also keeps printable ASCII clear of control characters: with
// 611 (0x263) it lands on U+0200-U+027F, plain letters.
constexpr int kSaveKeyLimit = 0x400;      // exclusive
constexpr char16_t kCodeUnitMask = 0xFFFF;
constexpr int kPrettyIndent = 2;          // spaces per level in decoded output

std::string PathOf(const std::string& fileName)
{
    return DataFolder::PersistentDataPath() + "/" + fileName;
}

// Moves a damaged save out of the way so no later save can overwrite it.
GameDataFile::LoadResult KeepAside(const std::string& path, const std::string& problem)
{
    std::string error;
    const auto aside = AtomicFile::KeepAside(path, GameDataFile::kDamagedSuffix, error);
    const std::string damaged = "Save file " + path + " is damaged (" + problem + "); using default game data";
    if (aside) {
        Log::Error(damaged + ", the damaged file is kept as " + *aside);
        return GameDataFile::LoadResult::Damaged;
    }
    Log::Error(damaged + ". It could not be kept aside (" + error + "), so it is not saved over in this run");
    return GameDataFile::LoadResult::Held;
}

// The "file exists" step of loading: read, unscramble, parse.
GameDataFile::LoadResult ReadInto(GameData& gameData, const std::string& path, int key)
{
    Log::Info("GameData file exists! (" + path + ")");
    std::string error;
    AtomicFile::ReadFailure failure{};
    const auto bytes = AtomicFile::Read(path, error, GameDataFile::kMaxFileBytes, &failure);
    if (!bytes && failure == AtomicFile::ReadFailure::CannotRead) {
        // Not damage: the file may be whole and readable again next time.
        Log::Error("Save file " + path + " cannot be read (" + error +
                   "); using default game data, the file is left as it is and not saved over in this run");
        return GameDataFile::LoadResult::Held;
    }
    if (!bytes) return KeepAside(path, error);
    std::vector<std::string> fellBack;
    auto loaded = GameDataJson::FromJson(GameDataFile::EncryptDecrypt(*bytes, key), error, &fellBack);
    if (!loaded) return KeepAside(path, error);
    for (const std::string& note : fellBack)
        Log::Warning("Save file " + path + ": " + note + "; that field keeps its default");
    gameData = std::move(*loaded);
    return GameDataFile::LoadResult::Loaded;
}
} // namespace

std::optional<int> GameDataFile::SaveKey()
{
    const Settings& settings = Settings::Get();
    const double key = settings.Number(kSaveKeySetting, kNoSaveKey);
    if (key >= 1 && key < kSaveKeyLimit && std::floor(key) == key) return static_cast<int>(key);
    Log::Error(std::string("No usable \"") + kSaveKeySetting + "\" in " + settings.Path() +
               " (it must be a whole number from 1 to 1023); the save file is neither read nor written");
    return std::nullopt;
}

GameDataFile::LoadResult GameDataFile::LoadSaveData(GameData& gameData, const std::string& fileName)
{
    const auto key = SaveKey();
    if (!key) return LoadResult::Failed;
    const std::string path = PathOf(fileName);
    std::error_code ec;
    LoadResult result = LoadResult::Failed;
    // A dangling link counts as a file: writing through it would replace the link.
    const auto status = std::filesystem::symlink_status(path, ec);
    if (ec && status.type() != std::filesystem::file_type::not_found) {
        Log::Error("Save file " + path + " cannot be looked at (" + ec.message() +
                   "); using default game data, and it is not saved over in this run");
        result = LoadResult::Held;
    } else if (std::filesystem::exists(status)) {
        result = ReadInto(gameData, path, *key);
    } else {
        Log::Info("GameData file does not exist! Creating default game data...");
        gameData = GameData{};
        gameData.Initialize();
        // Saving creates the file; reading it back proves it round-trips.
        if (SaveData(gameData, fileName))
            result = ReadInto(gameData, path, *key) == LoadResult::Loaded ? LoadResult::Created : LoadResult::Damaged;
        Log::Info("Done.");
    }
    Log::Info(gameData.ToString());
    return result;
}

bool GameDataFile::SaveData(const GameData& gameData, const std::string& fileName)
{
    Log::Info("Saving data to persistent store.");
    Log::Info(gameData.ToString());
    const auto key = SaveKey();
    if (!key) return false;
    if (!DataFolderLock::MaySave()) return false; // another game holds the folder; said once
    std::string error;
    if (AtomicFile::Write(PathOf(fileName), EncryptDecrypt(GameDataJson::ToJson(gameData), *key), error))
        return true;
    Log::Error("Could not save game data, the previous save file is unchanged: " + error);
    return false;
}

std::string GameDataFile::EncryptDecrypt(const std::string& szPlainText, int szEncryptionKey)
{
    std::u16string units = Utf16Text::FromUtf8(szPlainText);
    for (char16_t& unit : units) unit = static_cast<char16_t>((unit ^ szEncryptionKey) & kCodeUnitMask);
    return Utf16Text::ToUtf8(units);
}

bool GameDataFile::DecodeSaveFile(const std::string& path, std::string& jsonOut, std::string& error)
{
    const auto key = SaveKey();
    if (!key) {
        error = "no usable save key in " + Settings::Get().Path();
        return false;
    }
    const auto bytes = AtomicFile::Read(path, error, kMaxFileBytes);
    if (!bytes) return false;
    const std::string text = EncryptDecrypt(*bytes, *key);
    // Printing is recursive: a deep enough tree would overflow the stack.
    if (!GameDataJson::DepthWithin(text, GameDataJson::kMaxDepth)) {
        error = path + " nests deeper than " + std::to_string(GameDataJson::kMaxDepth) +
                " levels, so it is not a save file of this game and is not shown";
        return false;
    }
    const auto parsed = nlohmann::ordered_json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        error = path + " is not a save file of this game (it does not unscramble to JSON)";
        return false;
    }
    jsonOut = parsed.dump(kPrettyIndent);
    return true;
}

} // namespace QV
