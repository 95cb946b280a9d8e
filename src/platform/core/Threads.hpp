#pragma once
#include <future>
#include <utility>

// Whether work may run on a thread of its own. The web build has one thread
// only: work meant for a background thread runs on the main loop instead,
// between frames, when its result is first wanted.
class Threads {
public:
    static bool Available();

    // std::async on a thread of its own where threads exist, else deferred
    // (run by the first get or wait, which the service pump does between frames).
    template <class F>
    static auto Async(F&& work)
    {
        return std::async(Available() ? std::launch::async : std::launch::deferred, std::forward<F>(work));
    }
};
