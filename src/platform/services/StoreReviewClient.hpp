#pragma once
#include <future>
#include <optional>
#include <string>

// The store's in-app review, kept locally: a request hands out review
// information when the store package id is set; a launch with it records the
// prompt in "store_review.json" in the data folder, where the store would show
// its dialog. Both run in the background; the game waits for them in sequences.
class StoreReviewClient {
public:
    enum class ReviewErrorCode { NoError = 0, InvalidRequest = 1, PlayStoreNotFound = 2 };
    struct ReviewInfo {
        std::string packageId;
        long long requestNumber = 0;
    };
    struct RequestResult {
        ReviewErrorCode error = ReviewErrorCode::NoError;
        std::optional<ReviewInfo> info;
    };

    static constexpr const char* kRecordFileName = "store_review.json";
    static constexpr const char* kPackageSetting = "storePackageId";
    static constexpr long long kMaxPrompts = 1000000;  // prompts counted; the count stops there
    static constexpr size_t kMaxFileBytes = 64 * 1024; // bytes; the record is a few dozen

    // Counts one prompt in the record at `path`: a bad count starts again at
    // 0, a damaged record is kept aside, one that cannot be read is left alone
    // (InvalidRequest then).
    static ReviewErrorCode RecordPrompt(const std::string& path, const std::string& packageId);

    static std::string ErrorName(ReviewErrorCode e);

    std::future<RequestResult> RequestReviewFlow();
    std::future<ReviewErrorCode> LaunchReviewFlow(const std::optional<ReviewInfo>& info);

private:
    long long requests_ = 0;
};
