#include <gtest/gtest.h>

#include "game/GameDataJson.hpp"

using QV::GameData;
using QV::GameDataJson;
using QV::SaveSlot;

namespace {
constexpr const char* kNewRecordJson =
    R"({"saveSlots":[{"inUse":false,"level":0,"lives":0},{"inUse":false,"level":0,"lives":0},)"
    R"({"inUse":false,"level":0,"lives":0}],"SFX":true,"appRated":false,"restarts":20,"coins":0,"bestScore":0})";

GameData NewRecord()
{
    GameData data;
    data.Initialize();
    return data;
}
} // namespace

TEST(GameDataJsonTest, NewRecordIsExactCompactTextInFieldOrder)
{
    EXPECT_EQ(GameDataJson::ToJson(NewRecord()), kNewRecordJson);
}

TEST(GameDataJsonTest, RoundTripKeepsEveryFieldIncludingExtremes)
{
    GameData data = NewRecord();
    data.saveSlots[0] = SaveSlot{true, 10, -2147483647 - 1};
    data.saveSlots[2] = SaveSlot{true, 2, 2147483647};
    data.SFX = false;
    data.appRated = true;
    data.restarts = 2147483647;
    data.coins = 1234;
    data.bestScore = 30;
    std::string error;
    const auto back = GameDataJson::FromJson(GameDataJson::ToJson(data), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, data);
}

TEST(GameDataJsonTest, UnknownKeysIgnoredMissingOnesCompleted)
{
    std::string error;
    const auto data = GameDataJson::FromJson(
        R"({"future":{"x":1},"saveSlots":[{"inUse":true,"level":2,"lives":4,"hat":"red"}],"coins":9})", error);
    ASSERT_TRUE(data) << error;
    GameData expected = NewRecord();
    expected.saveSlots[0] = SaveSlot{true, 2, 4};
    expected.coins = 9;
    EXPECT_EQ(*data, expected);
}

struct DamagedText {
    const char* name;
    const char* text;
    const char* named; // part of the error text
};
void PrintTo(const DamagedText& c, std::ostream* os) { *os << c.name; }


class GameDataJsonDamagedTest : public ::testing::TestWithParam<DamagedText> {};

TEST_P(GameDataJsonDamagedTest, IsRejectedWithAReason)
{
    std::string error;
    EXPECT_FALSE(GameDataJson::FromJson(GetParam().text, error));
    EXPECT_NE(error.find(GetParam().named), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, GameDataJsonDamagedTest,
    ::testing::Values(DamagedText{"Empty", "", "JSON"},
                      DamagedText{"Truncated", R"({"saveSlots":[{"inUse":false,"lev)", "JSON"},
                      DamagedText{"NotJson", "hello", "JSON"},
                      DamagedText{"NotAnObject", "[1,2]", "object"},
                      DamagedText{"StringForNumber", R"({"coins":"12"})", "coins"},
                      DamagedText{"FractionForNumber", R"({"restarts":2.5})", "restarts"},
                      DamagedText{"TooLargeForInt32", R"({"bestScore":2147483648})", "bestScore"},
                      DamagedText{"TooSmallForInt32", R"({"bestScore":-2147483649})", "bestScore"},
                      DamagedText{"NumberForBool", R"({"SFX":1})", "SFX"},
                      DamagedText{"NullForBool", R"({"appRated":null})", "appRated"},
                      DamagedText{"SlotsNotAList", R"({"saveSlots":{"inUse":true}})", "saveSlots"},
                      DamagedText{"SlotNotAnObject", R"({"saveSlots":[{},7]})", "slot 2"},
                      DamagedText{"SlotFieldWrongType", R"({"saveSlots":[{"lives":"5"}]})", "lives"}),
    [](const auto& info) { return std::string(info.param.name); });
