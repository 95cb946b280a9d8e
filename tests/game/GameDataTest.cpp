/*
 * Checks the save record and its slots in memory, without any file: which fields Initialize
 * resets, the exact text forms, and how levels and restarts are worded at their limits.
 */
#include <gtest/gtest.h>

#include "game/GameData.hpp"

using QV::GameData;
using QV::SaveSlot;

TEST(GameDataTest, ConstructionAndInitializeDefaults)
{
    GameData data;
    EXPECT_TRUE(data.saveSlots.empty());
    EXPECT_FALSE(data.SFX);
    EXPECT_EQ(data.restarts, 20);

    data.appRated = true;
    data.bestScore = 17;
    data.coins = 40;
    data.restarts = 3;
    data.saveSlots.push_back(SaveSlot{true, 4, 2});
    // Resets slots, sound, restarts and coins but keeps the rating and the best score. The slot
    // pushed above is replaced, not added to: three empty slots remain, not four.
    data.Initialize();
    EXPECT_EQ(data.saveSlots, std::vector<SaveSlot>(3, SaveSlot{}));
    EXPECT_TRUE(data.SFX);
    EXPECT_EQ(data.restarts, 20);
    EXPECT_EQ(data.coins, 0);
    EXPECT_TRUE(data.appRated);
    EXPECT_EQ(data.bestScore, 17);
}

TEST(GameDataTest, TextFormOfNewAndChangedRecords)
{
    GameData data;
    data.Initialize();
    EXPECT_EQ(data.ToString(), "1: Slot: In use: NoLevel: 0 Lives: 0\n"
                               "2: Slot: In use: NoLevel: 0 Lives: 0\n"
                               "3: Slot: In use: NoLevel: 0 Lives: 0\n"
                               "rated: Not Rated\nSFX:ON\nRestarts:20\nBest:0");
    data.saveSlots[1].Use();
    data.saveSlots[2] = SaveSlot{true, 3, -2};
    data.appRated = true;
    data.SFX = false;
    // The text form prints this value as digits, 2147483647, while RestartsText shows it as
    // infinity.
    data.restarts = GameData::kUnlimitedRestarts;
    data.bestScore = 29;
    EXPECT_EQ(data.ToString(), "1: Slot: In use: NoLevel: 0 Lives: 0\n"
                               "2: Slot: In use: YesLevel: 0 Lives: 5\n"
                               "3: Slot: In use: YesLevel: 3 Lives: -2\n"
                               "rated: Rated\nSFX:OFF\nRestarts:2147483647\nBest:29");
}

TEST(GameDataTest, RestartsShownAsDigitsOrInfinity)
{
    // Only the exact int32 maximum means unlimited; one less is printed as a number, and so is -1.
    const std::pair<int32_t, const char*> cases[] = {
        {2147483647, "∞"}, {2147483646, "2147483646"}, {0, "0"}, {20, "20"}, {-1, "-1"}};
    for (const auto& [restarts, shown] : cases) {
        GameData data;
        data.restarts = restarts;
        EXPECT_EQ(data.RestartsText(), shown) << restarts;
    }
}

TEST(SaveSlotTest, LevelDescriptionsUseTheLevelSelectsNames)
{
    // Five levels: level 1 is index 0; 5 means all five are done.
    const std::pair<int32_t, const char*> cases[] = {
        {0, "LEVEL 1"}, {1, "LEVEL 2"}, {4, "LEVEL 5"}, {5, "COMPLETE"}, {10, "COMPLETE"}, {-1, ""}};
    // With five levels, 0 to 4 give "LEVEL 1" to "LEVEL 5", 5 and above are complete, and a
    // negative level gives no text.
    for (const auto& [level, text] : cases) {
        SaveSlot slot;
        slot.level = level;
        EXPECT_EQ(slot.LevelDescription(5), text) << level;
    }
}

TEST(SaveSlotTest, UseStartsTheSlotAfresh)
{
    // Starts with leftover values so that Use() has to overwrite all three fields.
    SaveSlot slot{false, 7, -3};
    slot.Use();
    EXPECT_EQ(slot, (SaveSlot{true, 0, QV::kStartLivesCount}));
}
