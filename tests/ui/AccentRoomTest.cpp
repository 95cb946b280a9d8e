/*
 * Loads each listed scene in Spanish and Portuguese and works out, from layout numbers and not
 * from pixels, where the accents of a label's first line would be drawn. CheckRoom writes a line
 * of text for a label whose accents leave the screen or crowd the framed image it sits on, and
 * returns whether the label had such an accent. The test expects no text from a scene, and a total
 * of checked labels above zero, so it cannot pass by finding nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "app/GameHost.hpp"
#include "game/GameOptions.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Translations.hpp"
#include "platform/render/PixelFont.hpp"
#include "platform/ui/UIImage.hpp"
#include "platform/ui/UIRect.hpp"
#include "platform/ui/UIText.hpp"
#include "support/LogCapture.hpp"
#include "support/TempDataFolder.hpp"
#include "support/SceneInLanguage.hpp"

// The accents over capitals draw in the rows above a line's top, which no
// layout counts: in every language, those rows of a label's first line stay
// on the screen and inside the button or panel the label sits on.
namespace {
const char* const kLanguages[] = {"es", "pt"};
const char* const kScenes[] = {"Consent", "MainMenu", "LevelSelect", "Level1"};

bool HasAccentOver(const std::string& line)
{
    for (const char* tall : {"Á", "À", "Â", "Ã", "É", "Ê", "Í", "Ó", "Ô", "Õ", "Ú", "Ü", "Ñ", "ñ"})
        if (line.find(tall) != std::string::npos) return true;
    return false;
}

float AlignY(const std::string& alignment)
{
    // rfind with position 0 can match only at the start, so "TopLeft" gives 0 and "BottomRight"
    // gives 1.
    if (alignment.rfind("Top", 0) == 0) return 0.f;
    if (alignment.rfind("Bottom", 0) == 0) return 1.f;
    return 0.5f;
}

bool CheckRoom(const UIText& label, std::ostringstream& out)
{
    const std::string shown = Tr(label.text);
    // With no line break, find returns npos and substr keeps the whole text.
    const std::string first = shown.substr(0, shown.find('\n'));
    if (!HasAccentOver(first)) return false;
    const SceneObject& o = label.gameObject();
    const ScreenRect box = UIRect::AreaOf(o);
    // Alignment shares out the spare height: a box at y 10, 20 high, with text 12 high gives 10,
    // 14 or 18.
    const float top = std::floor(box.y + (box.h - static_cast<float>(label.PreferredHeight())) * AlignY(label.alignment));
    const float accentTop = top - static_cast<float>(PixelFont::Default().RowsAbove(label.scale));
    if (accentTop < 0) out << o.name << " \"" << shown << "\": its accents leave the screen\n";
    const Transform* parent = o.transform().parent();
    const UIImage* frame = parent ? parent->gameObject().GetComponent<UIImage>() : nullptr;
    if (!frame || !frame->sprite || frame->border <= 0) return true;
    const ScreenRect f = UIRect::AreaOf(parent->gameObject());
    // The frame's first row must stay clear: with f.y at 20, accents at 21 pass and at 20 are
    // reported.
    if (accentTop < f.y + 1)
        out << o.name << " \"" << shown << "\": its accents touch the top of " << parent->gameObject().name << "\n";
    return true;
}
} // namespace

TEST(AccentRoomTest, AccentsOverCapitalsStayInsideTheirFrames)
{
    LogCapture quiet;
    int accented = 0; // labels checked: the menus in Spanish and Portuguese have some
    for (const char* language : kLanguages) {
        for (const char* scene : kScenes) {
            SCOPED_TRACE(std::string(language) + " " + scene);
            TempDataFolder folder;
            GameHost host({});
            ASSERT_TRUE(ShowSceneInLanguage(host, scene, language));
            ASSERT_EQ(Translations::Current(), language);
            std::ostringstream problems;
            for (UIText* label : host.engine().FindObjectsOfType<UIText>(true)) accented += CheckRoom(*label, problems);
            EXPECT_EQ(problems.str(), "");
        }
    }
    EXPECT_GT(accented, 0) << "no label with an accent over a capital was found";
    BackToDefaultOptionsInEnglish();
}
