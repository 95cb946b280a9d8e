/*
 * Keeps the attempts of one visit and counts their deaths by cause. BeginVisit() resets
 * everything, BeginAttempt() opens an attempt, Record() fills it and EndAttempt() closes it. The
 * newest attempt is the only one that can be running, and its size joins the byte total only when
 * it closes.
 */
#include "game/AttemptStore.hpp"

#include <algorithm>

namespace QV {

void AttemptStore::BeginVisit(const std::string& place)
{
    *this = AttemptStore{};
    place_ = place;
}

void AttemptStore::BeginAttempt()
{
    // Closed at its last known position, before the new attempt becomes the last one.
    if (running()) EndAttempt(AttemptEnd::Left, "", attempts_.back().endPosition);
    attempts_.emplace_back();
    pendingCause_.clear();
    ++attemptCount_;
    while (attempts_.size() > kMaxAttempts) DropOldest();
}

void AttemptStore::Record(Vector2 position, bool facingLeft, const std::string& sprite)
{
    if (!running()) return;
    AttemptTrajectory& t = attempts_.back();
    t.Append({position, facingLeft, LookIndex(sprite)});
    t.endPosition = position;
}

void AttemptStore::NoteCheckpoint()
{
    if (running()) attempts_.back().checkpointFrame = static_cast<int>(attempts_.back().FrameCount());
}

void AttemptStore::EndAttempt(AttemptEnd how, const std::string& cause, Vector2 at)
{
    if (!running()) return;
    AttemptTrajectory& t = attempts_.back();
    t.end = how;
    t.endPosition = at;
    if (how == AttemptEnd::Died) {
        // A name given in advance by NameLastDeath() wins over the caller's cause.
        t.cause = pendingCause_.empty() ? cause : pendingCause_;
        if (deaths_[t.cause]++ == 0) causeOrder_.push_back(t.cause);
    }
    bytes_ += t.Bytes();
    while (bytes_ > kMaxBytes && attempts_.size() > 1) DropOldest();
}

void AttemptStore::NameLastDeath(const std::string& cause)
{
    if (cause.empty()) return;
    // Named before the hero's own frame closed the attempt: kept for it.
    if (running()) {
        pendingCause_ = cause;
        return;
    }
    if (attempts_.empty() || attempts_.back().end != AttemptEnd::Died) return;
    AttemptTrajectory& t = attempts_.back();
    if (t.cause == cause) return;
    const std::string old = t.cause;
    // The death moves from the old name to the new one; a name left with none also loses its place
    // in the order.
    if (--deaths_[old] == 0) {
        deaths_.erase(old);
        std::erase(causeOrder_, old);
    }
    bytes_ -= t.cause.size();
    t.cause = cause;
    bytes_ += t.cause.size();
    if (deaths_[cause]++ == 0) causeOrder_.push_back(cause);
}

std::optional<AttemptStore::Deadliest> AttemptStore::DeadliestCause() const
{
    std::optional<Deadliest> best;
    for (const std::string& cause : causeOrder_) {
        const int n = deaths_.at(cause);
        // Strictly greater, so on a tie the earlier cause in the order stays.
        if (!best || n > best->deaths) best = Deadliest{cause, n};
    }
    return best;
}

uint8_t AttemptStore::LookIndex(const std::string& sprite)
{
    const auto it = std::find(looks_.begin(), looks_.end(), sprite);
    if (it != looks_.end()) return static_cast<uint8_t>(it - looks_.begin());
    // With 255 names stored, each further one gets index 254.
    if (looks_.size() >= kMaxLooks) return static_cast<uint8_t>(kMaxLooks - 1);
    looks_.push_back(sprite);
    return static_cast<uint8_t>(looks_.size() - 1);
}

void AttemptStore::DropOldest()
{
    // A running attempt was never added to the total, so subtracting it would make the count
    // wrong.
    if (attempts_.front().end != AttemptEnd::Running) bytes_ -= attempts_.front().Bytes();
    attempts_.pop_front();
}

} // namespace QV
