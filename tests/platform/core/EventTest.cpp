#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Event.hpp"

namespace {

// A callback that raises its own event again and removes a subscriber on the
// way: every live subscriber still runs in each walk, and no walk runs past
// the list.
TEST(EventReentryTest, ARaiseFromInsideACallbackSkipsNoSubscriber)
{
    Event<> ev;
    std::vector<char> calls;
    Event<>::Handle self = 0;
    self = ev.Add([&] {
        calls.push_back('a');
        ev.Remove(self); // gone before the inner raise, which prunes nothing yet
        ev.Raise();
    });
    ev.Add([&] { calls.push_back('b'); });
    ev.Add([&] { calls.push_back('c'); });
    ev.Raise();
    EXPECT_EQ(calls, (std::vector<char>{'a', 'b', 'c', 'b', 'c'}));

    calls.clear();
    ev.Raise();
    EXPECT_EQ(calls, (std::vector<char>{'b', 'c'})) << "the removed callback was pruned after the outer raise";
}

TEST(EventReentryTest, ClearingFromInsideACallbackStopsTheWalkSafely)
{
    Event<> ev;
    std::vector<char> calls;
    ev.Add([&] {
        calls.push_back('a');
        ev.Clear();
    });
    ev.Add([&] { calls.push_back('b'); });
    ev.Raise();
    EXPECT_EQ(calls, std::vector<char>{'a'});
    EXPECT_FALSE(ev.HasSubscribers());
    ev.Add([&] { calls.push_back('c'); });
    ev.Raise();
    EXPECT_EQ(calls, (std::vector<char>{'a', 'c'}));
}

} // namespace
