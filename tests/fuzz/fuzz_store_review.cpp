// A store-review record of any bytes: counting a prompt never throws, and a
// counted prompt leaves a record whose count is in range.
#include "FuzzSupport.hpp"
#include "platform/core/JsonFieldReader.hpp"
#include "platform/services/StoreReviewClient.hpp"
#include "platform/storage/AtomicFile.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ClearData();
    const std::string path = fuzz::WriteData(StoreReviewClient::kRecordFileName, data, size);
    if (StoreReviewClient::RecordPrompt(path, "com.snarewood.game") != StoreReviewClient::ReviewErrorCode::NoError)
        return 0;
    std::string error;
    const auto record = JsonFieldReader::ParseObject(AtomicFile::Read(path).value_or(""), error);
    if (!record) __builtin_trap();
    const auto prompts = JsonFieldReader::WholeNumber((*record)["prompts"], 1, StoreReviewClient::kMaxPrompts);
    if (!prompts) __builtin_trap();
    return 0;
}
