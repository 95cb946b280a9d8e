#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "game/GameData.hpp"

namespace QV {

// The save file "gameData.bin" in the data folder: the record's JSON text,
// scrambled code unit by code unit with the save key, stored as UTF-8.
class GameDataFile {
public:
    static constexpr const char* kFileName = "gameData.bin";
    // A damaged save file is moved to its name plus this (then ".2", ".3", ...
    // so no earlier copy is replaced) before it can be overwritten.
    static constexpr const char* kDamagedSuffix = ".corrupt";
    // Longest file taken as a save; a record with its three slots is about 250 bytes.
    static constexpr size_t kMaxFileBytes = 64 * 1024; // bytes

    enum class LoadResult {
        Loaded,      // the file was read into the record (bad fields fall back one by one)
        Created,     // there was no file; the record has the defaults, now saved
        Damaged,     // read and not a save, or not a small regular file; kept aside, the record left as it was
        Held,        // could not be read (or a damaged one not kept aside): it stays, and must
                     // not be saved over in this run; the record is left as it was
        Failed,      // no usable save key, or the new file could not be written
    };

    // Fills `gameData` from the file, creating it with the defaults when it is
    // missing. A damaged file leaves `gameData` as it was and is kept aside.
    static LoadResult LoadSaveData(GameData& gameData, const std::string& fileName = kFileName);

    // Replaces the file with `gameData`, atomically: on failure the old file stays.
    static bool SaveData(const GameData& gameData, const std::string& fileName = kFileName);

    // XORs each UTF-16 code unit of `szPlainText` with `szEncryptionKey`; its
    // own inverse. Texts are UTF-8 on both sides.
    static std::string EncryptDecrypt(const std::string& szPlainText, int szEncryptionKey);

    // The JSON inside a save file, pretty-printed (the --decode-save option).
    static bool DecodeSaveFile(const std::string& path, std::string& jsonOut, std::string& error);

    // The save key from the settings, when it is usable.
    static std::optional<int> SaveKey();
};

} // namespace QV
