#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Sequence.hpp"

class Behaviour;

// Owns the running sequences and delayed calls of all behaviours and resumes
// them when their waits are due.
class SequenceRunner {
public:
    int Start(Behaviour& owner, const std::string& name, Sequence routine);
    void Stop(const Behaviour& owner, const std::string& name);
    void Stop(int handle);
    void StopAll(const Behaviour& owner);
    bool IsRunning(const Behaviour& owner, const std::string& name) const;

    void Invoke(Behaviour& owner, const std::string& name, float delay, std::function<void()> fn);
    void CancelInvoke(const Behaviour& owner, const std::string* name);
    bool IsInvoking(const Behaviour& owner, const std::string& name) const;

    // Runs due delayed calls in order of their time, then resumes the
    // game-time, real-time and next-frame waits that are due.
    void RunFrame();
    void RunPhysicsStep();
    void Clear();

private:
    struct Entry {
        int handle;
        const Behaviour* owner;
        std::shared_ptr<struct Lifeline> life;
        std::string name;
        Sequence root;
        Sequence::WaitState wait;
        bool stopped = false;
    };
    struct Call {
        const Behaviour* owner;
        std::shared_ptr<struct Lifeline> life;
        std::string name;
        double due;
        long long order;
        std::function<void()> fn;
        bool done = false; // ran or cancelled
    };
    void RunDueCalls();
    void ResumeDueSequences();
    void Resume(Entry& e);
    bool Due(const Entry& e) const;
    bool OwnerRunnable(const Entry& e) const;
    void Compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<std::shared_ptr<Call>> calls_;
    int lastHandle_ = 0;
    long long callOrder_ = 0;
    int depth_ = 0; // resumptions in progress; compaction waits until 0
};
