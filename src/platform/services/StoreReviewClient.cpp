#include "platform/services/StoreReviewClient.hpp"

#include <nlohmann/json.hpp>

#include "platform/core/Threads.hpp"
#include "platform/storage/AtomicFile.hpp"
#include "platform/storage/DataFolder.hpp"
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
    const long long number = ++requests_;
    return Threads::Async([package, number] {
        if (package.empty()) return RequestResult{ReviewErrorCode::PlayStoreNotFound, std::nullopt};
        return RequestResult{ReviewErrorCode::NoError, ReviewInfo{package, number}};
    });
}

std::future<StoreReviewClient::ReviewErrorCode> StoreReviewClient::LaunchReviewFlow(const std::optional<ReviewInfo>& info)
{
    const std::string path = DataFolder::PersistentDataPath() + "/" + kRecordFileName;
    return Threads::Async([info, path] {
        // Review information is good for one launch; without it the store refuses.
        if (!info) return ReviewErrorCode::InvalidRequest;
        nlohmann::json record = nlohmann::json::object();
        if (auto text = AtomicFile::Read(path)) {
            record = nlohmann::json::parse(*text, nullptr, false);
            if (!record.is_object()) record = nlohmann::json::object();
        }
        record["package"] = info->packageId;
        record["prompts"] = record.value("prompts", 0) + 1;
        AtomicFile::Write(path, record.dump(2), nullptr);
        return ReviewErrorCode::NoError;
    });
}
