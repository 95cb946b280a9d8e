/*
 * One xorshift128 generator over a global state. Draws go through Next, so the same state and the
 * same sequence of calls give the same values. The state has no lock, so draws belong on one
 * thread at a time.
 */
#include "platform/core/Random.hpp"

namespace {
Random::State gState{0x12345678u, 0x9abcdef0u, 0x0fedcba9u, 0x87654321u};
}

void Random::InitState(int seed)
{
    // Knuth's multiplier spreads a small seed over the four words.
    constexpr uint32_t kMul = 1812433253u;
    uint32_t s = static_cast<uint32_t>(seed);
    gState.s0 = s;
    gState.s1 = gState.s0 * kMul + 1;
    gState.s2 = gState.s1 * kMul + 1;
    gState.s3 = gState.s2 * kMul + 1;
    // An all-zero state would stay zero and yield 0 forever.
    if ((gState.s0 | gState.s1 | gState.s2 | gState.s3) == 0) gState.s3 = 1;
}

Random::State Random::state() { return gState; }
void Random::SetState(State s) { gState = s; }

uint32_t Random::Next()
{
    // The words move down one place and the new one enters at s3, which is also the result.
    uint32_t t = gState.s0 ^ (gState.s0 << 11);
    gState.s0 = gState.s1;
    gState.s1 = gState.s2;
    gState.s2 = gState.s3;
    gState.s3 = gState.s3 ^ (gState.s3 >> 19) ^ (t ^ (t >> 8));
    return gState.s3;
}

int Random::Range(int minInclusive, int maxExclusive)
{
    // An empty range returns without advancing the state.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Range(3, 8) has a span of 5, so the offset is 0 to 4 and the result 3 to 7.
    uint32_t span = static_cast<uint32_t>(maxExclusive - minInclusive);
    return minInclusive + static_cast<int>(Next() % span);
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

// 23 bits fit a float exactly, and dividing by their maximum makes both 0 and 1 reachable.
float Random::value() { return static_cast<float>(Next() & 0x7FFFFF) / static_cast<float>(0x7FFFFF); }
