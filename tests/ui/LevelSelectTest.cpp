/*
 * Checks which level covers a save slot opens, and how the level select is paged, tapped and
 * steered with keys. The first test builds a bare engine with one cover per case; the fixture's
 * tests load the whole LevelSelect scene and let its opening pass, because the covers ignore
 * touches until then. Cover ids and slot levels count from 0 while scene names count from 1, so
 * cover3 leads to Level4. Progress is set before the scene is loaded, as Reopen does.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/GameComponents.hpp"
#include "platform/core/Engine.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/UIButton.hpp"
#include "platform/ui/UICanvasGroup.hpp"
#include "platform/ui/UIComponents.hpp"
#include "platform/ui/UIScrollView.hpp"
#include "platform/ui/UIText.hpp"
#include "triggers/PortalController.hpp"
#include "ui/GameUIComponents.hpp"
#include "ui/MenuTestHost.hpp"
#include "ui/ScrollSnapRect.hpp"
#include "ui/UICoverController.hpp"

// A cover is open when the slot's level is at least the cover's index: cover 3 is closed at level
// 2 and open at 3 and at 5. The third child is the lock, and covers with two children have none.
TEST(UICoverControllerTest, ACoverIsEnabledAndUnlockedOnlyWhenTheSlotHasReachedItsLevel)
{
    struct Case {
        int levelIndex;
        int slotLevel;
        int children;
        bool enabled;
    };
    const Case cases[] = {
        {0, 0, 3, true},  {0, 0, 2, true},  {3, 0, 3, false}, {3, 0, 2, false},
        {3, 2, 3, false}, {3, 3, 3, true},  {3, 3, 2, true},  {3, 5, 3, true},
    };
    TempDataFolder folder;
    LogCapture log;
    QV::RegisterGameComponents();
    for (const Case& c : cases) {
        SCOPED_TRACE("cover " + std::to_string(c.levelIndex) + ", slot level " + std::to_string(c.slotLevel) + ", " +
                     std::to_string(c.children) + " children");
        // Each case gets an engine of its own, so no GameState or cover is left over from the case
        // before.
        Engine engine;
        auto& gs = engine.CreateObject("GameState").AddComponent<QV::GameState>();
        gs.currentSlot().Use();
        gs.currentSlot().level = c.slotLevel;
        SceneObject& cover = engine.CreateObject("Cover");
        auto& button = cover.AddComponent<UIButton>();
        cover.AddComponent<QV::UICoverController>().levelIndex = c.levelIndex;
        for (int i = 0; i < c.children; ++i) engine.CreateObject("Child" + std::to_string(i), &cover);
        // The cover has to settle its button and its lock within this one frame, so its children
        // are created before it.
        engine.Frame(1 / 60.f);
        EXPECT_EQ(button.interactable, c.enabled);
        const auto& kids = cover.transform().children();
        // With two children kids[2] would be out of range.
        if (c.children >= 3) {
            EXPECT_EQ(kids[2]->gameObject().activeSelf(), !c.enabled) << "the lock";
        }
        for (int i = 0; i < std::min(c.children, 2); ++i)
            EXPECT_TRUE(kids[i]->gameObject().activeSelf()) << "the picture and the label stay";
    }
}

class LevelSelectTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        Load("LevelSelect");
        host.RunFrames(20); // past the opening, when the covers take touches
    }
    ScrollSnapRect& pager() { return Find<ScrollSnapRect>(); }
    // i counts from 0 like the ids, while the objects' names count from 1: cover4 is the object
    // Cover5.
    UIButton& CoverButton(int i) { return *ById("cover" + std::to_string(i)).GetComponent<UIButton>(); }
    // Sets the slot's progress and opens the level select again.
    void Reopen(int slotLevel)
    {
        // Written before the load so that the new covers find it; the frames afterwards carry the
        // screen past its opening again.
        state().currentSlot().Use();
        state().currentSlot().level = slotLevel;
        host.engine().LoadScene("LevelSelect");
        host.RunFrames(20);
    }
};

TEST_F(LevelSelectTest, AFreshSlotOpensOnlyTheFirstCoverAndTheOthersShowTheirLocks)
{
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("cover " + std::to_string(i + 1));
        EXPECT_EQ(CoverButton(i).interactable, i == 0);
        EXPECT_EQ(ById("cover" + std::to_string(i)).transform().children()[2]->gameObject().activeSelf(), i != 0);
    }
    EXPECT_EQ(pager().pageCount(), 2);
    EXPECT_EQ(pager().currentPage(), 0);
    Shot("level_select_page1.png");

    Tap(ById("cover1")); // locked
    // Two frames are enough for an open cover to change the scene, so still being here means the
    // tap was refused.
    host.RunFrames(2);
    EXPECT_EQ(host.engine().sceneName(), "LevelSelect");
}

TEST_F(LevelSelectTest, TheNextButtonShowsTheSecondPageWhereUnlockedCoversWork)
{
    // Level 3 opens covers 0 to 3, which puts the last open cover and the first closed one side by
    // side on the second page.
    Reopen(3);
    Tap(Named("NextButton"));
    // Time for the glide to end; the page is checked together with isGliding() so that a page
    // still moving does not pass.
    host.RunFrames(60);
    EXPECT_EQ(pager().currentPage(), 1);
    EXPECT_FALSE(pager().isGliding());
    EXPECT_TRUE(CoverButton(3).interactable);
    EXPECT_FALSE(CoverButton(4).interactable);
    Shot("level_select_page2.png");

    Tap(ById("cover3"));
    host.RunFrames(2);
    EXPECT_EQ(host.engine().sceneName(), "Level4");
    EXPECT_EQ(state().currentLevel, 3);
}

TEST_F(LevelSelectTest, AFastSwipeToTheLeftTurnsThePage)
{
    // Six frames from x 400 to 250 over the covers: 150 pixels in a tenth of a second.
    const float y = 120;
    Pointer(InputEvent::Type::PointerDown, {400, y});
    host.RunFrame();
    // Each move of 25 pixels gets its own frame, so the pager sees a steady drag and not one jump.
    // The sixth ends at 400 - 150 = 250, where the finger lifts.
    for (int i = 1; i <= 6; ++i) {
        Pointer(InputEvent::Type::PointerMove, {400.f - 25.f * static_cast<float>(i), y});
        host.RunFrame();
    }
    Pointer(InputEvent::Type::PointerUp, {250, y});
    host.RunFrames(60);
    EXPECT_EQ(pager().currentPage(), 1);
    EXPECT_EQ(host.engine().sceneName(), "LevelSelect") << "the swipe pressed no cover";
}

TEST_F(LevelSelectTest, TheFirstCoverStartsTheFirstLevelAtItsStartPortal)
{
    Tap(ById("cover0"));
    host.RunFrames(2);
    ASSERT_EQ(host.engine().sceneName(), "Level1");
    EXPECT_EQ(state().currentLevel, 0);
    auto* portal = Named("Portal").GetComponent<QV::PortalController>();
    ASSERT_NE(portal, nullptr);
    EXPECT_EQ(portal->type, QV::PortalType::StartLevel);
    Shot("level1_start.png");
}

TEST_F(LevelSelectTest, TouchesWaitForTheOpeningToPass)
{
    // Loading again restarts the opening, and one frame is far short of the 20 that SetUp waits.
    // The same tap starts Level1 once the opening is over.
    host.engine().LoadScene("LevelSelect");
    host.RunFrame();
    Tap(ById("cover0"));
    host.RunFrames(2);
    EXPECT_EQ(host.engine().sceneName(), "LevelSelect") << "the tap that opened the screen presses no cover";
}

TEST_F(LevelSelectTest, TheBackButtonAndTheBackKeyReturnToTheMainMenu)
{
    Tap(Named("BackButton"));
    host.RunFrames(2);
    EXPECT_EQ(host.engine().sceneName(), "MainMenu");
    host.engine().LoadScene("LevelSelect");
    // Two frames and not 20: the Back key need not wait until the covers take touches.
    host.RunFrames(2);
    TapKey(Key::Back);
    host.RunFrames(2);
    EXPECT_EQ(host.engine().sceneName(), "MainMenu");
}

TEST_F(LevelSelectTest, TheArrowKeysMoveFromTheLastCoverToTheNextButton)
{
    // Level 4 opens all five covers, so the arrows meet no closed one: cover 1, cover 2, cover 3,
    // then the button.
    Reopen(4);
    TapKey(Key::Right); // cover 1 was selected when the screen opened
    TapKey(Key::Right);
    TapKey(Key::Right);
    ASSERT_EQ(EventSystem::Current()->selected()->name, "NextButton");
    TapKey(Key::Confirm);
    host.RunFrames(60);
    EXPECT_EQ(pager().currentPage(), 1);
    TapKey(Key::Left);
    EXPECT_EQ(EventSystem::Current()->selected()->name, "Cover5") << "the covers of the page now in view";
}

TEST_F(LevelSelectTest, TheArrowWithNoPageBeyondItShowsFaded)
{
    auto alpha = [this](const char* name) {
        // An arrow without a canvas group counts as fully opaque, so it fails the checks for a
        // faded arrow and does not crash them.
        const UICanvasGroup* g = Named(name).GetComponent<UICanvasGroup>();
        return g ? g->alpha : 1.f;
    };
    EXPECT_LT(alpha("PrevButton"), 1.f) << "no page before the first";
    EXPECT_EQ(alpha("NextButton"), 1.f);
    Tap(Named("NextButton"));
    host.RunFrames(60);
    ASSERT_EQ(pager().currentPage(), 1);
    EXPECT_EQ(alpha("PrevButton"), 1.f);
    EXPECT_LT(alpha("NextButton"), 1.f) << "no page after the last";
    Tap(Named("NextButton"));
    host.RunFrames(60);
    EXPECT_EQ(pager().currentPage(), 1) << "the faded arrow pages nowhere";
    Shot("level_select_page2_arrows.png");
}
