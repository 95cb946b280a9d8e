#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// A thread of its own that runs posted jobs in order: the ad network delivers
// its listener callbacks here, as a networked SDK would from its own thread.
// Where there are no threads (the web build) Flush runs the jobs on the
// caller's thread, in the same order and at the same point of the frame.
class ServiceWorker {
public:
    ServiceWorker();
    ~ServiceWorker();
    ServiceWorker(const ServiceWorker&) = delete;
    ServiceWorker& operator=(const ServiceWorker&) = delete;

    void Post(std::function<void()> job);
    // Returns once every job posted so far has run, so a frame always sees the
    // callbacks of its own events and replays repeat.
    void Flush();
    // True inside a job.
    bool OnWorkerThread() const;

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};
