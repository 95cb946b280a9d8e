#pragma once
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/EngineSystem.hpp"

// Brings the results of the services' background tasks back to the main
// thread: a continuation registered with Then runs at the start of the next
// frame, after its task has finished (the frame waits for it). So a task
// always completes exactly one frame after it started, and replays repeat.
class ServiceTasks final : public EngineSystem {
public:
    // The current engine's task pump; null when it has none.
    static ServiceTasks* Current();

    // Runs `then(result)` on the main thread once `task` is done. Without a
    // pump (a bare engine in a test) it waits and runs at once.
    template <class T>
    static void Then(std::future<T> task, std::function<void(T)> then)
    {
        auto shared = std::make_shared<std::future<T>>(std::move(task));
        Add([shared, then = std::move(then)] {
            // A task's error must never reach the frame loop: it is reported and the continuation skipped.
            std::optional<T> result;
            try {
                result.emplace(shared->get());
            } catch (const std::exception& e) {
                ReportFailure(e.what());
                return;
            }
            then(std::move(*result));
        });
    }

    void BeginFrame() override;
    // Runs every waiting continuation now (tests, shutdown).
    void RunAll();
    size_t Pending() const { return pending_.size(); }

private:
    static void Add(std::function<void()> continuation);
    static void ReportFailure(const char* what);
    std::vector<std::function<void()>> pending_;
};
