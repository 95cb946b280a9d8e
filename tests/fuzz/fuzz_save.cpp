// A save file of any bytes: --decode-save prints it or says why not, and the
// record reader keeps what it can of any text without a report.
#include "FuzzSupport.hpp"
#include "game/GameDataFile.hpp"
#include "game/GameDataJson.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string path = fuzz::WriteInput("gameData.bin", data, size);
    std::string json, error;
    QV::GameDataFile::DecodeSaveFile(path, json, error);
    // The same bytes as the text inside a save, already unscrambled.
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> fellBack;
    if (auto record = QV::GameDataJson::FromJson(text, error, &fellBack)) {
        // What was read writes out and reads back.
        std::string again = QV::GameDataJson::ToJson(*record);
        if (!QV::GameDataJson::FromJson(again, error)) __builtin_trap();
    }
    return 0;
}
