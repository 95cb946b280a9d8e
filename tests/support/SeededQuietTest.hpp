#pragma once
#include <gtest/gtest.h>

#include "game/GameState.hpp"
#include "platform/core/Log.hpp"

// A scenario test's fixture: the game's random source pinned to one seed, so
// a replay is the same every run, and the log kept off the terminal.
template <int Seed>
class SeededQuietTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QV::GameState::SetSeedOverride(Seed);
        Log::SetEcho(false);
    }
    void TearDown() override
    {
        Log::SetEcho(true);
        QV::GameState::ClearSeedOverride();
    }
};
