/*
 * Queues continuations on the current engine's pump and runs them as one batch when its frame
 * begins.
 */
#include "platform/services/ServiceTasks.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"

ServiceTasks* ServiceTasks::Current()
{
    return Engine::HasCurrent() ? Engine::Current().GetSystem<ServiceTasks>() : nullptr;
}

void ServiceTasks::Add(std::function<void()> continuation)
{
    if (ServiceTasks* pump = Current()) pump->pending_.push_back(std::move(continuation));
    else continuation();
}

void ServiceTasks::BeginFrame() { RunAll(); }

void ServiceTasks::RunAll()
{
    // Continuations may start further tasks; those wait for the next frame.
    std::vector<std::function<void()>> due;
    // Swapping first leaves pending_ empty, so a continuation that calls Add fills the new list
    // and cannot invalidate the loop over due.
    due.swap(pending_);
    for (auto& run : due) run();
}

void ServiceTasks::ReportFailure(const char* what)
{
    Log::Error(std::string("A service task failed (") + what + "); its result is dropped");
}
