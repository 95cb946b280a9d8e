#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/AttemptTrajectory.hpp"

namespace QV {

// Every attempt of one visit to a level or the course, from its start until
// the player leaves it: kept in memory only, never in the save file. Bounded
// by count and bytes, the oldest dropped first; the death counts cover the
// whole visit, dropped attempts included.
class AttemptStore {
public:
    static constexpr size_t kMaxAttempts = 100;
    static constexpr size_t kMaxBytes = 8u * 1024u * 1024u; // bytes of trajectories kept

    // A new visit to `place` (a scene name): forgets the last one.
    void BeginVisit(const std::string& place);
    const std::string& place() const { return place_; }
    // A new attempt; one still running is closed as left.
    void BeginAttempt();
    // This frame of the running attempt; `sprite` is the name of the picture shown.
    void Record(Vector2 position, bool facingLeft, const std::string& sprite);
    // The running attempt touched the checkpoint in its last recorded frame.
    void NoteCheckpoint();
    // Closes the running attempt; nothing happens when none runs.
    void EndAttempt(AttemptEnd how, const std::string& cause, Vector2 at);
    // A better name for a death (the course's segment), given just before or
    // just after the hero's frame closed the attempt; ignored when the last
    // attempt did not die.
    void NameLastDeath(const std::string& cause);
    bool running() const { return !attempts_.empty() && attempts_.back().end == AttemptEnd::Running; }

    const std::deque<AttemptTrajectory>& attempts() const { return attempts_; }
    // Attempts of the visit, dropped ones included.
    int attemptCount() const { return attemptCount_; }
    // The sprite names the trajectories' looks index.
    const std::vector<std::string>& looks() const { return looks_; }
    size_t Bytes() const { return bytes_; }

    struct Deadliest {
        std::string cause;
        int deaths = 0;
    };
    // The cause with most deaths this visit (the first to get there on a tie); none without deaths.
    std::optional<Deadliest> DeadliestCause() const;

private:
    uint8_t LookIndex(const std::string& sprite);
    void DropOldest();

    std::string place_;
    std::deque<AttemptTrajectory> attempts_;
    std::vector<std::string> looks_;
    std::map<std::string, int> deaths_;
    std::vector<std::string> causeOrder_; // causes in the order of their first death
    std::string pendingCause_; // named for the running attempt before it closed
    int attemptCount_ = 0;
    size_t bytes_ = 0;         // of every kept trajectory but the running one
    static constexpr size_t kMaxLooks = 255; // one byte a look; more names share the last
};

} // namespace QV
