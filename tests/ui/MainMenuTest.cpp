/*
 * Runs the main menu headless and checks what its buttons, keys and layers do to the save slots,
 * the settings and the scene. A test typically prepares the GameState, opens the menu again, taps
 * or presses keys, lets a scene change settle and then reads the live state, the save file through
 * Saved(), or the scene on show. The GameState lasts from one scene to the next, but the menu is
 * built anew, so its controller and buttons are looked up again after a visit. Store reviews are
 * seen through the log and links through LinkOpener's list.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/GameData.hpp"
#include "game/LevelList.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/services/LinkOpener.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/UIButton.hpp"
#include "platform/ui/UIImage.hpp"
#include "platform/ui/UISystem.hpp"
#include "platform/ui/UIText.hpp"
#include "ui/OptionsScreen.hpp"
#include "ui/MenuTestHost.hpp"
#include "ui/SaveSlotsPanel.hpp"
#include "ui/UIGameSceneController.hpp"
#include "ui/UIMainMenuController.hpp"

class MainMenuTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        // The list belongs to LinkOpener and not to the fixture, so it is emptied before and after
        // each test; a link left over would upset the checks for exactly one address.
        LinkOpener::ClearOpened();
        Load("MainMenu");
    }
    void TearDown() override
    {
        LinkOpener::ClearOpened();
        MenuTest::TearDown();
    }
    // Headless, the opener keeps the addresses instead of starting a browser.
    const std::vector<std::string>& opened() const { return LinkOpener::Opened(); }
    // A review request shows up as this exact log line. The count runs over the whole test and no
    // visit resets it, so the checks expect a running total or compare with an earlier one.
    int reviewRequests() const { return log.CountExactly("Launch in app review"); }
    QV::UIMainMenuController& menu() { return Find<QV::UIMainMenuController>(); }
    std::string SelectedName() const
    {
        // No event system and nothing selected both give "(none)", so a comparison fails with a
        // readable name instead of a crash.
        const SceneObject* s = EventSystem::Current() ? EventSystem::Current()->selected() : nullptr;
        return s ? s->name : "(none)";
    }
    // Leaves the menu for the course and comes back, as the HUD's main-menu button does.
    void VisitAgain()
    {
        host.engine().LoadScene("MainMenu");
        Settle();
    }
};

TEST_F(MainMenuTest, TheReviewIsAskedAtEveryVisitOnceSlotOneIsInUseUntilTheGameIsRated)
{
    EXPECT_EQ(reviewRequests(), 0) << "first launch: slot 1 is not in use";
    // Slots count from 0 here, so this is slot 1. Starting it puts it in use, and the review is
    // then due at the next visit.
    menu().SlotBtnPushed(0);
    Settle();
    ASSERT_EQ(host.engine().sceneName(), "GameScene");
    VisitAgain();
    EXPECT_EQ(reviewRequests(), 1);
    VisitAgain();
    EXPECT_EQ(reviewRequests(), 2) << "asked again at the next visit";

    menu().RateNow();
    EXPECT_TRUE(Saved().appRated) << "rating is saved at once";
    ASSERT_EQ(opened().size(), 1u);
    EXPECT_EQ(opened()[0], "market://details?id=com.snarewood.game");
    VisitAgain();
    EXPECT_EQ(reviewRequests(), 2) << "never again once rated";
}

TEST_F(MainMenuTest, OtherSlotsInUseDoNotAskForTheReview)
{
    // Index 1 is slot 2: a slot is in use at the next visit, but not the one the review depends
    // on.
    menu().SlotBtnPushed(1);
    Settle();
    VisitAgain();
    EXPECT_EQ(reviewRequests(), 0);
}

TEST_F(MainMenuTest, SlotThreeStartsWithFiveLivesAtTheFirstLevelAndKeepsItsStateWhenChosenAgain)
{
    Tap(Named("Slot3"));
    Settle();
    ASSERT_EQ(host.engine().sceneName(), "GameScene");
    EXPECT_EQ(state().currentSlotIndex(), 2);
    QV::SaveSlot& slot = state().gameData.saveSlots[2];
    EXPECT_TRUE(slot.inUse);
    EXPECT_EQ(slot.level, 0);
    EXPECT_EQ(slot.lives, 5);
    EXPECT_EQ(state().current_score, 0);

    // Both values differ from the 0 and 5 of a fresh slot, so a second choice that set the slot up
    // anew would show.
    slot.level = 3;
    slot.lives = 2;
    VisitAgain();
    menu().SlotBtnPushed(2);
    EXPECT_EQ(state().gameData.saveSlots[2].level, 3);
    EXPECT_EQ(state().gameData.saveSlots[2].lives, 2);
    EXPECT_FALSE(state().gameData.saveSlots[0].inUse) << "only the chosen slot is touched";
}

TEST_F(MainMenuTest, EnterStartsSlotOneOnlyWhileTheRateLayerIsHidden)
{
    SceneObject& rateLayer = *menu().rateLayer;
    rateLayer.SetActive(true);
    // Called directly, so the layer's own buttons take no part. HasPendingScene() also catches a
    // scene that was asked for but has not opened yet, which sceneName() would not show.
    menu().DoPreceEnterKey();
    host.RunFrame();
    EXPECT_FALSE(host.engine().HasPendingScene());
    EXPECT_TRUE(rateLayer.activeSelf());

    // The layer's selected button is LATER: Enter closes the layer and starts nothing.
    TapKey(Key::Confirm);
    Settle();
    EXPECT_EQ(host.engine().sceneName(), "MainMenu");
    EXPECT_FALSE(rateLayer.activeSelf());
    EXPECT_FALSE(Saved().appRated) << "later is not a rating";
    EXPECT_TRUE(opened().empty());

    // The same key with the layer gone: now it reaches the menu and starts slot 1.
    TapKey(Key::Confirm);
    Settle();
    EXPECT_EQ(host.engine().sceneName(), "GameScene");
    EXPECT_EQ(state().currentSlotIndex(), 0);
}

TEST_F(MainMenuTest, TheRestartCounterShowsInfinityForTheLargestCount)
{
    struct Case {
        int restarts;
        const char* shown;
    };
    // 20 and 0 are shown as digits, so an empty count is not mistaken for the unlimited one. The
    // unlimited case comes last because the screenshot below is taken of it.
    for (Case c : {Case{20, "20"}, Case{0, "0"}, Case{QV::GameData::kUnlimitedRestarts, "\xE2\x88\x9E"}}) {
        // Set by hand, since EarnedRestart() does not raise the count itself: 20 set is 20 shown,
        // with no frame in between.
        state().gameData.restarts = c.restarts;
        state().EarnedRestart(); // the menu answers the event with a refresh
        EXPECT_EQ(menu().restartsCounter->text, c.shown);
    }
    host.RunFrame();
    Shot("menu_restarts_infinite.png");
}

TEST_F(MainMenuTest, TheSoundToggleFlipsTheIconAndTheMusicAndIsSavedOnlyWithTheNextSave)
{
    // These two belong to the menu now open. After VisitAgain() the player is fetched again
    // through menu().
    UIImage& icon = *menu().sfxBtnIcon;
    AudioSource& music = *menu().BGMPlayer;
    EXPECT_EQ(icon.sprite.name, "icon_sound_on");
    EXPECT_FALSE(music.mute());
    Tap(Named("SoundButton"));
    EXPECT_EQ(icon.sprite.name, "icon_sound_off");
    EXPECT_TRUE(music.mute());
    EXPECT_TRUE(Saved().SFX) << "not saved by the toggle itself";
    menu().SFXToggle();
    EXPECT_EQ(icon.sprite.name, "icon_sound_on");
    EXPECT_FALSE(music.mute());

    // Off, on, and now off again, so that the next visit starts with the opposite of the default
    // and has to take it from the GameState.
    menu().SFXToggle();
    VisitAgain();
    EXPECT_TRUE(menu().BGMPlayer->mute()) << "the next visit's music starts muted";
}

TEST_F(MainMenuTest, SlotLabelsSayWhatEachSlotHoldsAndADeleteAsksFirst)
{
    // Filled in before the visit because the labels are expected to be right as soon as the menu
    // opens. Levels count from 0, so level 1 reads LEVEL 2, and Count() is one past the last level
    // and reads COMPLETE. The third slot's lives are not set here: its x5 comes from Use().
    auto& slots = state().gameData.saveSlots;
    slots[1].Use();
    slots[1].level = 1;
    slots[1].lives = 4;
    slots[2].Use();
    slots[2].level = QV::LevelList::Count();
    VisitAgain();
    auto& m = menu();
    EXPECT_EQ(m.saveSlotsLabels[0]->text, "EMPTY");
    EXPECT_EQ(m.saveSlotsLabels[1]->text, "LEVEL 2\nLIVES x4") << "the level select's name";
    EXPECT_EQ(m.saveSlotsLabels[2]->text, "COMPLETE\nLIVES x5") << "all five done";
    EXPECT_FALSE(m.deleteSaveDataBtns[0]->gameObject().activeSelf()) << "nothing to delete in an empty slot";
    EXPECT_TRUE(m.deleteSaveDataBtns[1]->gameObject().activeSelf());
    auto& panel = Find<Snarewood::SaveSlotsPanel>();
    EXPECT_EQ(panel.playLabels[0]->text, "PLAY");
    EXPECT_EQ(panel.playLabels[1]->text, "CONTINUE");
    Shot("menu_slot_in_use.png");

    Tap(m.deleteSaveDataBtns[1]->gameObject());
    SceneObject& confirm = ById("confirmLayer");
    ASSERT_TRUE(confirm.activeSelf()) << "a delete asks first";
    EXPECT_EQ(host.engine().sceneName(), "MainMenu") << "the card under the delete button is not pressed";
    Shot("menu_confirm_delete.png");
    Tap(Named("KeepButton"));
    EXPECT_FALSE(confirm.activeSelf());
    EXPECT_TRUE(slots[1].inUse);

    // The question can be asked again after KEEP. This time the live slot, the save file, both
    // labels and the delete button itself must all change, without another visit to the menu.
    Tap(m.deleteSaveDataBtns[1]->gameObject());
    Tap(Named("DeleteButton"));
    EXPECT_FALSE(confirm.activeSelf());
    EXPECT_FALSE(slots[1].inUse);
    EXPECT_EQ(slots[1].lives, 0);
    EXPECT_FALSE(Saved().saveSlots[1].inUse) << "the emptied slot is saved";
    EXPECT_EQ(m.saveSlotsLabels[1]->text, "EMPTY");
    EXPECT_EQ(panel.playLabels[1]->text, "PLAY");
    EXPECT_FALSE(m.deleteSaveDataBtns[1]->gameObject().activeSelf());
}

TEST_F(MainMenuTest, TheRateLayerAsksAfterAGoodRunOnceALaunchAndTheStarButtonAsksAnyTime)
{
    SceneObject& rateLayer = *menu().rateLayer;
    EXPECT_FALSE(rateLayer.activeSelf()) << "no run yet";
    Tap(Named("RateButton"));
    EXPECT_TRUE(rateLayer.activeSelf());
    Shot("menu_rate_layer.png");
    Tap(Named("LaterButton"));
    EXPECT_FALSE(rateLayer.activeSelf());

    // The star button and LATER have not used up the one automatic question of this launch: with a
    // good enough score the next visit still asks.
    state().gameData.bestScore = 3;
    VisitAgain();
    EXPECT_TRUE(menu().rateLayer->activeSelf()) << "asked after a run of three segments";
    Tap(Named("RateNowButton"));
    EXPECT_FALSE(menu().rateLayer->activeSelf());
    EXPECT_TRUE(state().gameData.appRated);
    // Two things now keep the layer away: the game is rated, and this launch's question has been
    // asked.
    VisitAgain();
    EXPECT_FALSE(menu().rateLayer->activeSelf());
}

// Straight from the death overlay or the ending, the menu asks for no rating:
// neither the store's review nor the rate layer; the next visit does.
TEST_F(MainMenuTest, NoRatingIsAskedForStraightAfterADeathOrTheEnding)
{
    // With slot 1 in use and a best score of 5, both the review and the rate layer would be due,
    // so their absence below comes from the way the menu was reached.
    menu().SlotBtnPushed(0);
    Settle();
    state().gameData.bestScore = 5;
    for (const char* layer : {"deathLayer", "endingLayer"}) {
        SCOPED_TRACE(layer);
        // The flag is static and outlives the menu. The calm visit that ends the first round uses
        // up the question, so the second round needs it cleared.
        Snarewood::RatePrompt::askedThisLaunch = false;
        host.engine().LoadScene("Level1");
        Settle();
        // Fetched in each round, since loading Level1 again brings a new HUD.
        auto* hud = QV::UIGameSceneController::instance;
        ASSERT_NE(hud, nullptr);
        (std::string(layer) == "deathLayer" ? hud->deathLayer : hud->endingLayer)->SetActive(true);
        // The first round's requests are still in the log, so each round counts from its own
        // start.
        const int before = reviewRequests();
        hud->GoToMainBtnPressed();
        Settle();
        ASSERT_EQ(host.engine().sceneName(), "MainMenu");
        EXPECT_EQ(reviewRequests(), before);
        EXPECT_FALSE(menu().rateLayer->activeSelf());
        VisitAgain();
        EXPECT_EQ(reviewRequests(), before + 1) << "a calm visit asks";
        EXPECT_TRUE(menu().rateLayer->activeSelf());
    }
}

TEST_F(MainMenuTest, TheArrowKeysReachEveryButtonOfTheMenu)
{
    UISystem& ui = *host.engine().GetSystem<UISystem>();
    EventSystem& es = ui.eventSystem();
    std::set<std::string> all;
    // No slot is in use here, so the delete buttons are hidden and not among these. Buttons are
    // known by name, and two sharing a name would count as one.
    for (UIButton* b : ui.ReachableButtons()) all.insert(b->gameObject().name);
    ASSERT_EQ(all.size(), 10u) << "three slots, level select, options, sound, privacy, rate, quit, video";
    // Every button found from the first one by arrow keys alone.
    std::set<std::string> reached{es.selected()->name};
    // Holds the buttons whose four arrows are still to be tried. A button is added only when its
    // name is new, so the walk ends even though the arrows lead round in circles.
    std::vector<SceneObject*> todo{es.selected()};
    while (!todo.empty()) {
        SceneObject* from = todo.back();
        todo.pop_back();
        for (Key k : {Key::Left, Key::Right, Key::Up, Key::Down}) {
            // Set back before each key, because the key before it may have moved the selection.
            es.SetSelected(from);
            TapKey(k);
            SceneObject* to = es.selected();
            if (to && reached.insert(to->name).second) todo.push_back(to);
        }
    }
    // Equality works both ways: no button is missed, and the arrows never land on something
    // outside the reachable ones.
    EXPECT_EQ(reached, all);
}

TEST_F(MainMenuTest, EnterPressesTheButtonTheKeysSelected)
{
    // Right from slot 1 goes to slot 2; Enter there starts slot 2.
    TapKey(Key::Right);
    EXPECT_EQ(EventSystem::Current()->selected()->name, "Slot2");
    TapKey(Key::Confirm);
    Settle();
    EXPECT_EQ(host.engine().sceneName(), "GameScene");
    EXPECT_EQ(state().currentSlotIndex(), 1);
}

TEST_F(MainMenuTest, ThePrivacyButtonOpensThePlayersDataPrivacyPage)
{
    Tap(Named("PrivacyButton"));
    ASSERT_EQ(opened().size(), 1u);
    // The address points into this test's temporary data folder, where the page is expected under
    // that name.
    EXPECT_EQ(opened()[0], "file://" + folder.File("data_privacy.html"));
}

TEST_F(MainMenuTest, TheLevelSelectAsksForASlotAndPlaysInIt)
{
    // No slot chosen in this run: the level select waits for a card, which
    // becomes the slot in use (saved at once) and opens the level select.
    Tap(Named("LevelsButton"));
    Settle();
    EXPECT_EQ(host.engine().sceneName(), "MainMenu");
    EXPECT_TRUE(ById("levelSlotPrompt").activeSelf());
    Shot("menu_choose_slot_for_levels.png");
    Tap(Named("Slot3"));
    // Until now the same card would have started the course; while the question is open it leads
    // to the level select.
    Settle();
    EXPECT_EQ(host.engine().sceneName(), "LevelSelect");
    EXPECT_EQ(state().currentSlotIndex(), 2);
    EXPECT_TRUE(state().gameData.saveSlots[2].inUse);
    EXPECT_EQ(state().gameData.saveSlots[2].lives, QV::kStartLivesCount);
    EXPECT_TRUE(Saved().saveSlots[2].inUse) << "the card shows it in use, and so does the file";

    // Chosen in this run: straight to the level select, in that slot.
    VisitAgain();
    EXPECT_FALSE(ById("levelSlotPrompt").activeSelf());
    Tap(Named("LevelsButton"));
    Settle();
    EXPECT_EQ(host.engine().sceneName(), "LevelSelect");
    EXPECT_EQ(state().currentSlotIndex(), 2);
}

TEST_F(MainMenuTest, EscapeLeavesTheSlotQuestionOfTheLevelSelectAndACardThenStartsTheCourse)
{
    Tap(Named("LevelsButton"));
    TapKey(Key::Back);
    EXPECT_FALSE(ById("levelSlotPrompt").activeSelf());
    // With the question taken back, a card has its usual meaning again and opens GameScene, not
    // LevelSelect.
    Tap(Named("Slot2"));
    Settle();
    EXPECT_EQ(host.engine().sceneName(), "GameScene");
}

TEST_F(MainMenuTest, ADeletedSlotIsAskedForAgain)
{
    Tap(Named("LevelsButton"));
    Tap(Named("Slot1"));
    Settle();
    VisitAgain();
    auto& m = menu();
    // This empties the very slot chosen in this run. The choice must be forgotten with it, or the
    // button below would go straight to the level select with an empty slot.
    Tap(m.deleteSaveDataBtns[0]->gameObject());
    Tap(Named("DeleteButton"));
    Tap(Named("LevelsButton"));
    Settle();
    EXPECT_EQ(host.engine().sceneName(), "MainMenu") << "the slot of this run is empty again";
    EXPECT_TRUE(ById("levelSlotPrompt").activeSelf());
}

TEST_F(MainMenuTest, TheOptionsButtonOpensTheOptionsWhoseBackComesHere)
{
    Tap(Named("OptionsButton"));
    Settle();
    ASSERT_EQ(host.engine().sceneName(), "Options");
    auto* options = host.engine().FindObjectOfType<QV::OptionsScreen>();
    ASSERT_NE(options, nullptr);
    options->Close();
    Settle();
    EXPECT_EQ(host.engine().sceneName(), "MainMenu");
}

TEST_F(MainMenuTest, ASlotButtonWithABadArgumentIsLoggedAndStartsNothing)
{
    // Messages carry their argument as text, and "two" is not a number. The direct call passes a
    // number, but the slots end at index 2.
    menu().OnUIMessage("SlotBtnPushed", "two");
    menu().SlotBtnPushed(3);
    Settle();
    EXPECT_EQ(host.engine().sceneName(), "MainMenu");
    // Each warning must appear once and under its own text, so the one about slot 3 may not
    // mention SlotBtnPushed.
    EXPECT_EQ(log.Count(Log::Level::Warning, "SlotBtnPushed"), 1);
    EXPECT_EQ(log.Count(Log::Level::Warning, "no save slot 3"), 1);
}

// Keyboard only: the slot's delete button, KEEP, the delete button again,
// DELETE. Each time the layer closes the keys are back where the player was.
TEST_F(MainMenuTest, AConfirmationAnsweredWithKeysGivesTheKeysBackToTheSlot)
{
    state().gameData.saveSlots[0].Use();
    VisitAgain();
    // Taken after the visit, as the button belongs to the new menu, and compared by address below.
    SceneObject& del = menu().deleteSaveDataBtns[0]->gameObject();
    SceneObject& confirm = ById("confirmLayer");
    ASSERT_EQ(SelectedName(), "Slot1");
    TapKey(Key::Down);
    ASSERT_EQ(EventSystem::Current()->selected(), &del);
    TapKey(Key::Confirm);
    ASSERT_TRUE(confirm.activeSelf());
    EXPECT_EQ(SelectedName(), "KeepButton");
    TapKey(Key::Confirm);
    EXPECT_FALSE(confirm.activeSelf());
    EXPECT_EQ(EventSystem::Current()->selected(), &del) << "KEEP: back on the delete button";

    TapKey(Key::Confirm);
    // The layer opens on KEEP, so DELETE needs a deliberate step to the left; pressing Confirm
    // twice by habit keeps the slot.
    TapKey(Key::Left);
    ASSERT_EQ(SelectedName(), "DeleteButton");
    TapKey(Key::Confirm);
    ASSERT_FALSE(confirm.activeSelf());
    ASSERT_FALSE(state().gameData.saveSlots[0].inUse);
    EXPECT_EQ(SelectedName(), "Slot1") << "DELETE: on the emptied slot's card, not on the hidden button";
    TapKey(Key::Right);
    EXPECT_EQ(SelectedName(), "Slot2") << "and the arrows go on from there";
}

TEST_F(MainMenuTest, EscapeOrBackspaceAnswersTheMenusQuestionsWithTheSafeChoice)
{
    state().gameData.saveSlots[0].Use();
    VisitAgain();
    SceneObject& confirm = ById("confirmLayer");
    SceneObject& rateLayer = *menu().rateLayer;
    // Both keys can share one visit because neither answer changes anything: the slot stays in use
    // and the game unrated, so the second round starts like the first.
    for (Key k : {Key::Pause, Key::Back}) {
        Tap(menu().deleteSaveDataBtns[0]->gameObject());
        ASSERT_TRUE(confirm.activeSelf());
        TapKey(k);
        EXPECT_FALSE(confirm.activeSelf()) << "as KEEP";
        EXPECT_TRUE(state().gameData.saveSlots[0].inUse);

        Tap(Named("RateButton"));
        ASSERT_TRUE(rateLayer.activeSelf());
        TapKey(k);
        EXPECT_FALSE(rateLayer.activeSelf()) << "as LATER";
        EXPECT_FALSE(state().gameData.appRated);
        EXPECT_TRUE(opened().empty());
    }
    // A scene asked for by either key would have opened by the end of this.
    Settle();
    EXPECT_EQ(host.engine().sceneName(), "MainMenu");
}

TEST_F(MainMenuTest, LeftAndRightMoveBetweenTheCardsAndDownReachesTheirDeleteButtons)
{
    // Every slot in use: each card shows its delete button.
    for (auto& slot : state().gameData.saveSlots) slot.Use();
    VisitAgain();
    EventSystem& es = *EventSystem::Current();
    // The index is added to the name so that the three buttons can be told apart, whatever they
    // are called.
    auto del = [&](int i) { return menu().deleteSaveDataBtns[static_cast<size_t>(i)]->gameObject().name + std::to_string(i); };
    // Delete buttons are looked for first, by address, and get their numbered name; anything else
    // goes by its plain name, so both kinds compare with a case's text.
    auto selected = [&] {
        for (int i = 0; i < 3; ++i)
            if (es.selected() == &menu().deleteSaveDataBtns[static_cast<size_t>(i)]->gameObject()) return del(i);
        return SelectedName();
    };
    struct Case {
        const char* from;
        Key key;
        // A string and not a pointer, because del(i) returns a temporary that would be gone before
        // the loop reads it.
        std::string to;
    };
    const Case cases[] = {{"Slot1", Key::Right, "Slot2"}, {"Slot2", Key::Right, "Slot3"}, {"Slot3", Key::Left, "Slot2"},
                          {"Slot2", Key::Left, "Slot1"},  {"Slot1", Key::Down, del(0)},  {"Slot2", Key::Down, del(1)},
                          {"Slot3", Key::Down, del(2)}};
    for (const Case& c : cases) {
        // Each case sets its own starting point, so none depends on where the one before ended.
        es.SetSelected(&Named(c.from));
        TapKey(c.key);
        EXPECT_EQ(selected(), c.to) << "from " << c.from;
    }
}

TEST_F(MainMenuTest, LeftAndRightStayOnTheBottomBarWhileItHasAButtonThatWay)
{
    EventSystem& es = *EventSystem::Current();
    struct Case {
        const char* from;
        Key key;
        const char* to;
    };
    // The first four cases walk the whole bar from left to right, and each press must find the
    // next button of the bar, not a card above it. The fifth steps back from the right end; the
    // last two check that the cards keep their own row and that Up leaves LevelsButton for the
    // middle card.
    for (const Case c : {Case{"SoundButton", Key::Right, "PrivacyButton"}, Case{"PrivacyButton", Key::Right, "RateButton"},
                         Case{"RateButton", Key::Right, "QuitButton"}, Case{"QuitButton", Key::Right, "WatchVideoButton"},
                         Case{"WatchVideoButton", Key::Left, "QuitButton"}, Case{"Slot1", Key::Right, "Slot2"},
                         Case{"LevelsButton", Key::Up, "Slot2"}}) {
        es.SetSelected(&Named(c.from));
        TapKey(c.key);
        EXPECT_EQ(SelectedName(), c.to) << "from " << c.from;
    }
}
