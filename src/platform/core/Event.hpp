#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Object.hpp"

// A list of callbacks raised in the order they were added. A callback added
// with an owner drops out when that owner is destroyed.
template <class... Args>
class Event {
public:
    using Handle = int;

    Handle Add(std::function<void(Args...)> fn, const Object* owner = nullptr)
    {
        Entry e{++lastHandle_, std::move(fn), {}, owner != nullptr};
        if (owner) e.owner = owner->GetLifeline();
        entries_.push_back(std::move(e));
        return lastHandle_;
    }
    void Remove(Handle h)
    {
        for (auto& e : entries_)
            if (e.handle == h) e.fn = nullptr;
    }
    // Inside a raise the entries stay in place (the walk still reads them)
    // and only stop being live.
    void Clear()
    {
        if (raising_ > 0) {
            for (auto& e : entries_) e.fn = nullptr;
            return;
        }
        entries_.clear();
    }
    bool HasSubscribers() const
    {
        for (auto& e : entries_)
            if (Live(e)) return true;
        return false;
    }
    // Callbacks added while raising wait for the next raise. A callback may
    // raise the same event again; dead entries are pruned only when the
    // outermost raise ends, so no walk loses its place.
    void Raise(Args... args)
    {
        struct Depth {
            Event& ev;
            explicit Depth(Event& e) : ev(e) { ++ev.raising_; }
            ~Depth()
            {
                if (--ev.raising_ == 0) ev.Prune();
            }
        } depth(*this);
        size_t n = entries_.size();
        for (size_t i = 0; i < n && i < entries_.size(); ++i) {
            if (!Live(entries_[i])) continue;
            auto fn = entries_[i].fn; // a callback may remove itself
            fn(args...);
        }
    }

private:
    struct Entry {
        Handle handle;
        std::function<void(Args...)> fn;
        std::weak_ptr<Lifeline> owner;
        bool owned;
    };
    static bool Live(const Entry& e)
    {
        if (!e.fn) return false;
        if (!e.owned) return true;
        auto l = e.owner.lock();
        return l && l->alive;
    }
    void Prune()
    {
        std::erase_if(entries_, [](const Entry& e) { return !Live(e); });
    }
    std::vector<Entry> entries_;
    Handle lastHandle_ = 0;
    int raising_ = 0; // raises under way, nested ones included
};
