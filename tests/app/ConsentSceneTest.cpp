/*
 * Drives the consent scene frame by frame, from a stored or missing answer through to the main
 * menu. Each test sets up preferences and ad behaviour, loads the scene in a GameHost, and then
 * sends keys or counts frames until the scene name changes. Preferences carry the answer from one
 * host to the next, so anything a scene should find there has to be written before it loads.
 */
#include <gtest/gtest.h>

#include "app/GameHost.hpp"
#include "game/ConsentForm.hpp"
#include "game/GameState.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/services/HouseAdNetwork.hpp"
#include "platform/services/LinkOpener.hpp"
#include "platform/storage/Preferences.hpp"
#include "platform/storage/Settings.hpp"
#include "support/LogCapture.hpp"
#include "support/TempDataFolder.hpp"

namespace {
constexpr int kFramesPerSecond = 60;
constexpr int kTenWaits = 10 * kFramesPerSecond; // the consent screen's longest wait for a startup ad

// Presses and releases a key in two separate frames, so each tap moves the game on by two frames.
void Tap(GameHost& host, Key k)
{
    InputEvent down;
    down.key = k;
    host.input().Queue(down);
    host.RunFrame();
    // Copying the press keeps the same key; only the type differs.
    InputEvent up = down;
    up.type = InputEvent::Type::KeyUp;
    host.input().Queue(up);
    host.RunFrame();
}

// Frames run until the scene is `name`; -1 when it never comes within `limit`.
int FramesUntil(GameHost& host, const std::string& name, int limit)
{
    // Counting starts at 1, so the result is the number of frames run, including the one in which
    // the scene changed.
    for (int f = 1; f <= limit; ++f) {
        host.RunFrame();
        if (host.engine().sceneName() == name) return f;
    }
    return -1;
}

// The form is looked up on each call, so no pointer is kept across a scene change.
QV::ConsentForm* Form(GameHost& host) { return host.engine().FindObjectOfType<QV::ConsentForm>(); }
} // namespace

class ConsentSceneTest : public ::testing::Test {
protected:
    TempDataFolder folder;
    LogCapture log;
};

TEST_F(ConsentSceneTest, WithNothingLoadingTheMenuComesAfterTenOneSecondWaits)
{
    Preferences::Get().SetInt(QV::GameState::kConsentPreference, 1);
    Preferences::Get().Save();
    GameHost host({.ads = AdFill{AdFill::Mode::Never, 0}});
    ASSERT_TRUE(host.LoadScene("Consent"));
    EXPECT_FALSE(Form(host)->IsWaitingForAnswer()) << "an answered form stays away";
    // The limit is twice the expected 600 frames, so a menu that comes somewhat late is reported
    // with its real count and not as -1.
    const int frames = FramesUntil(host, "MainMenu", 2 * kTenWaits);
    EXPECT_NEAR(frames, kTenWaits, 2);
    EXPECT_EQ(log.CountExactly("Interstitial shown"), 0);
    EXPECT_EQ(log.CountExactly("Has consent True"), 1);
}

TEST_F(ConsentSceneTest, TheFirstStartAsksAndTheAnswerIsKeptForLaterStarts)
{
    struct Case {
        Key key; // Confirm presses the selected ACCEPT; Right then Confirm the DECLINE beside it
        int stored;
    };
    for (const Case& c : {Case{Key::Right, 0}, Case{Key::Confirm, 1}}) {
        // Each case gets its own data folder, so the second start does not find the answer given
        // in the first.
        TempDataFolder fresh;
        GameHost host({});
        ASSERT_TRUE(host.LoadScene("Consent"));
        ASSERT_TRUE(Form(host)->IsWaitingForAnswer());
        // 660 frames is longer than the longest ad wait of 600, so a timeout alone would have
        // moved the scene on by now.
        host.RunFrames(kTenWaits + kFramesPerSecond);
        EXPECT_EQ(host.engine().sceneName(), "Consent") << "nothing goes on before the answer";
        Tap(host, c.key);
        // After Right only the selection has moved; the answer still needs Confirm. In the other
        // case the first tap was already the answer.
        if (c.key != Key::Confirm) Tap(host, Key::Confirm);
        EXPECT_FALSE(Form(host)->IsWaitingForAnswer());
        ASSERT_TRUE(Form(host)->form);
        EXPECT_FALSE(Form(host)->form->activeSelf());
        // The default of -1 tells a missing answer apart from a stored 0, which means declined.
        EXPECT_EQ(Preferences::Get().GetInt(QV::GameState::kConsentPreference, -1), c.stored);
        EXPECT_GT(FramesUntil(host, "MainMenu", 2 * kTenWaits), 0);

        // A second host stands in for the next start and reads the preference the first one
        // stored.
        GameHost later({});
        ASSERT_TRUE(later.LoadScene("Consent"));
        EXPECT_FALSE(Form(later)->IsWaitingForAnswer());
    }
}

TEST_F(ConsentSceneTest, ThePrivacyPolicyLinkOpensTheSettingsAddress)
{
    LinkOpener::ClearOpened();
    GameHost host({});
    ASSERT_TRUE(host.LoadScene("Consent"));
    Form(host)->OnUIMessage("PrivacyPolicy", "");
    ASSERT_EQ(LinkOpener::Opened().size(), 1u);
    EXPECT_EQ(LinkOpener::Opened()[0], Settings::Get().String("privacyPolicyUrl", "?"));
    EXPECT_TRUE(Form(host)->IsWaitingForAnswer()) << "reading the policy is not an answer";
}

// The startup ad holds the game clock; the half second after it is game clock too.
TEST_F(ConsentSceneTest, AReadyStartupAdIsShownAndTheMenuFollowsHalfASecondAfterItCloses)
{
    Preferences::Get().SetInt(QV::GameState::kConsentPreference, 0);
    Preferences::Get().Save();
    GameHost host({.ads = AdFill{AdFill::Mode::Always, 0}});
    ASSERT_TRUE(host.LoadScene("Consent"));
    host.RunFrames(3);
    HouseAdNetwork* ads = HouseAdNetwork::Current();
    ASSERT_TRUE(ads && ads->IsShowingFullScreen());
    EXPECT_EQ(ads->shown()->placement, "STARTUP");
    host.RunFrames(4 * kFramesPerSecond);
    EXPECT_EQ(host.engine().sceneName(), "Consent") << "the ad waits for the player";
    EXPECT_EQ(Time::timeScale(), 0);
    Tap(host, Key::Back);
    // Counting starts after the tap's own two frames, so half a second, 30 frames, is checked with
    // a margin of 3.
    const int frames = FramesUntil(host, "MainMenu", kFramesPerSecond);
    EXPECT_NEAR(frames, kFramesPerSecond / 2, 3);
    EXPECT_EQ(log.CountExactly("Has consent False"), 1);
}
