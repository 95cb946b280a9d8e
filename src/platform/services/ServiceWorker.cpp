/*
 * Runs posted jobs one at a time on a single thread; mutex_ guards the queue and both flags, wake_
 * signals work or stopping, and idle_ signals a drained queue.
 */
#include "platform/services/ServiceWorker.hpp"

// thread_ is declared last, so everything Run uses is already constructed when it starts.
ServiceWorker::ServiceWorker() : thread_([this] { Run(); }) {}

ServiceWorker::~ServiceWorker()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void ServiceWorker::Post(std::function<void()> job)
{
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

bool ServiceWorker::OnWorkerThread() const { return std::this_thread::get_id() == thread_.get_id(); }

void ServiceWorker::Flush()
{
    if (OnWorkerThread()) return; // a job waiting for itself would never return
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void ServiceWorker::Run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return; // stopping, with nothing left to deliver
        auto job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        // Unlocked during the job, so a job can Post without deadlock; busy_ keeps Flush waiting
        // for it.
        lock.unlock();
        job();
        lock.lock();
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
}
