/*
 * Looks for texts too wide for their place in each listed language. The first test starts a game
 * host per language and scene, pushes the changing labels to long values, then lets CheckLabel
 * compare each UIText with its box, its framed parent and its icon; the second measures ad and tip
 * lines against the card's inner width without a scene. Both gather problems in a string stream
 * and compare it with the empty string, so one failure lists all misfits of a scene or language.
 * The language is a global setting, so each test puts English back at its end.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/GameHost.hpp"
#include "game/GameOptions.hpp"
#include "game/GameState.hpp"
#include "game/HintTips.hpp"
#include "platform/core/AssetFolder.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Translations.hpp"
#include "platform/render/PixelFont.hpp"
#include "platform/render/RenderMetrics.hpp"
#include "platform/services/AdCatalog.hpp"
#include "platform/services/HouseAdPainter.hpp"
#include "platform/ui/UIImage.hpp"
#include "platform/ui/UIRect.hpp"
#include "platform/ui/UIText.hpp"
#include "support/LogCapture.hpp"
#include "support/TempDataFolder.hpp"
#include "ui/UIGameSceneController.hpp"
#include "support/SceneInLanguage.hpp"

// Every text the game shows, laid out in its own box in each language: it
// stays inside the box, off the edges of the button or panel it sits on, and
// clear of the icon beside it.
namespace {
constexpr int kInset = 2; // pixels a label keeps from the edge of its button or panel
const char* const kLanguages[] = {"en", "es", "pt"};
const char* const kScenes[] = {"Consent", "MainMenu", "LevelSelect", "Level1", "SolutionScene"};

// Built from the object upwards, each parent's name put in front, so a message reads root first.
std::string PathOf(const SceneObject& o)
{
    std::string path = o.name;
    for (const Transform* t = o.transform().parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
    return path;
}

// A sprite without a border does not count as a frame, so a label on it is not held to kInset.
bool IsFramed(const SceneObject& o)
{
    const UIImage* image = o.GetComponent<UIImage>();
    return image && image->sprite && image->border > 0;
}

// What the flow writes into the labels at their longest: slots in use, an
// unpaid checkpoint offer.
void FillDynamicTexts(GameHost& host)
{
    if (QV::GameState* gs = QV::GameState::instance) {
        for (auto& slot : gs->gameData.saveSlots) {
            slot.Use();
            slot.lives = -100;
            slot.level = 4;
        }
        gs->gameData.coins = 1;
        gs->gameData.restarts = 0;
    }
    // Reloaded after the state has changed, so that the scene's labels are made from the new
    // values.
    host.engine().LoadScene(host.engine().sceneName());
    host.RunFrames(2);
    if (auto* hud = QV::UIGameSceneController::instance) hud->RefreshCheckpointOffers();
}

void CheckLabel(const UIText& label, std::ostringstream& out)
{
    const SceneObject& o = label.gameObject();
    if (label.text.empty()) return;
    const ScreenRect box = UIRect::AreaOf(o);
    const int shadow = label.shadow ? UIText::kShadowOffset : 0;
    const int w = label.PreferredWidth() + shadow;
    const std::string what = PathOf(o) + " \"" + Tr(label.text) + "\"";
    // Half a pixel of slack for boxes of fractional width: 50 px passes in 49.5 but not in 49.4.
    if (static_cast<float>(w) > box.w + 0.5f) out << what << ": " << w << " px wide in a box of " << box.w << "\n";
    const Transform* parent = o.transform().parent();
    if (!parent) return;
    const SceneObject& frame = parent->gameObject();
    // Where the text lands: the alignment's share of the box left over.
    const float alignX = label.alignment.find("Left") != std::string::npos    ? 0.f
                         : label.alignment.find("Right") != std::string::npos ? 1.f
                                                                              : 0.5f;
    // A box at x 10, 100 wide, with a text of 60 gives 10..70 for left, 30..90 for centre and
    // 50..110 for right. A text wider than its box makes the remainder negative and sticks out.
    const float x0 = box.x + (box.w - static_cast<float>(w)) * alignX;
    const float x1 = x0 + static_cast<float>(w);
    if (IsFramed(frame)) {
        const ScreenRect f = UIRect::AreaOf(frame);
        if (x0 < f.x + kInset || x1 > f.xMax() - kInset)
            out << what << ": touches the edge of " << frame.name << " (" << x0 << ".." << x1 << " in " << f.x << ".."
                << f.xMax() << ")\n";
    }
    for (const Transform* t : parent->children()) {
        const SceneObject& icon = t->gameObject();
        // Siblings with a text of their own are labels and are left out here.
        if (&icon == &o || !icon.activeSelf() || !icon.GetComponent<UIImage>() || icon.GetComponent<UIText>()) continue;
        if (icon.name != "Icon") continue;
        const ScreenRect r = UIRect::AreaOf(icon);
        // The gap must be kept on both sides: beside an icon at 0..16 the label may start at 18
        // but not at 17.
        if (x0 < r.xMax() + kInset && r.x < x1 + kInset)
            out << what << ": touches its icon (" << x0 << ".." << x1 << " and " << r.x << ".." << r.xMax() << ")\n";
    }
}
} // namespace

TEST(TextFitTest, EveryLabelFitsItsBoxInEveryLanguage)
{
    LogCapture quiet;
    for (const char* language : kLanguages) {
        Translations::SetLanguage(language);
        for (const char* scene : kScenes) {
            SCOPED_TRACE(std::string(language) + " " + scene);
            // Declared before the host, so the folder outlives it.
            TempDataFolder folder;
            GameHost host({});
            ASSERT_TRUE(ShowSceneInLanguage(host, scene, language));
            FillDynamicTexts(host);
            // Without this a scene that came up in another language could pass unnoticed.
            ASSERT_EQ(Translations::Current(), language);
            std::ostringstream problems;
            for (UIText* label : host.engine().FindObjectsOfType<UIText>(true)) CheckLabel(*label, problems);
            EXPECT_EQ(problems.str(), "");
        }
    }
    BackToDefaultOptionsInEnglish();
}

// The house ads' cards and the hint's tips: every line inside the card's margins.
TEST(TextFitTest, EveryAdAndTipLineFitsTheCardInEveryLanguage)
{
    LogCapture quiet;
    const AdCatalog ads = AdCatalog::Load(AdCatalog::DefaultPath());
    const QV::HintTips tips = QV::HintTips::Load(AssetFolder::Path() + "/" + QV::HintTips::kFileName);
    std::vector<std::pair<std::string, int>> texts; // English text, scale
    for (const AdCatalog::Card& card : ads.cards) {
        texts.push_back({card.title, 2});
        for (const std::string& line : card.lines) texts.push_back({line, 1});
    }
    texts.push_back({tips.title, 2});
    for (const auto& [name, tip] : tips.segments) texts.push_back({tip, 1});
    for (const auto& [scene, sections] : tips.levels)
        for (const auto& s : sections) texts.push_back({s.tip, 1});
    const int room = HouseAdPainter::kCardWidth - 2 * HouseAdPainter::kMargin;
    const PixelFont& font = PixelFont::Default();
    for (const char* language : kLanguages) {
        Translations::SetLanguage(language);
        std::ostringstream problems;
        for (const auto& [english, scale] : texts) {
            // Translated first and split afterwards, since one text may hold several lines and
            // each must fit alone.
            std::istringstream lines(Tr(english));
            for (std::string line; std::getline(lines, line);)
                if (font.Measure(line, scale) > room)
                    problems << language << " \"" << line << "\": " << font.Measure(line, scale) << " px of " << room << "\n";
        }
        EXPECT_EQ(problems.str(), "");
    }
    Translations::SetLanguage(Translations::kEnglish);
}
