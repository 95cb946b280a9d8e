#pragma once
#include <cstdint>

// The one global random source (xorshift128). Its whole state can be read
// and written back, so a shuffle can be replayed exactly.
class Random {
public:
    struct State {
        uint32_t s0, s1, s2, s3;
        bool operator==(const State&) const = default;
    };

    static void InitState(int seed);
    static State state();
    static void SetState(State s);

    // Uniform in [minInclusive, maxExclusive); min when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform in [min, max].
    static float Range(float min, float max);
    // Uniform in [0, 1].
    static float value();

private:
    static uint32_t Next();
};
