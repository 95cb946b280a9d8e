/*
 * Takes the HUD through its pause, death and ending layers and its counters, using the taps and
 * keys of the HudTest fixture, and reads the results from the game state, the clock, the scene
 * name and the saved data. A button that loads a scene replaces the HUD, so a test that goes on
 * afterwards takes the new one from UIGameSceneController::instance and sets both hud and
 * hudObject. Delays are checked by running game time to just before and just after the moment they
 * end.
 */
#include "HudTestScene.hpp"

#include <algorithm>

#include "audio/BGMController.hpp"
#include "platform/ui/UIImage.hpp"
#include "platform/ui/UIText.hpp"

using QV::UIGameSceneController;

namespace {
// An empty reference counts as not shown, just like an inactive object.
bool Shown(const Ref<SceneObject>& o) { return o && o->activeInHierarchy(); }
} // namespace

// --- pause ---------------------------------------------------------------------

TEST_F(HudTest, PauseStopsTheGameClockAndTheMusicAndResumeRestoresBoth)
{
    // The controller is not handed to the HUD, so pausing has to find it by itself.
    auto& music = engine.CreateObject("Music").AddComponent<QV::BGMController>();
    Tap(Find("PauseButton"));
    EXPECT_TRUE(Shown(hud->pauseLayer));
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(music.gamePaused);
    // Frames still run behind the pause layer, but with a time scale of 0 they add nothing, so the
    // two times can be compared for exact equality.
    const double stopped = Time::time();
    RunFor(1);
    EXPECT_EQ(Time::time(), stopped) << "no game time passes behind the pause layer";

    Tap(Find("ResumeButton"));
    EXPECT_FALSE(Shown(hud->pauseLayer));
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(music.gamePaused);
    Frame();
    EXPECT_GT(Time::time(), stopped);
}

TEST_F(HudTest, PauseKeyPausesAndResumes)
{
    // TapKey sends a press and a release, each with its own frame; one such pair must switch the
    // pause once and not twice.
    TapKey(Key::Pause);
    EXPECT_TRUE(hud->IsPaused());
    EXPECT_EQ(Time::timeScale(), 0);
    TapKey(Key::Pause);
    EXPECT_FALSE(hud->IsPaused());
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(HudTest, LosingFocusOrTheGamepadInUsePausesAndKeepsThePause)
{
    struct Case {
        const char* what;
        InputEvent::Type event;
        InputDevice lastDevice;
        bool pauses;
    };
    const Case cases[] = {
        {"window focus lost", InputEvent::Type::FocusLost, InputDevice::Keyboard, true},
        {"gamepad in use unplugged", InputEvent::Type::GamepadRemoved, InputDevice::Gamepad, true},
        {"a gamepad not in use unplugged", InputEvent::Type::GamepadRemoved, InputDevice::Keyboard, false},
    };
    for (const Case& c : cases) {
        // This press makes c.lastDevice the device in use. That alone separates the last two
        // cases: the same GamepadRemoved event pauses after a gamepad press and does not after a
        // keyboard press.
        TapKey(Key::Shoot, c.lastDevice);
        Send(c.event);
        Frame();
        EXPECT_EQ(hud->IsPaused(), c.pauses) << c.what;
        // The case that does not pause has nothing to lose a second time and nothing to resume.
        if (!c.pauses) continue;
        Send(InputEvent::Type::FocusLost);
        Frame();
        EXPECT_TRUE(hud->IsPaused()) << c.what << ": a second loss does not resume";
        // The cases share one HUD, so the pause is ended here for the next one to start from a
        // running game.
        hud->ResumeBtnPressed();
    }
}

TEST_F(HudTest, KeysDoNotPauseBehindTheDeathOverlay)
{
    // Three frames follow this call, far fewer than the two seconds the overlay waits, so pausing
    // must be refused from the call on and not just once the layer shows.
    hud->ShowDeathLayer(2);
    TapKey(Key::Pause);
    Send(InputEvent::Type::FocusLost);
    Frame();
    EXPECT_FALSE(hud->IsPaused());
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(HudTest, PauseLayerButtonsStartTheClockAndLoadTheirScene)
{
    struct Case {
        const char* button;
        const char* scene;
    };
    for (const Case c : {Case{"MainMenuButton", "MainMenu"}, Case{"RestartButton", "GameScene"}}) {
        hud->PauseBtnPressed();
        // The death panel has a RestartButton too, so the search is limited to the pause layer.
        Tap(Find(c.button, "PauseLayer"));
        // The time scale is global and outlives the scene; left at 0, it would make the loaded
        // scene stand still.
        EXPECT_EQ(Time::timeScale(), 1) << c.button;
        EXPECT_EQ(engine.sceneName(), c.scene) << c.button;
        // Gives the loaded HUD its first frame. The old pointers belong to the scene that was
        // replaced, so both are set again before the next round uses them.
        Frame();
        hud = UIGameSceneController::instance;
        ASSERT_NE(hud, nullptr) << "the loaded scene's HUD took over";
        hudObject = &hud->gameObject();
    }
}

// --- death overlay -------------------------------------------------------------

TEST_F(HudTest, DeathOverlayHidesTheControlsAtOnceAndShowsTwoSecondsLater)
{
    for (bool checkpoint : {false, true}) {
        gs->checkpointReached = checkpoint;
        // Undoes the round before: the layers are hidden and the controls shown again, so the
        // checks below see the effect of this call and not of the last one.
        hud->deathLayer->SetActive(false);
        hud->checkpointRestartLayer->SetActive(false);
        for (auto* r : {&hud->pauseBtn, &hud->leftArrow, &hud->rightArrow, &hud->upArrow}) (*r)->SetActive(true);

        hud->ShowDeathLayer(2);
        for (auto* r : {&hud->pauseBtn, &hud->downArrow, &hud->leftArrow, &hud->rightArrow, &hud->upArrow,
                        &hud->shootArrow})
            EXPECT_FALSE(Shown(*r));
        // The checks fall at 1.9 s and 2.1 s, on both sides of the two seconds, with room for a
        // frame's rounding.
        RunFor(1.9f);
        EXPECT_FALSE(Shown(hud->deathLayer));
        RunFor(0.2f);
        EXPECT_TRUE(Shown(hud->deathLayer));
        EXPECT_EQ(Shown(hud->checkpointRestartLayer), checkpoint) << "the panel only after a checkpoint";
    }
    // The last round ran with a checkpoint reached, so the panel is up and can be declined.
    Tap(Find("DeclineButton"));
    EXPECT_FALSE(Shown(hud->checkpointRestartLayer));
    EXPECT_TRUE(Shown(hud->deathLayer)) << "declining leaves the death overlay";
}

TEST_F(HudTest, PayingForTheCheckpointRestartNeedsAHundredCoins)
{
    struct Case {
        int coins;
        bool restarts;
        int coinsAfter;
    };
    // 99 and 100 coins lie on either side of the price. The refusal has to come first: nothing is
    // saved by then and the HUD is still the one from SetUp, whereas the paid restart reloads the
    // course.
    for (const Case c : {Case{99, false, 99}, Case{100, true, 0}}) {
        gs->gameData.coins = c.coins;
        gs->checkpointReached = true;
        gs->checkpoint_score = 12;
        gs->current_score = 15;
        gs->restartFromCheckpoint = false;
        hud->ShowDeathLayer(2);
        RunFor(2.1f);
        ASSERT_TRUE(Shown(hud->checkpointRestartLayer));

        Tap(Find("PayButton"));
        EXPECT_EQ(gs->gameData.coins, c.coinsAfter) << c.coins << " coins";
        // A refused payment writes nothing, so reading the save back is expected to give the coins
        // of a fresh GameData.
        EXPECT_EQ(Saved().coins, c.restarts ? 0 : QV::GameData{}.coins) << "the payment is saved";
        EXPECT_EQ(gs->restartFromCheckpoint, c.restarts);
        EXPECT_EQ(gs->current_score, c.restarts ? 12 : 15) << "the restart starts with the checkpoint's score";
        EXPECT_EQ(engine.sceneName(), c.restarts ? "GameScene" : "") << "and reloads the course";
    }
}

TEST_F(HudTest, ACheckpointOfferThatCannotBePaidLooksDisabledSaysWhatIsMissingAndRefusesAloud)
{
    AddSoundPool();
    // 37 coins are 63 short of the price of 100, which is the number in the label and the amount
    // added at the end.
    gs->gameData.coins = 37;
    gs->gameData.restarts = 0;
    gs->checkpointReached = true;
    hud->ShowDeathLayer(2);
    RunFor(2.1f);
    EXPECT_EQ(hud->payLabel->text, "NEED 63 MORE COINS");
    EXPECT_EQ(hud->useRestartLabel->text, "NO RESTARTS LEFT");
    for (const char* offer : {"PayButton", "UseRestartButton"}) {
        SCOPED_TRACE(offer);
        EXPECT_EQ(Find(offer).GetComponent<UIImage>()->sprite.name, "ui_button_grey") << "drawn as disabled";
        Tap(Find(offer));
        EXPECT_EQ(SoundsPlaying("refuse"), 1) << "the press is answered";
        EXPECT_EQ(engine.sceneName(), "");
        // Without this wait the first offer's sound could still be playing and be counted with the
        // second's.
        RunFor(0.5f); // the refusal ends
    }
    EXPECT_EQ(gs->gameData.coins, 37);
    EXPECT_EQ(gs->gameData.restarts, 0);
    // No frame runs between this call and the checks, so the label and the button's sprite must
    // change within AddCoins itself.
    gs->AddCoins(63);
    EXPECT_EQ(hud->payLabel->text, "PAY 100 COINS") << "a coin that arrives shows at once";
    EXPECT_EQ(Find("PayButton").GetComponent<UIImage>()->sprite.name, "ui_button");
}

TEST_F(HudTest, ARestartFromTheCountPaysForTheCheckpointRestart)
{
    struct Case {
        int32_t restarts;
        int32_t after;
    };
    // A plain count goes from 3 to 2, while kUnlimitedRestarts is a marker and must come through
    // the payment unchanged, in memory and in the save.
    for (const Case c : {Case{3, 2}, Case{QV::GameData::kUnlimitedRestarts, QV::GameData::kUnlimitedRestarts}}) {
        SCOPED_TRACE(c.restarts);
        gs->gameData.restarts = c.restarts;
        gs->checkpointReached = true;
        gs->checkpoint_score = 7;
        gs->restartFromCheckpoint = false;
        hud->ShowDeathLayer(2);
        RunFor(2.1f);
        EXPECT_EQ(hud->useRestartLabel->text, "USE 1 RESTART");
        Tap(Find("UseRestartButton"));
        EXPECT_EQ(gs->gameData.restarts, c.after) << "infinity never runs out";
        EXPECT_EQ(Saved().restarts, c.after);
        EXPECT_TRUE(gs->restartFromCheckpoint);
        EXPECT_EQ(gs->current_score, 7);
        EXPECT_EQ(engine.sceneName(), "GameScene");
        // Only the HUD is looked up again; gs stays in use across the load.
        Frame(); // the reloaded course's HUD
        hud = QV::UIGameSceneController::instance;
        ASSERT_NE(hud, nullptr);
        hudObject = &hud->gameObject();
    }
}

TEST_F(HudTest, TheCheckpointPanelAndYouDiedStandSideBySideOnTheScreen)
{
    gs->checkpointReached = true;
    hud->ShowDeathLayer(2);
    RunFor(2.1f);
    const ScreenRect died = UIRect::AreaOf(Find("DeathPanel"));
    const ScreenRect offer = UIRect::AreaOf(Find("CheckpointPanel"));
    // Both panels must lie wholly within the 480 by 270 screen.
    for (const ScreenRect& r : {died, offer}) {
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.xMax(), 480);
        EXPECT_LE(r.yMax(), 270);
    }
    // Equal edges are allowed: the panels may touch but not overlap.
    EXPECT_LE(died.xMax(), offer.x) << "neither covers the other";
    Tap(Find("DeclineButton"));
    // Half of the 480 pixel width is 240; one pixel either way allows for rounding.
    EXPECT_NEAR(UIRect::AreaOf(Find("DeathPanel")).Centre().x, 240, 1) << "alone again, in the middle";
}

TEST_F(HudTest, AnEarnedCheckpointRestartReloadsFromTheCheckpoint)
{
    gs->checkpoint_score = 4;
    gs->EarnedRestart();
    EXPECT_TRUE(gs->restartFromCheckpoint);
    EXPECT_EQ(gs->current_score, 4);
    // The flag and the score are set within EarnedRestart, while the scene is checked after a
    // frame.
    Frame();
    EXPECT_EQ(engine.sceneName(), "GameScene");
}

TEST_F(HudTest, EndingLayerShowsAndGoesToTheNextLevelAfterTenSeconds)
{
    // Levels count from 0, so 4 is the fifth, and the step to 5 goes past the last one.
    gs->currentLevel = 4;
    hud->ShowEndingLayer();
    EXPECT_TRUE(Shown(hud->endingLayer));
    EXPECT_FALSE(Shown(hud->pauseBtn));
    RunFor(9.9f);
    EXPECT_EQ(engine.sceneName(), "");
    RunFor(0.2f);
    EXPECT_EQ(gs->currentLevel, 5);
    EXPECT_EQ(engine.sceneName(), "MainMenu") << "the next level after the fifth is the menu";
}

TEST_F(HudTest, TheDeathAtTheVeryEndLeavesTheEndingLayerInView)
{
    gs->checkpointReached = true;
    // The order matters: the ending is already up when the death arrives, and the death must still
    // show nothing after its delay has passed.
    hud->ShowEndingLayer();
    hud->ShowDeathLayer(2); // the piano lands
    RunFor(2.1f);
    EXPECT_TRUE(Shown(hud->endingLayer));
    EXPECT_FALSE(Shown(hud->deathLayer)) << "no death overlay or checkpoint offer over the end";
    EXPECT_FALSE(Shown(hud->checkpointRestartLayer));
}

// --- counters and the sound toggle ---------------------------------------------

TEST_F(HudTest, CountersShowLivesCoinsAndScores)
{
    gs->currentSlot().lives = -1;
    gs->gameData.coins = 42;
    gs->current_score = 3;
    gs->gameData.bestScore = 17;
    // Plain writes to the fields tell the HUD nothing, so it is refreshed by hand; the AddCoins
    // call below needs no such help.
    hud->RefreshUI();
    EXPECT_EQ(hud->livesCounterPauseLayer->text, "x-1");
    EXPECT_EQ(hud->livesCounterDeathLayer->text, "x-1");
    EXPECT_EQ(hud->coinCounterText->text, "x42");
    EXPECT_EQ(hud->currentScoreLabel->text, "3/30");
    EXPECT_EQ(hud->bestScoreLabel->text, "17/30");

    gs->AddCoins(1);
    EXPECT_EQ(hud->coinCounterText->text, "x43") << "the coin counter follows the game state's event";
}

TEST_F(HudTest, ScoreCountersFollowEachSegmentPassedWhilePlaying)
{
    // The best score starts at 1 and has to rise with the current one, so after the three steps
    // its label reads 1, 2 and 3.
    gs->gameData.bestScore = 1;
    Frame();
    for (int passed = 1; passed <= 3; ++passed) {
        gs->IncreaseScore(1);
        Frame();
        EXPECT_EQ(hud->currentScoreLabel->text, std::to_string(passed) + "/30") << "without a pause or a death";
        EXPECT_EQ(hud->bestScoreLabel->text, std::to_string(std::max(passed, 1)) + "/30");
    }
}

TEST_F(HudTest, RestartCountersShowZeroWithPlusBadgesAndInfinityWithout)
{
    struct Case {
        int restarts;
        const char* text;
        bool badges;
    };
    // The escaped bytes are the infinity sign in UTF-8. Starting with 0 turns the badges on, so
    // the next case also proves that they go off again.
    for (const Case c : {Case{0, "0", true}, Case{QV::GameData::kUnlimitedRestarts, "\xE2\x88\x9E", false},
                         Case{3, "3", false}}) {
        gs->gameData.restarts = c.restarts;
        hud->RefreshRestartCounters();
        for (auto* label : {&hud->restartsCounter, &hud->restartsCounterPause, &hud->restartsCounterEnd})
            EXPECT_EQ((*label)->text, c.text);
        EXPECT_EQ(hud->plusPause->activeSelf(), c.badges) << c.text;
        EXPECT_EQ(hud->plusEnd->activeSelf(), c.badges) << c.text;
        // A badge takes the place of its counter: on the pause and ending layers exactly one of
        // the two is active.
        EXPECT_EQ(hud->restartsCounterPause->gameObject().activeSelf(), !c.badges) << c.text;
        EXPECT_EQ(hud->restartsCounterEnd->gameObject().activeSelf(), !c.badges) << c.text;
    }
}

TEST_F(HudTest, SoundToggleTwiceRestoresIconAndOptionWithoutSaving)
{
    gs->gameData.SFX = true;
    hud->RefreshSFXIcon();
    const std::string before = hud->sfxBtnIcon->sprite.name;
    // Drops the lines logged so far, so the search at the end covers just the two taps.
    log.lines.clear();
    Tap(Find("SoundButton"));
    EXPECT_FALSE(gs->gameData.SFX);
    EXPECT_EQ(hud->sfxBtnIcon->sprite.name, "icon_sound_off");
    Tap(Find("SoundButton"));
    EXPECT_TRUE(gs->gameData.SFX);
    EXPECT_EQ(hud->sfxBtnIcon->sprite.name, before);
    EXPECT_FALSE(log.Has(Log::Level::Info, {"Saving data"})) << "the option waits for the next save";
}

TEST_F(HudTest, MuteAroundTheJingleOnlyWhenSoundIsOn)
{
    auto& music = engine.CreateObject("Music").AddComponent<QV::BGMController>();
    gs->gameData.SFX = false;
    hud->muteBGM();
    EXPECT_FALSE(music.tempMute);
    gs->gameData.SFX = true;
    hud->muteBGM();
    EXPECT_TRUE(music.tempMute);
    // The sound goes off while the music is muted, and the mute then stays until unmuteBGM is
    // called with sound on.
    gs->gameData.SFX = false;
    hud->unmuteBGM();
    EXPECT_TRUE(music.tempMute) << "with sound off, unmute changes nothing either";
    gs->gameData.SFX = true;
    hud->unmuteBGM();
    EXPECT_FALSE(music.tempMute);
}

TEST_F(HudTest, ABadArgumentOnABindingIsLoggedAndIgnored)
{
    // The result tells whether the binding is known, not whether its argument was good: InputLeft
    // with "yes" gives true and a warning, the unknown Jump gives false.
    EXPECT_TRUE(hud->OnUIMessage("InputLeft", "yes"));
    EXPECT_FALSE(hud->inputLeft());
    EXPECT_TRUE(log.Has(Log::Level::Warning, {"InputLeft", "yes"}));
    EXPECT_FALSE(hud->OnUIMessage("Jump", ""));
}

TEST_F(HudTest, KeysAloneGetThroughTheDeathOverlay)
{
    gs->checkpointReached = true;
    hud->ShowDeathLayer(2);
    RunFor(2.1f);
    EXPECT_EQ(ui->eventSystem().selected(), &Find("WatchVideoButton")) << "the panel's first offer takes the selection";
    // Three steps down lead from the first offer to DeclineButton.
    for (int i = 0; i < 3; ++i) TapKey(Key::Down);
    EXPECT_EQ(ui->eventSystem().selected(), &Find("DeclineButton"));
    TapKey(Key::Confirm);
    EXPECT_FALSE(Shown(hud->checkpointRestartLayer));
    EXPECT_EQ(ui->eventSystem().selected(), &Find("RestartButton", "DeathPanel")) << "NO THANKS hands the keys on";
    EXPECT_EQ(engine.sceneName(), "");
    TapKey(Key::Confirm);
    EXPECT_EQ(engine.sceneName(), "GameScene") << "so the next Enter is not swallowed";
}
