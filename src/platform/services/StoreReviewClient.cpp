/*
 * Answers review requests from a local setting and counts prompts in a small JSON record. A
 * request yields the ReviewInfo that a later launch needs, and the launch passes its package id to
 * RecordPrompt. Both flows gather what they need on the calling thread and hand copies to a
 * background task, which answers through a future.
 */
#include "platform/services/StoreReviewClient.hpp"

#include <algorithm>

#include "platform/core/JsonFieldReader.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Threads.hpp"
#include "platform/storage/AtomicFile.hpp"
#include "platform/storage/DataFile.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/DataFolderLock.hpp"
#include "platform/storage/Settings.hpp"

std::string StoreReviewClient::ErrorName(ReviewErrorCode e)
{
    switch (e) {
    case ReviewErrorCode::NoError: return "NoError";
    case ReviewErrorCode::InvalidRequest: return "InvalidRequest";
    default: return "PlayStoreNotFound";
    }
}

std::future<StoreReviewClient::RequestResult> StoreReviewClient::RequestReviewFlow()
{
    const std::string package = Settings::Get().String(kPackageSetting, "");
    // Counted before the task starts; the task holds copies and never touches this object.
    const long long number = ++requests_;
    return Threads::Async([package, number] {
        if (package.empty()) return RequestResult{ReviewErrorCode::PlayStoreNotFound, std::nullopt};
        return RequestResult{ReviewErrorCode::NoError, ReviewInfo{package, number}};
    });
}

StoreReviewClient::ReviewErrorCode StoreReviewClient::RecordPrompt(const std::string& path, const std::string& packageId)
{
    DataFile::Loaded file = DataFile::Load(path, "the store-review record", kMaxFileBytes);
    // A held file or a folder locked by another game ends here, before anything is written.
    if (!file.MaySave() || !DataFolderLock::MaySave()) return ReviewErrorCode::InvalidRequest;
    JsonFieldReader::Json record = file.doc ? std::move(*file.doc) : JsonFieldReader::Json::object();
    long long prompts = 0;
    JsonFieldReader(record, path).Read("prompts", prompts, 0, kMaxPrompts);
    record["package"] = packageId;
    // The cap holds the count in the range Read accepts: 999999 becomes 1000000, and 1000000 stays
    // there. Other fields of a loaded record are kept.
    record["prompts"] = std::min(prompts + 1, kMaxPrompts);
    std::string error;
    if (AtomicFile::Write(path, record.dump(2), error)) return ReviewErrorCode::NoError;
    Log::Warning("Store review: cannot record the prompt (" + error + ")");
    return ReviewErrorCode::InvalidRequest;
}

std::future<StoreReviewClient::ReviewErrorCode> StoreReviewClient::LaunchReviewFlow(const std::optional<ReviewInfo>& info)
{
    // Resolved before the task starts, because the folder override is a plain static string
    // without a lock.
    const std::string path = DataFolder::PersistentDataPath() + "/" + kRecordFileName;
    return Threads::Async([info, path] {
        // Review information is good for one launch; without it the store refuses.
        if (!info) return ReviewErrorCode::InvalidRequest;
        // Nothing thrown here may reach the frame that waits for the answer.
        try {
            return RecordPrompt(path, info->packageId);
        } catch (const std::exception& e) {
            Log::Error(std::string("Store review: the prompt failed (") + e.what() + ")");
            return ReviewErrorCode::InvalidRequest;
        }
    });
}
