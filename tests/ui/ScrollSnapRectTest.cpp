/*
 * Drives a ScrollSnapRect pager inside a small engine and checks where its content comes to rest.
 * Build makes the canvas, view, content and pages and stores raw pointers to the newest set in the
 * fixture; a test may then adjust fields, and a first Frame runs before the layout is checked.
 * Swipes go through Drag, which hands the pager pointer events and moves the content itself, and
 * glides are played out with RunFor. A test that destroys a pager must call Build again before it
 * touches those pointers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/Engine.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/SpriteLibrary.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/UIButton.hpp"
#include "platform/ui/UIImage.hpp"
#include "platform/ui/UIRect.hpp"
#include "platform/ui/UIScrollView.hpp"
#include "platform/ui/UISystem.hpp"
#include "support/LogCapture.hpp"
#include "ui/ScrollSnapRect.hpp"

// A pager built in code: a view `viewWidth` pixels wide whose content holds
// `pages` children, driven one 60 Hz frame at a time.
class ScrollSnapRectTest : public ::testing::Test {
protected:
    void SetUp() override { engine.AddSystem<UISystem>(); }
    // Each call makes a pager of its own; a test may destroy the last one and build again.
    void Build(int pages, float viewWidth = 1000, bool horizontal = true, bool vertical = false)
    {
        SceneObject& canvas = engine.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        view = &engine.CreateObject("View", &canvas);
        auto& viewRect = view->AddComponent<UIRect>();
        viewRect.anchorMin = viewRect.anchorMax = {0, 0};
        viewRect.pivot = {0, 0};
        viewRect.size = {viewWidth, 200};
        scroll = &view->AddComponent<UIScrollView>();
        scroll->horizontal = horizontal;
        scroll->vertical = vertical;
        SceneObject& contentObj = engine.CreateObject("Content", view);
        content = &contentObj.AddComponent<UIRect>();
        // Anchored to the view's centre line, the content needs an offset even for page 0: with 3
        // pages of 1000 it is 1000, and the middle page shows at offset 0.
        content->anchorMin = {0.5f, 0};
        content->anchorMax = {0.5f, 1};
        for (int i = 0; i < pages; ++i) {
            SceneObject& page = engine.CreateObject("Page" + std::to_string(i), &contentObj);
            page.AddComponent<UIRect>().size = {viewWidth, 200};
        }
        scroll->content = content;
        pager = &view->AddComponent<ScrollSnapRect>();
    }
    // Page icons under their own parent; `withImage` false leaves one without a picture.
    SceneObject& Icons(int count, int withoutImage = -1)
    {
        SceneObject& parent = engine.CreateObject("Icons");
        for (int i = 0; i < count; ++i) {
            SceneObject& icon = engine.CreateObject("Icon" + std::to_string(i), &parent);
            icon.AddComponent<UIRect>();
            // The default of -1 matches no index, so each icon then has a UIImage.
            if (i != withoutImage) icon.AddComponent<UIImage>();
        }
        return parent;
    }
    // Writes through `pager`, so it has to follow Build; the tests call it before the first Frame.
    void UseIcons(SceneObject& parent)
    {
        pager->unselectedPage.Set("page_dot");
        pager->selectedPage.Set("page_dot_selected");
        pager->pageSelectionIcons = &parent;
    }
    void Frame() { engine.Frame(kFrame); }
    void RunFor(float seconds)
    {
        // Stopping half a frame early keeps the rounding error of the summed floats from adding a
        // frame: 2 s gives 120 frames.
        for (float t = 0; t < seconds - kFrame / 2; t += kFrame) Frame();
    }
    // A drag that moves the content `pixels` to the left over `seconds` of real time.
    void Drag(float pixels, float seconds)
    {
        UIPointerEvent e;
        pager->OnBeginDrag(e);
        pager->OnDrag(e); // the first move: the drag's start
        const float startX = content->position.x;
        // Rounding, not truncating, gives 12 steps for 0.2 s and 30 for 0.5 s even if the division
        // lands just under the whole number.
        const int steps = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 1; i <= steps; ++i) {
            Frame();
            content->position.x = startX - pixels * static_cast<float>(i) / static_cast<float>(steps);
            pager->OnDrag(e);
        }
        pager->OnEndDrag(e);
    }
    static constexpr float kFrame = 1 / 60.f; // s

    // Declared before the engine, so it is built first and destroyed last and is in place for the
    // engine's whole life.
    LogCapture log;
    Engine engine;
    // These point at the latest Build's objects and own nothing; they are null before the first
    // Build.
    SceneObject* view = nullptr;
    UIScrollView* scroll = nullptr;
    UIRect* content = nullptr;
    ScrollSnapRect* pager = nullptr;
};

TEST_F(ScrollSnapRectTest, ThreePagesInAThousandPixelViewSitSideBySide)
{
    Build(3);
    Frame();
    EXPECT_TRUE(pager->isHorizontal());
    EXPECT_EQ(content->size.x, 3000);
    const auto& children = content->gameObject().transform().children();
    // Pages are centred on the content: page i sits at i * 1000 - 1000.
    const float expectedX[] = {-1000, 0, 1000};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(children[i]->gameObject().GetComponent<UIRect>()->position.x, expectedX[i]) << "page " << i;
    ASSERT_EQ(pager->pagePositions().size(), 3u);
    // Each content position is the page's own x negated, which brings that page to the middle of
    // the view.
    EXPECT_EQ(pager->pagePositions()[0].x, 1000);
    EXPECT_EQ(pager->pagePositions()[1].x, 0);
    EXPECT_EQ(pager->pagePositions()[2].x, -1000);
    EXPECT_EQ(pager->fastSwipeThresholdMaxLimit(), 1000);
    EXPECT_EQ(content->position.x, 1000) << "page 0 is shown first";
    // Page 0 fills the view exactly.
    EXPECT_EQ(UIRect::AreaOf(children[0]->gameObject()).x, UIRect::AreaOf(*view).x);
}

TEST_F(ScrollSnapRectTest, AFastShortSwipeTurnsOnePageAndEverythingElseGoesToTheNearest)
{
    struct Case {
        const char* what;
        int fromPage;
        float pixelsLeft;
        float seconds;
        int expected;
    };
    // Worked from the content's x, where pages 0, 1 and 2 rest at 1000, 0 and -1000: a swipe of
    // 150 ends at 850, still nearest page 0, yet turns to page 1. 1600 ends at -600, 400 from page
    // 2 and 600 from page 1, so it goes two pages on. The slow 400 ends at 600, nearer page 0; the
    // slow 600 ends at 400, nearer page 1.
    const Case cases[] = {
        {"fast swipe of 150 to the left", 0, 150, 0.2f, 1},
        {"fast swipe of 150 to the right", 1, -150, 0.2f, 0},
        {"fast but more than a page (1200): the nearest page", 0, 1200, 0.2f, 1},
        {"fast and 1600: the nearest page is two pages on", 0, 1600, 0.2f, 2},
        {"fast but only 90 pixels: the nearest page", 0, 90, 0.2f, 0},
        {"slow drag of 400 in 0.5 s: the nearest page", 0, 400, 0.5f, 0},
        {"slow drag of 600 in 0.5 s: the nearest page", 0, 600, 0.5f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build(3);
        Frame();
        pager->SetPage(c.fromPage);
        Drag(c.pixelsLeft, c.seconds);
        // A glide runs even when the page stays the same, because the drag left the content off
        // its place; currentPage names the goal at once.
        EXPECT_TRUE(pager->isGliding());
        EXPECT_EQ(pager->currentPage(), c.expected);
        // 120 frames; the longest glide here, 850 pixels, needs 41.
        RunFor(2);
        EXPECT_FALSE(pager->isGliding());
        EXPECT_EQ(content->position.x, pager->pagePositions()[c.expected].x);
        // The view's parent is the canvas, so the row's whole pager goes before the next Build.
        engine.Destroy(view->transform().parent()->gameObject());
        Frame();
    }
}

TEST_F(ScrollSnapRectTest, TheGlideCoversASixthOfTheWayEachFrameAndStopsWithinHalfAPixel)
{
    Build(3);
    Frame();
    scroll->velocity = {300, 0};
    pager->LerpToPage(1); // from 1000 to 0
    Frame();
    EXPECT_NEAR(content->position.x, 1000 * 5 / 6.f, 0.01f);
    // 1000 * (5/6)^n falls below half a pixel at n = 42.
    for (int n = 2; n <= 41; ++n) Frame();
    EXPECT_TRUE(pager->isGliding()) << "0.56 pixels are left after 41 frames";
    Frame();
    EXPECT_FALSE(pager->isGliding());
    // Exact equality: the last half pixel is jumped, not left over.
    EXPECT_EQ(content->position.x, 0);
    EXPECT_EQ(scroll->velocity.x, 0) << "the scroll view's own glide ends with it";
}

TEST_F(ScrollSnapRectTest, TheGlideRunsOnRealTimeWhileTheGameClockIsStopped)
{
    Build(2);
    Frame();
    int owner = 0;
    Time::Stop(&owner);
    pager->NextScreen();
    // 60 frames, more than the 42 that a glide of 1000 pixels takes.
    RunFor(1);
    Time::Resume(&owner);
    EXPECT_EQ(content->position.x, pager->pagePositions()[1].x);
}

TEST_F(ScrollSnapRectTest, PagesBeyondTheEndsAreClamped)
{
    Build(3);
    Frame();
    pager->PreviousScreen();
    EXPECT_EQ(pager->currentPage(), 0);
    pager->SetPage(7);
    EXPECT_EQ(pager->currentPage(), 2);
    // SetPage moves the content at once; no Frame has run since the call.
    EXPECT_EQ(content->position.x, -1000);
    pager->NextScreen();
    EXPECT_EQ(pager->currentPage(), 2);
    pager->LerpToPage(-3);
    EXPECT_EQ(pager->currentPage(), 0);
}

TEST_F(ScrollSnapRectTest, ThePrevAndNextButtonsGlideOnePage)
{
    Build(3);
    SceneObject& next = engine.CreateObject("Next");
    auto& nextButton = next.AddComponent<UIButton>();
    SceneObject& prev = engine.CreateObject("Prev");
    auto& prevButton = prev.AddComponent<UIButton>();
    pager->nextButton = &next;
    pager->prevButton = &prev;
    Frame();
    // No frame runs between the clicks, so the second counts on from the page the first one chose:
    // 0, 1, 2, then back to 1.
    nextButton.Click();
    nextButton.Click();
    EXPECT_EQ(pager->currentPage(), 2);
    prevButton.Click();
    EXPECT_EQ(pager->currentPage(), 1);
    RunFor(2);
    EXPECT_EQ(content->position.x, 0);
}

TEST_F(ScrollSnapRectTest, ADirectionThatIsBothOrNeitherWarnsAndPagesHorizontally)
{
    for (bool both : {true, false}) {
        SCOPED_TRACE(both ? "both ways" : "neither way");
        Build(2, 400, both, both);
        Frame();
        EXPECT_TRUE(pager->isHorizontal());
        EXPECT_EQ(content->size.x, 800);
        engine.Destroy(view->transform().parent()->gameObject());
        Frame();
    }
    EXPECT_EQ(log.CountExactly("Confusing setting of horizontal/vertical direction. Default set to horizontal."), 2);
}

TEST_F(ScrollSnapRectTest, VerticalPagesRunTopToBottom)
{
    Build(3, 400, false, true);
    view->GetComponent<UIRect>()->size = {400, 200};
    for (Transform* t : content->gameObject().transform().children())
        t->gameObject().GetComponent<UIRect>()->size = {400, 200};
    // Build anchors the content for sideways paging; here it is stretched across and centred
    // vertically instead, before the first Frame.
    content->anchorMin = {0, 0.5f};
    content->anchorMax = {1, 0.5f};
    Frame();
    EXPECT_FALSE(pager->isHorizontal());
    EXPECT_EQ(content->size.y, 600);
    EXPECT_EQ(pager->fastSwipeThresholdMaxLimit(), 200);
    const auto& children = content->gameObject().transform().children();
    // Page 0 shows in the view, page 1 right under it.
    EXPECT_EQ(UIRect::AreaOf(children[0]->gameObject()).y, UIRect::AreaOf(*view).y);
    EXPECT_EQ(UIRect::AreaOf(children[1]->gameObject()).y, UIRect::AreaOf(*view).y + 200);
    pager->SetPage(2);
    EXPECT_EQ(UIRect::AreaOf(children[2]->gameObject()).y, UIRect::AreaOf(*view).y);
}

TEST_F(ScrollSnapRectTest, PageIconsNeedBothLooksAndOneIconPerPage)
{
    struct Case {
        const char* what;
        int icons;
        bool bothSprites;
        bool shown;
        int warnings;
    };
    const Case cases[] = {
        {"both looks, one icon a page", 3, true, true, 0},
        {"one look missing", 3, false, false, 0},
        {"two icons for three pages", 2, true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A capture for each row, so that a warning from one row is not counted in the next.
        LogCapture lines;
        Build(3);
        SceneObject& icons = Icons(c.icons);
        UseIcons(icons);
        if (!c.bothSprites) pager->selectedPage = {};
        Frame();
        EXPECT_EQ(pager->showsPageSelection(), c.shown);
        EXPECT_EQ(lines.CountExactly("Different count of pages and selection icons - will not show page selection"),
                  c.warnings);
        engine.Destroy(view->transform().parent()->gameObject());
        // The icons hang under a parent of their own, so destroying the canvas does not reach
        // them.
        engine.Destroy(icons);
        Frame();
    }
}

TEST_F(ScrollSnapRectTest, TheMarkedIconFollowsTheNearestPageAndAMissingImageIsSkipped)
{
    Build(3);
    SceneObject& icons = Icons(3, /*withoutImage=*/1);
    UseIcons(icons);
    Frame();
    EXPECT_EQ(log.CountExactly("Page selection icon at position 1 is missing Image component"), 1);
    // Gives null for icon 1, which has no UIImage, so ask it for 0 and 2 only.
    auto look = [&](int i) { return icons.transform().children()[i]->gameObject().GetComponent<UIImage>(); };
    EXPECT_EQ(look(0)->sprite.name, "page_dot_selected");
    EXPECT_EQ(look(0)->gameObject().GetComponent<UIRect>()->size, (Vector2{7, 7})) << "its sprite's own size";
    pager->LerpToPage(2);
    RunFor(2);
    EXPECT_EQ(look(0)->sprite.name, "page_dot");
    EXPECT_EQ(look(0)->gameObject().GetComponent<UIRect>()->size, (Vector2{5, 5}));
    EXPECT_EQ(look(2)->sprite.name, "page_dot_selected");
}
