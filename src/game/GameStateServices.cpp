/*
 * Starts analytics and runs the store's review dialog, both through requests answered later. The
 * review has two stages that share playReviewInfo: RequestReviewInfo, started from OnCreate, fills
 * it, and DoLaunchInAppReview passes it on and clears it. Each stage is a sequence that waits one
 * frame before it reads its answer.
 */
#include "game/GameState.hpp"

#include "platform/core/Log.hpp"
#include "platform/services/ServiceTasks.hpp"

// GameState's analytics start and the store's in-app review.
namespace QV {

void GameState::InitializeAnalytics()
{
    ServiceTasks::Then<AnalyticsSdk::DependencyStatus>(AnalyticsSdk::Shared().CheckAndFixDependenciesAsync(),
                                                       [](AnalyticsSdk::DependencyStatus status) {
        AnalyticsSdk& sdk = AnalyticsSdk::Shared();
        if (status != AnalyticsSdk::DependencyStatus::Available) {
            Log::Error("Could not resolve all analytics dependencies: " + AnalyticsSdk::StatusName(status));
            return;
        }
        // The lambda looks up `instance` when the answer arrives and does not capture this, since
        // the object that asked may be gone by then.
        if (instance) instance->app = sdk.DefaultInstance();
        sdk.SetAnalyticsCollectionEnabled(true);
    });
}

void GameState::StartReviewPreparation() { StartSequence("RequestReviewInfo", RequestReviewInfo()); }

Sequence GameState::RequestReviewInfo()
{
    Log::Info("Request review info");
    auto request = reviewManager.RequestReviewFlow();
    Log::Info("Received review info");
    // Every service task is answered by the next frame, so runs repeat.
    co_await NextFrame();
    StoreReviewClient::RequestResult result = request.get();
    // On an error playReviewInfo keeps its earlier state, which is empty after start-up.
    if (result.error == StoreReviewClient::ReviewErrorCode::NoError) playReviewInfo = result.info;
    else Log::Info("Requestflowoperation:" + StoreReviewClient::ErrorName(result.error));
}

void GameState::LaunchInAppReview() { StartSequence("DoLaunchInAppReview", DoLaunchInAppReview()); }

Sequence GameState::DoLaunchInAppReview()
{
    Log::Info("Launch in app review");
    auto launch = reviewManager.LaunchReviewFlow(playReviewInfo);
    co_await NextFrame();
    const StoreReviewClient::ReviewErrorCode error = launch.get();
    // Dropped after success and failure alike, so an info serves one launch.
    playReviewInfo.reset();
    if (error != StoreReviewClient::ReviewErrorCode::NoError)
        Log::Info("LaunchReviewFloaw:" + StoreReviewClient::ErrorName(error));
}

} // namespace QV
