/*
 * Pins the JSON text form of a GameData record and how reading it back copes with imperfect input.
 * ToJson output is compared byte for byte, then FromJson is fed its own output, partial records,
 * unusable text and records with one bad field. Two failure levels are kept apart: text that can't
 * be read as a record gives no result and fills the error string, while a bad value under a known
 * key still gives a record and adds a note to an optional list. Expected records start from
 * NewRecord() and change only the fields the text sets.
 */
#include <gtest/gtest.h>

#include "game/GameDataJson.hpp"

#include <string>
#include <vector>

using QV::GameData;
using QV::GameDataJson;
using QV::SaveSlot;

namespace {
// The adjacent raw literals join into one string without whitespace, so a change in spacing or
// field order fails the comparison as surely as a changed value.
constexpr const char* kNewRecordJson =
    R"({"saveSlots":[{"inUse":false,"level":0,"lives":0},{"inUse":false,"level":0,"lives":0},)"
    R"({"inUse":false,"level":0,"lives":0}],"SFX":true,"appRated":false,"restarts":20,"coins":0,"bestScore":0})";

// Initialize() is what creates the three empty slots; a merely constructed record has none, and
// saveSlots[0] in the tests would be out of bounds.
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
    // The minimum is written as a subtraction because 2147483648 alone does not fit in a 32-bit
    // int. Slot 1 stays untouched between two changed slots, so swapped or shifted entries would
    // show.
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
    // The text lists one slot, yet the result must again hold three: entries 1 and 2 come from the
    // defaults, and the unknown "hat" inside the slot is dropped like the unknown top-level key.
    expected.saveSlots[0] = SaveSlot{true, 2, 4};
    expected.coins = 9;
    EXPECT_EQ(*data, expected);
}

struct DamagedText {
    const char* name;
    const char* text;
    const char* named; // part of the error text
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the raw bytes of the struct.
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
                      DamagedText{"NestedTooDeep", "{\"coins\":1,\"x\":[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]}", "deeper"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A known key with a bad value falls back for that field alone: every case
// also holds good values, which must survive.
struct BadField {
    const char* name;
    const char* text;
    const char* named; // part of the fallback note
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*expect)(GameData& record); // the good values, applied to a new record
};
void PrintTo(const BadField& c, std::ostream* os) { *os << c.name; }

class GameDataJsonBadFieldTest : public ::testing::TestWithParam<BadField> {};

TEST_P(GameDataJsonBadFieldTest, FallsBackForThatFieldAloneAndSaysWhich)
{
    std::string error;
    std::vector<std::string> fellBack;
    const auto data = GameDataJson::FromJson(GetParam().text, error, &fellBack);
    ASSERT_TRUE(data) << error;
    GameData expected = NewRecord();
    GetParam().expect(expected);
    EXPECT_EQ(*data, expected);
    // Must be fatal: with an empty list, reading fellBack[0] below would be undefined.
    ASSERT_EQ(fellBack.size(), 1u);
    EXPECT_NE(fellBack[0].find(GetParam().named), std::string::npos) << fellBack[0];
}

// Numbers must be JSON integers within int32, so 7.0 is refused although it is whole, and
// -2147483649 misses the range by one. Counts refuse negatives, but lives accept them: in
// NegativeLevel the level falls back to 0 while -9 lives survive.
INSTANTIATE_TEST_SUITE_P(
    Fields, GameDataJsonBadFieldTest,
    ::testing::Values(
        BadField{"StringForNumber", R"({"coins":"12","restarts":7})", "\"coins\"",
                 [](GameData& d) { d.restarts = 7; }},
        BadField{"FractionForNumber", R"({"restarts":2.5,"coins":9})", "\"restarts\"",
                 [](GameData& d) { d.coins = 9; }},
        BadField{"WholeFractionForNumber", R"({"coins":7.0,"bestScore":4})", "\"coins\"",
                 [](GameData& d) { d.bestScore = 4; }},
        BadField{"TooLargeForInt32", R"({"bestScore":3000000000,"coins":9})", "\"bestScore\"",
                 [](GameData& d) { d.coins = 9; }},
        BadField{"TooLargeForInt64", R"({"bestScore":18446744073709551615,"coins":9})", "\"bestScore\"",
                 [](GameData& d) { d.coins = 9; }},
        BadField{"TooSmallForInt32", R"({"coins":9,"bestScore":-2147483649})", "\"bestScore\"",
                 [](GameData& d) { d.coins = 9; }},
        BadField{"NegativeCount", R"({"coins":-5,"restarts":3})", "\"coins\"", [](GameData& d) { d.restarts = 3; }},
        BadField{"NumberForBool", R"({"SFX":1,"appRated":true})", "\"SFX\"", [](GameData& d) { d.appRated = true; }},
        BadField{"NullForBool", R"({"appRated":null,"SFX":false})", "\"appRated\"",
                 [](GameData& d) { d.SFX = false; }},
        BadField{"SlotsNotAList", R"({"saveSlots":{"inUse":true},"coins":9})", "saveSlots",
                 [](GameData& d) { d.coins = 9; }},
        BadField{"SlotNotAnObject", R"({"saveSlots":[{"inUse":true},7,{"lives":2}]})", "slot 2",
                 [](GameData& d) {
                     // Notes count slots from 1, so "slot 2" is index 1. The bad entry keeps its
                     // place, and the lives after it still land in index 2.
                     d.saveSlots[0].inUse = true;
                     d.saveSlots[2].lives = 2;
                 }},
        BadField{"SlotFieldWrongType", R"({"saveSlots":[{"inUse":true,"level":2,"lives":"5"}]})", "slot 1: \"lives\"",
                 [](GameData& d) { d.saveSlots[0] = SaveSlot{true, 2, 0}; }},
        BadField{"NegativeLevel", R"({"saveSlots":[{},{"inUse":true,"level":-1,"lives":-9}]})", "slot 2: \"level\"",
                 [](GameData& d) { d.saveSlots[1] = SaveSlot{true, 0, -9}; }}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(GameDataJsonTest, DepthIsCountedOutsideStringsOnly)
{
    // Brace, bracket, brace makes depth 3, just within the limit; the next text opens a fourth
    // level.
    EXPECT_TRUE(GameDataJson::DepthWithin(R"({"a":[{}]})", 3));
    EXPECT_FALSE(GameDataJson::DepthWithin(R"({"a":[{"b":[]}]})", 3));
    // The escaped quote must not end the string, or the brackets after it would count as nesting.
    EXPECT_TRUE(GameDataJson::DepthWithin(R"({"a":"[[[[{{{{\"[[["})", 1));
    // A long run of closers opens nothing, so it stays within depth 1.
    EXPECT_TRUE(GameDataJson::DepthWithin(std::string(200000, ']'), 1));
}
