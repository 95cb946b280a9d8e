/*
 * Fits the level select screen to the level list, then handles its input. OnCreate matches covers
 * to levels by position: it reuses the scene's covers, has MakeCover and Page add those that are
 * lacking, and hides the surplus. The page strip and the pager's icons are resized only when the
 * list outgrows the scene's covers. After that the screen waits to let touches through, and leaves
 * for the main menu on a key or a button message.
 */
#include "ui/UILevelSelectController.hpp"

#include <algorithm>
#include <cctype>
#include <vector>

#include "game/GameState.hpp"
#include "game/LevelList.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/ui/UICanvasGroup.hpp"
#include "platform/ui/UIImage.hpp"
#include "platform/ui/UIRect.hpp"
#include "platform/ui/UIText.hpp"
#include "ui/ScrollSnapRect.hpp"
#include "ui/UICoverController.hpp"

namespace QV {
namespace {
// A new page or page icon takes the shape of the scene's first one.
void CopyRect(const SceneObject& from, UIRect& to)
{
    // Without a rect on the model, the new rect keeps its defaults.
    const UIRect* model = from.GetComponent<UIRect>();
    if (!model) return;
    to.anchorMin = model->anchorMin;
    to.anchorMax = model->anchorMax;
    to.pivot = model->pivot;
    to.position = model->position;
    to.size = model->size;
}
} // namespace

void UILevelSelectController::Fields(FieldVisitor& v)
{
    v("raycaster", raycaster);
    v("levels", levels);
    v("enableTouchesAfter", enableTouchesAfter);
}

void UILevelSelectController::OnCreate()
{
    SceneObject* pages = levels.get();
    if (!pages) return;
    std::vector<SceneObject*> covers;
    // Covers are gathered page by page in child order, and that order decides which level each one
    // shows. Children without a UICoverController, such as decoration, are passed over and take no
    // level.
    for (Transform* page : pages->transform().children())
        for (Transform* cover : page->children())
            if (cover->gameObject().GetComponent<UICoverController>()) covers.push_back(&cover->gameObject());
    const int count = LevelList::Count();
    for (int i = 0; i < count; ++i) {
        // `covers` isn't extended by MakeCover, so its size stays the scene's own count. With 9
        // scene covers and 11 levels, indices 0 to 8 reuse covers, while 9 and 10 are made.
        SceneObject* cover = i < static_cast<int>(covers.size()) ? covers[static_cast<size_t>(i)] : MakeCover(i);
        if (cover) DressCover(*cover, i);
    }
    // A shorter list than the scene's covers: the rest have no level to start.
    for (size_t i = static_cast<size_t>(std::max(count, 0)); i < covers.size(); ++i) covers[i]->SetActive(false);
    if (count > static_cast<int>(covers.size())) FitPagesAndIcons();
}

SceneObject* UILevelSelectController::Page(int index)
{
    // Needs `levels` to be set, which OnCreate checks before any cover is made.
    SceneObject* pages = levels.get();
    const auto& existing = pages->transform().children();
    // At most one page is added per call. This suffices because OnCreate asks for covers in rising
    // order.
    if (index < static_cast<int>(existing.size())) return &existing[static_cast<size_t>(index)]->gameObject();
    SceneObject& page = engine().CreateObject("Page" + std::to_string(index + 1), pages);
    UIRect& rect = page.AddComponent<UIRect>();
    if (!existing.empty()) CopyRect(existing.front()->gameObject(), rect);
    return &page;
}

SceneObject* UILevelSelectController::MakeCover(int index)
{
    // Integer division picks the page: with 3 to a page, index 10 goes to page 3, named "Page4" if
    // it has to be created.
    SceneObject* page = Page(index / kCoversPerPage);
    SceneObject* cover = engine().Instantiate("LevelCover", {}, page);
    if (!cover) return nullptr;
    cover->name = "Cover" + std::to_string(index + 1);
    // Only covers made here are given their level index; DressCover changes just the picture and
    // title, so the scene's covers keep the index they came with.
    if (auto* controller = cover->GetComponent<UICoverController>()) controller->levelIndex = index;
    // Repeated after each addition, since one more cover shifts the places of the others on the
    // page.
    CentreCovers(*page);
    return cover;
}

void UILevelSelectController::DressCover(SceneObject& cover, int index)
{
    const LevelEntry& level = LevelList::Levels()[static_cast<size_t>(index)];
    // The parts are found by child order, not by name: the picture must come first and the label
    // second in the cover.
    const auto& parts = cover.transform().children();
    if (parts.size() < 2) return;
    if (auto* art = parts[0]->gameObject().GetComponent<UIImage>()) art->SetSprite(AssetHandle<Sprite>(level.cover));
    std::string title = "LEVEL " + std::to_string(index + 1);
    if (!level.world.empty()) {
        std::string world = level.world;
        // toupper is undefined for negative values, so each char passes through unsigned char
        // first.
        for (char& c : world) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        title += "\n" + world;
    }
    if (auto* label = parts[1]->gameObject().GetComponent<UIText>()) label->text = title;
}

void UILevelSelectController::CentreCovers(SceneObject& page)
{
    const auto& covers = page.transform().children();
    // The page must hold at least one child, or the unsigned subtraction wraps; the caller has
    // just added one. Three covers at a spacing of 130 land at -130, 0 and 130, two at -65 and 65.
    const float middle = static_cast<float>(covers.size() - 1) / 2;
    for (size_t i = 0; i < covers.size(); ++i)
        if (auto* rect = covers[i]->gameObject().GetComponent<UIRect>())
            rect->position.x = (static_cast<float>(i) - middle) * kCoverSpacing;
}

void UILevelSelectController::FitPagesAndIcons()
{
    SceneObject* pages = levels.get();
    const auto& pageList = pages->transform().children();
    const int pageCount = static_cast<int>(pageList.size());
    UIRect* pagesRect = pages->GetComponent<UIRect>();
    // front() relies on a page being there: this runs only after MakeCover was called, and that
    // makes a page if none exists.
    const UIRect* pageRect = pageList.front()->gameObject().GetComponent<UIRect>();
    if (pagesRect && pageRect) pagesRect->size.x = pageRect->size.x * static_cast<float>(pageCount);
    // The pager shows one icon a page: it refuses them all when the counts differ.
    Transform* pager = pages->transform().parent();
    ScrollSnapRect* snap = pager ? pager->gameObject().GetComponent<ScrollSnapRect>() : nullptr;
    SceneObject* icons = snap ? snap->pageSelectionIcons.get() : nullptr;
    if (!icons || icons->transform().children().empty()) return;
    // The first icon serves as the pattern for the new ones, so a pager without icons gets none.
    SceneObject& model = icons->transform().children().front()->gameObject();
    for (int i = static_cast<int>(icons->transform().children().size()); i < pageCount; ++i) {
        SceneObject& icon = engine().CreateObject("Icon" + std::to_string(i + 1), icons);
        CopyRect(model, icon.AddComponent<UIRect>());
        UIImage& image = icon.AddComponent<UIImage>();
        if (const UIImage* first = model.GetComponent<UIImage>()) {
            image.sprite = first->sprite;
            image.raycastTarget = first->raycastTarget;
        }
    }
    const auto& all = icons->transform().children();
    // Old and new icons are spread around the centre together: four at a spacing of 12 sit at -18,
    // -6, 6 and 18.
    const float middle = static_cast<float>(all.size() - 1) / 2;
    for (size_t i = 0; i < all.size(); ++i)
        if (auto* rect = all[i]->gameObject().GetComponent<UIRect>())
            rect->position.x = (static_cast<float>(i) - middle) * kPageIconSpacing;
    // The strip only ever widens; a scene width that already holds the icons is kept.
    if (UIRect* iconsRect = icons->GetComponent<UIRect>())
        iconsRect->size.x = std::max(iconsRect->size.x, kPageIconSpacing * static_cast<float>(all.size()));
}

void UILevelSelectController::Start()
{
    // A delay of zero or less opens the covers to touch within Start itself, without a timer.
    if (enableTouchesAfter <= 0) {
        EnableTouches();
        return;
    }
    Invoke("EnableTouches", enableTouchesAfter, [this] { EnableTouches(); });
}

void UILevelSelectController::Update()
{
    if (Input::GetKeyDown(Key::Back) || Input::GetKeyDown(Key::Pause)) BackBtnPressed();
}

void UILevelSelectController::BackBtnPressed() { engine().LoadScene(GameState::kMainMenuScene); }

void UILevelSelectController::EnableTouches()
{
    // Nothing in this class sets the flag back to false, so the initial block has to come from the
    // scene's own setting.
    if (UICanvasGroup* r = raycaster.get()) r->interactable = true;
}

bool UILevelSelectController::OnUIMessage(const std::string& name, const std::string&)
{
    // The argument is ignored, as neither operation takes one; an unknown name returns false to
    // tell the sender it was not handled.
    if (name == "BackBtnPressed") BackBtnPressed();
    else if (name == "EnableTouches") EnableTouches();
    else return false;
    return true;
}

} // namespace QV
