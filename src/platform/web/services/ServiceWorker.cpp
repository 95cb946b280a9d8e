#include "platform/services/ServiceWorker.hpp"

// One thread only: jobs wait in the queue until the next Flush runs them.
ServiceWorker::ServiceWorker() = default;

ServiceWorker::~ServiceWorker() { Flush(); }

void ServiceWorker::Post(std::function<void()> job) { jobs_.push_back(std::move(job)); }

bool ServiceWorker::OnWorkerThread() const { return busy_; }

void ServiceWorker::Flush()
{
    if (busy_) return; // a job that flushes: the jobs after it run when it returns
    busy_ = true;
    while (!jobs_.empty()) {
        auto job = std::move(jobs_.front());
        jobs_.pop_front();
        job();
    }
    busy_ = false;
}
