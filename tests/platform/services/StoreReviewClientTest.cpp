/*
 * Checks the record that StoreReviewClient keeps on disk when a review prompt is launched. Each
 * row plants a record with a different prompt count, launches, waits for the result and reads the
 * file back to see the new count, the updated package and an unrelated field that must survive. A
 * launch without review information must be refused.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/JsonFieldReader.hpp"
#include "platform/services/StoreReviewClient.hpp"
#include "platform/storage/AtomicFile.hpp"
#include "support/LogCapture.hpp"
#include "support/TempDataFolder.hpp"

using Code = StoreReviewClient::ReviewErrorCode;

// The record of prompts is counted up whatever its count holds: a count of
// another type or out of range starts again, the launch never throws.
TEST(StoreReviewClientTest, ABadPromptCountStartsAgainAndTheLaunchNeverThrows)
{
    struct Case {
        const char* prompts;
        long long after;
    };
    // A good count goes up by one and stops at 1000000: 4 becomes 5, 999999 becomes 1000000, and
    // 1000000 stays. 2147483647 is above that cap and starts again at 1.
    const Case cases[] = {
        {"\"three\"", 1}, {"[]", 1},         {"{}", 1},         {"null", 1},          {"true", 1},
        {"1e300", 1},     {"-1e300", 1},     {"-1", 1},         {"2147483647", 1},    {"1.5", 1},
        {"4", 5},         {"999999", 1000000}, {"1000000", 1000000},
    };
    TempDataFolder folder;
    const std::string path = folder.File(StoreReviewClient::kRecordFileName);
    StoreReviewClient client;
    for (const Case& c : cases) {
        std::ofstream(path) << R"({"package": "old", "prompts": )" << c.prompts << R"(, "note": "kept"})";
        LogCapture log;
        // Starts as a failure, so NoError below can only come from the launch.
        Code code = Code::InvalidRequest;
        ASSERT_NO_THROW(code = client.LaunchReviewFlow(StoreReviewClient::ReviewInfo{"com.snarewood.game", 1}).get())
            << c.prompts;
        EXPECT_EQ(code, Code::NoError) << c.prompts;
        std::string error;
        const auto record = JsonFieldReader::ParseObject(AtomicFile::Read(path).value_or(""), error);
        ASSERT_TRUE(record) << c.prompts << ": " << error;
        EXPECT_EQ((*record)["prompts"], c.after) << c.prompts;
        EXPECT_EQ((*record)["package"], "com.snarewood.game");
        EXPECT_EQ((*record)["note"], "kept") << "the rest of the record stays";
        // No row starts from a valid 0, so a count of 1 afterwards marks a restart, which must be
        // logged once.
        EXPECT_EQ(log.Count(Log::Level::Warning, "'prompts'"), c.after == 1 ? 1 : 0) << c.prompts << ": the field is named";
    }
}

TEST(StoreReviewClientTest, ALaunchWithoutReviewInformationIsRefused)
{
    TempDataFolder folder;
    StoreReviewClient client;
    EXPECT_EQ(client.LaunchReviewFlow(std::nullopt).get(), Code::InvalidRequest);
}
