/*
 * Drives raycasts, buttons, hold areas and a scroll view through a real engine. Each fixture
 * derives from UITestScene and lays out its pixel boxes as members, which works because the base,
 * with its canvas and receiver, is built before them. Input tests queue events, run Frame to have
 * them handled, then check the messages that reached the receiver, the selection or the rect
 * positions. A queued event does nothing until a frame runs, so the place of each Frame call
 * decides which events are handled together.
 */
#include <gtest/gtest.h>

#include "UITestScene.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/IUIDragHandler.hpp"
#include "platform/ui/UIButton.hpp"
#include "platform/ui/UICanvasGroup.hpp"
#include "platform/ui/UIHoldArea.hpp"
#include "platform/ui/UIImage.hpp"
#include "platform/ui/UIScrollView.hpp"

using Messages = std::vector<std::pair<std::string, std::string>>;

// --- hit-testing -------------------------------------------------------------

class UIRaycastTest : public ::testing::Test, public UITestScene {
protected:
    // The boxes share the square from 50 to 100 on both axes, so (75, 75) lies in both, (25, 25)
    // only in back and (300, 200) in neither. Front must be declared after back, since creation
    // order makes it the later sibling.
    SceneObject& back = Box("back", 0, 0, 100, 100);
    SceneObject& front = Box("front", 50, 50, 100, 100);
    void SetUp() override
    {
        back.AddComponent<UIImage>();
        front.AddComponent<UIImage>();
    }
};

TEST_F(UIRaycastTest, PicksTheTopMostActiveElement)
{
    EXPECT_EQ(ui->Raycast({75, 75}), &front) << "the later sibling is drawn on top";
    EXPECT_EQ(ui->Raycast({25, 25}), &back);
    EXPECT_EQ(ui->Raycast({300, 200}), nullptr);

    front.SetActive(false);
    EXPECT_EQ(ui->Raycast({75, 75}), &back) << "inactive objects are not hit";
    front.SetActive(true);

    front.GetComponent<UIImage>()->raycastTarget = false;
    EXPECT_EQ(ui->Raycast({75, 75}), &back) << "a graphic that is no raycast target lets pointers through";
    front.GetComponent<UIImage>()->raycastTarget = true;

    front.AddComponent<UICanvasGroup>().interactable = false;
    EXPECT_EQ(ui->Raycast({75, 75}), &back) << "a group that is not interactable lets pointers through";
}

TEST_F(UIRaycastTest, HigherSortOrderCanvasWinsWhateverItsCreationOrder)
{
    // Made after the scene's own canvas, so a winner picked by creation order would show up as a
    // wrong hit. (300, 200) lies outside back and front and reaches the cover even at sort order
    // -1.
    SceneObject& lower = engine.CreateObject("LowerCanvas");
    lower.AddComponent<Canvas>().sortOrder = -1;
    SceneObject& cover = Box("cover", 0, 0, 480, 270, &lower);
    cover.AddComponent<UIImage>();
    EXPECT_EQ(ui->Raycast({75, 75}), &front);
    EXPECT_EQ(ui->Raycast({300, 200}), &cover);

    lower.GetComponent<Canvas>()->sortOrder = 1;
    EXPECT_EQ(ui->Raycast({75, 75}), &cover);
    lower.GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(ui->Raycast({300, 200}), nullptr) << "a disabled canvas takes no pointers";
}

TEST_F(UIRaycastTest, ClippingScrollViewHidesContentOutsideIt)
{
    // The content is 200 wide in a view 50 wide: it spans x 200 to 400 but shows only up to 250.
    // The point at x 300 is inside the content's rect and still hits nothing.
    SceneObject& view = Box("view", 200, 0, 50, 50);
    view.AddComponent<UIScrollView>();
    SceneObject& content = Box("content", 0, 0, 200, 50, &view);
    content.AddComponent<UIImage>();
    EXPECT_EQ(ui->Raycast({210, 10}), &content);
    EXPECT_EQ(ui->Raycast({300, 10}), nullptr);
}

// --- buttons -------------------------------------------------------------------

class UIButtonTest : public ::testing::Test, public UITestScene {
protected:
    // Covers x 10 to 50 and y 10 to 30; the press and release points below are chosen against
    // these edges. It must stay above button, whose initialiser uses it.
    SceneObject& obj = Box("RestartButton", 10, 10, 40, 20);
    UIButton& button = obj.AddComponent<UIButton>();
    void SetUp() override
    {
        obj.AddComponent<UIImage>();
        button.target = &receiver->gameObject();
        button.message = "Press";
        button.argument = "true";
    }
};

TEST_F(UIButtonTest, ClickDeliversTheBoundMessageBeforeTheFramesUpdates)
{
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });
    Down(0, 20, 20);
    Up(0, 22, 20);
    Frame();
    EXPECT_EQ(receiver->got, (Messages{{"Press", "true"}}));
    // Update stores how many messages it found, so 1 means the click was delivered earlier in the
    // same frame; 0 would mean it came after Update.
    EXPECT_EQ(receiver->seenByUpdate, 1u);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIButtonTest, ClicksOnlyWhenPressAndReleaseAreBothOnIt)
{
    struct Case {
        const char* what;
        Vector2 down, up;
        bool clicks;
    };
    const Case cases[] = {
        {"released outside", {20, 20}, {200, 200}, false},
        {"pressed outside", {200, 200}, {20, 20}, false},
        {"both inside on different frames", {15, 15}, {45, 25}, true},
    };
    for (const Case& c : cases) {
        receiver->got.clear();
        Down(0, c.down.x, c.down.y);
        Frame();
        Up(0, c.up.x, c.up.y);
        Frame();
        EXPECT_EQ(receiver->got.size(), c.clicks ? 1u : 0u) << c.what;
    }
}

TEST_F(UIButtonTest, SlidingOffAndBackStillClicks)
{
    Down(0, 20, 20);
    Move(0, 300, 20);
    Frame();
    EXPECT_FALSE(receiver->got.size());
    Move(0, 25, 20);
    Up(0, 25, 20);
    Frame();
    EXPECT_EQ(receiver->got.size(), 1u);
}

TEST_F(UIButtonTest, NotInteractableOrCoveredButtonsDoNothing)
{
    button.interactable = false;
    Down(0, 20, 20);
    Up(0, 20, 20);
    Frame();
    EXPECT_TRUE(receiver->got.empty());

    button.interactable = true;
    Box("cover", 0, 0, 480, 270).AddComponent<UIImage>();
    Down(0, 20, 20);
    Up(0, 20, 20);
    Frame();
    EXPECT_TRUE(receiver->got.empty()) << "the cover above the button catches the tap";
}

TEST_F(UIButtonTest, AMessageNoReceiverKnowsIsLoggedWithBothNames)
{
    button.message = "NoSuchOperation";
    // Click is called directly, so no frame is needed and the warning must be there on return.
    // Texts also returns graver lines, so a size of 1 rules out errors too.
    button.Click();
    const auto warnings = logCapture.Texts(Log::Level::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("RestartButton"), std::string::npos);
    EXPECT_NE(warnings[0].find("NoSuchOperation"), std::string::npos);
    EXPECT_NE(warnings[0].find("Receiver"), std::string::npos);
}

TEST_F(UIButtonTest, ConfirmClicksTheSelectedButtonAndArrowsMoveTheSelection)
{
    SceneObject& right = Box("Right", 100, 10, 40, 20);
    right.AddComponent<UIImage>();
    auto& rb = right.AddComponent<UIButton>();
    rb.target = &receiver->gameObject();
    rb.message = "Go";
    ui->eventSystem().SetSelected(&obj);

    Tap(Key::Confirm);
    EXPECT_EQ(receiver->got, (Messages{{"Press", "true"}}));
    Tap(Key::Right);
    EXPECT_EQ(ui->eventSystem().selected(), &right);
    Tap(Key::Right);
    EXPECT_EQ(ui->eventSystem().selected(), &right) << "nothing further right";
    Tap(Key::Confirm);
    EXPECT_EQ(receiver->got.back().first, "Go");
}

TEST_F(UIButtonTest, SelectionSkipsButtonsUnderAnOverlayAndSelectFirstTakesIt)
{
    SceneObject& under = Box("Under", 100, 10, 40, 20);
    under.AddComponent<UIButton>();
    SceneObject& overlay = Box("Overlay", 0, 0, 480, 270);
    // Hidden while it is being filled, so that Ok's selectFirst acts when the overlay is shown and
    // not during set-up.
    overlay.SetActive(false);
    overlay.AddComponent<UIImage>();
    SceneObject& ok = Box("Ok", 200, 100, 40, 20, &overlay);
    ok.AddComponent<UIButton>().selectFirst = true;
    SceneObject& cancel = Box("Cancel", 260, 100, 40, 20, &overlay);
    cancel.AddComponent<UIButton>();

    overlay.SetActive(true);
    EXPECT_EQ(ui->eventSystem().selected(), &ok);
    // RestartButton and Under both lie to the left of Ok; a search by position alone would pick
    // one of them.
    Tap(Key::Left);
    EXPECT_EQ(ui->eventSystem().selected(), &ok) << "the buttons below the overlay are out of reach";
    Tap(Key::Right);
    EXPECT_EQ(ui->eventSystem().selected(), &cancel);

    cancel.SetActive(false); // the selected button closed its part of the panel
    Tap(Key::Down);
    EXPECT_EQ(ui->eventSystem().selected(), &ok) << "a key finds the layer's first button again";
    // The lower buttons can be reached again, but an empty selection stays empty. This differs
    // from the step above, where an object was still selected but hidden.
    overlay.SetActive(false);
    ui->eventSystem().SetSelected(nullptr);
    Tap(Key::Right);
    EXPECT_EQ(ui->eventSystem().selected(), nullptr) << "keys used for playing select nothing";
}

// --- hold areas ----------------------------------------------------------------

class UIHoldAreaTest : public ::testing::Test, public UITestScene {
protected:
    // Left spans x 0 to 50 and Jump 100 to 150, both y 200 to 250, leaving a gap in which a finger
    // is on neither.
    UIHoldArea& left = Area("Left", 0);
    UIHoldArea& jump = Area("Jump", 100);
    UIHoldArea& Area(const char* name, float x)
    {
        auto& a = Box(name, x, 200, 50, 50).AddComponent<UIHoldArea>();
        a.target = &receiver->gameObject();
        a.message = "Hold";
        return a;
    }
};

TEST_F(UIHoldAreaTest, TwoFingersOnOneAreaPressOnceAndReleaseWithTheLast)
{
    Down(1, 10, 210);
    Frame();
    Down(2, 40, 240);
    Frame();
    // Lifting the first finger leaves the second on the area, so nothing is sent. Messages go out
    // only when the area changes from no finger to one and back to none.
    Up(1, 10, 210);
    Frame();
    EXPECT_TRUE(left.IsPressed());
    EXPECT_EQ(receiver->got, (Messages{{"Hold", "true"}}));
    Up(2, 40, 240);
    Frame();
    EXPECT_FALSE(left.IsPressed());
    EXPECT_EQ(receiver->got, (Messages{{"Hold", "true"}, {"Hold", "false"}}));
}

TEST_F(UIHoldAreaTest, FingersOnDifferentAreasAreIndependentAndSlidingOffReleases)
{
    Down(1, 10, 210);
    Down(2, 110, 210);
    Frame();
    EXPECT_TRUE(left.IsPressed());
    EXPECT_TRUE(jump.IsPressed());

    Move(1, 60, 210); // between the two areas
    Frame();
    EXPECT_FALSE(left.IsPressed());
    EXPECT_TRUE(jump.IsPressed());
    Move(1, 120, 210); // onto the other area: it was not pressed there
    Frame();
    EXPECT_EQ(jump.PointerCount(), 1);
    Up(2, 110, 210);
    Frame();
    EXPECT_FALSE(jump.IsPressed());
}

TEST_F(UIHoldAreaTest, FocusLossAndHidingReleaseHeldAreas)
{
    Down(1, 10, 210);
    Down(2, 110, 210);
    Frame();
    // No Up is queued for fingers 1 and 2; the FocusLost event alone has to end both presses.
    InputEvent lost;
    lost.type = InputEvent::Type::FocusLost;
    input->Queue(lost);
    Frame();
    EXPECT_FALSE(left.IsPressed());
    EXPECT_FALSE(jump.IsPressed());

    Down(3, 10, 210);
    Frame();
    // No frame follows: hiding the area has to release it and send the "false" message before
    // SetActive returns.
    left.gameObject().SetActive(false);
    EXPECT_FALSE(left.IsPressed());
    EXPECT_EQ(receiver->got.back(), (std::pair<std::string, std::string>{"Hold", "false"}));
}

// --- scroll view ---------------------------------------------------------------

namespace {
class DragLog final : public Behaviour, public IUIDragHandler {
    SNW_COMPONENT(DragLog)
public:
    std::vector<std::string> calls;
    void OnBeginDrag(const UIPointerEvent&) override { calls.push_back("begin"); }
    void OnDrag(const UIPointerEvent&) override { calls.push_back("drag"); }
    void OnEndDrag(const UIPointerEvent&) override { calls.push_back("end"); }
};
} // namespace

class UIScrollViewTest : public ::testing::Test, public UITestScene {
protected:
    SceneObject& view = Box("view", 0, 0, 100, 50);
    UIScrollView& scroll = view.AddComponent<UIScrollView>();
    DragLog& log = view.AddComponent<DragLog>();
    // 300 wide in a view of 100, so the content covers the view while its x is between 0 and 100 -
    // 300 = -200.
    SceneObject& content = Box("content", 0, 0, 300, 50, &view);
    SceneObject& cover = Box("cover", 10, 10, 30, 30, &content);
    void SetUp() override
    {
        scroll.content = content.GetComponent<UIRect>();
        // Without gliding, the position after a release is exactly what the drag produced, so it
        // can be compared with fixed numbers.
        scroll.inertia = false;
        auto& b = cover.AddComponent<UIButton>();
        b.target = &receiver->gameObject();
        b.message = "Press";
    }
};

TEST_F(UIScrollViewTest, DragFromAButtonMovesTheContentAndCancelsTheClick)
{
    Down(0, 30, 20);
    Frame();
    Move(0, 28, 20); // within the threshold: still a press
    Frame();
    EXPECT_TRUE(log.calls.empty());
    // Now 20 px from the press point, enough to start the drag. This one move yields both "begin"
    // and the first "drag".
    Move(0, 10, 20);
    Frame();
    Move(0, -10, 25);
    Frame();
    Up(0, -10, 25);
    Frame();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"begin", "drag", "drag", "end"}));
    EXPECT_TRUE(receiver->got.empty()) << "the drag took the press from the button";
    // Movement counts from the press at x 30, the part within the threshold included: -10 - 30 =
    // -40. The 5 px in y are dropped.
    EXPECT_EQ(content.GetComponent<UIRect>()->position, (Vector2{-40, 0})) << "horizontal only, by the pointer";
}

TEST_F(UIScrollViewTest, ContentKeepsCoveringTheView)
{
    Down(0, 50, 20);
    Move(0, 90, 20); // dragging right from the left edge
    Up(0, 90, 20);
    Frame();
    EXPECT_EQ(content.GetComponent<UIRect>()->position.x, 0);
    Down(0, 90, 20);
    Move(0, -400, 20);
    Up(0, -400, 20);
    Frame();
    EXPECT_EQ(content.GetComponent<UIRect>()->position.x, -200) << "its right edge meets the view's";
}

TEST_F(UIScrollViewTest, AFlingGlidesOnInRealTimeWhileTheClockIsStopped)
{
    scroll.inertia = true;
    Down(0, 90, 20);
    Frame();
    // Steps of 20 px in successive frames give the view a speed to glide on with. The last move
    // shares its frame with the release, so the finger does not rest before letting go.
    Move(0, 70, 20);
    Frame();
    Move(0, 50, 20);
    Up(0, 50, 20);
    Frame();
    float letGo = content.GetComponent<UIRect>()->position.x;
    // A glide driven by scaled time would stand still here and leave x equal to letGo. The scale
    // is set through a static call, not on this test's engine, so it is put back to 1 for the
    // tests that follow.
    Time::SetTimeScale(0);
    for (int i = 0; i < 10; ++i) Frame();
    Time::SetTimeScale(1);
    EXPECT_LT(content.GetComponent<UIRect>()->position.x, letGo);
    EXPECT_LT(scroll.velocity.x, 0);
}
