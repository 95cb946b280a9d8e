/*
 * Checks the small helpers around the screen: the logo for a language, panel anchors fitted to the
 * safe area, the frame rate label and the screenshot tools. The first three groups build a few
 * objects in a bare Engine and step it by kFrame; the screenshot tools run in a full GameHost and
 * write PNGs below a temporary data folder. Screen, Time, Settings, Translations and the
 * environment are shared by the whole process, so tests restore what they changed there, or a
 * later test would start from it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/GameHost.hpp"
#include "game/RemoteConfig.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Translations.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Screen.hpp"
#include "platform/services/LogoLocalizer.hpp"
#include "platform/storage/Settings.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/UIImage.hpp"
#include "platform/ui/UIRect.hpp"
#include "platform/ui/UIText.hpp"
#include "support/LogCapture.hpp"
#include "support/TempDataFolder.hpp"
#include "ui/DebugPanelToggle.hpp"
#include "ui/DisplayFPS.hpp"
#include "ui/Localization.hpp"
#include "ui/SafeAreaAdjust.hpp"
#include "ui/ScreenshotKey.hpp"
#include "ui/ScreenshotManager.hpp"

namespace {
// One frame at 60 per second, so 30 frames are the half second and 60 the full second that the
// tests below count in.
constexpr float kFrame = 1 / 60.f; // s

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    // The old value is copied before the change, because setenv may invalidate the pointer getenv
    // returned. A null value removes the variable for the scope.
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name has to outlive this object, as the string literals
    // used here do.
    const char* name_;
    // Empty when the variable was not set before; the destructor then removes it again rather than
    // leaving it set to an empty text.
    std::optional<std::string> old_;
};
} // namespace

// --- Localization ---------------------------------------------------------------

class LocalizationTest : public ::testing::Test {
protected:
    // Gives each language a sprite name of its own, so the name on the image tells which logo was
    // chosen. The image member follows the newest object, so it must not be used after that object
    // is destroyed until Make runs again.
    Localization& Make()
    {
        SceneObject& obj = engine.CreateObject("Logo");
        obj.AddComponent<UIRect>();
        image = &obj.AddComponent<UIImage>();
        auto& l = obj.AddComponent<Localization>();
        l.LogoEn.Set("logo_en");
        l.LogoZh.Set("logo_zh");
        l.LogoJa.Set("logo_ja");
        l.LogoKo.Set("logo_ko");
        l.LogoEs.Set("logo_es");
        l.LogoPt.Set("logo_pt");
        l.logo = image;
        return l;
    }
    LogCapture log;
    Engine engine;
    UIImage* image = nullptr;
};

TEST_F(LocalizationTest, EachKeyShowsItsLogoComparedExactly)
{
    struct Case {
        const char* key;
        const char* logo;
    };
    // The whole key has to match, case included: "Logo-zh" gives the Chinese logo, while
    // "logo-zh", "Logo-ZH" and "Logo-zh " with a trailing space all fall back to the English one.
    const Case cases[] = {
        {"Logo-zh", "logo_zh"}, {"Logo-ja", "logo_ja"},    {"Logo-ko", "logo_ko"}, {"Logo-es", "logo_es"},
        {"Logo-pt", "logo_pt"}, {"Logo-en", "logo_en"}, {"logo-zh", "logo_en"}, {"Logo-ZH", "logo_en"},
        {"Logo-fr", "logo_en"}, {"", "logo_en"},           {"Logo-zh ", "logo_en"},
    };
    Localization& l = Make();
    for (const Case& c : cases) {
        // Cleared each round, since several cases in a row expect logo_en and would otherwise pass
        // on the sprite left by the one before.
        image->sprite = {};
        l.LocalizedLogo(c.key);
        EXPECT_EQ(image->sprite.name, c.logo) << "key \"" << c.key << "\"";
    }
}

// The game's language, not the desktop's: the OPTIONS choice wins, and the
// desktop's language counts only as the game's own choice of "desktop language".
TEST_F(LocalizationTest, TheGamesLanguageChoosesTheLogo)
{
    struct Case {
        const char* option;   // the LANGUAGE row: "" for the desktop's
        const char* language; // LANGUAGE
        const char* logo;
    };
    const Case cases[] = {
        {"es", "ja_JP:en_US", "logo_es"}, {"pt", "es_ES", "logo_pt"}, {"en", "pt_BR", "logo_en"},
        {"", "pt_BR", "logo_pt"},         {"", "es_ES.UTF-8", "logo_es"},
        {"", "ja_JP", "logo_en"}, // no Japanese texts: the menu is in English, so is its logo
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("option ") + c.option + " LANGUAGE=" + c.language);
        // The other locale variables are removed, so the settings of the machine running the tests
        // cannot decide a case.
        ScopedEnv language("LANGUAGE", c.language), lang("LANG", nullptr), all("LC_ALL", nullptr),
            messages("LC_MESSAGES", nullptr);
        // Comes after the environment is set, because the cases without an option take their
        // language from it.
        Translations::SetLanguage(c.option);
        Localization& l = Make();
        engine.Frame(kFrame); // its first frame asks the platform side, which answers by name
        EXPECT_EQ(image->sprite.name, c.logo);
        EXPECT_NE(l.javaObject, nullptr);
        // The old logo goes before the next case makes its own, so only one Localization is at
        // work in each round.
        engine.Destroy(l.gameObject());
        engine.Frame(kFrame);
    }
    // The language outlives the engine of this test, so English is put back for the tests that
    // follow.
    Translations::SetLanguage(Translations::kEnglish);
}

TEST_F(LocalizationTest, AnUnknownPlatformClassShowsTheEnglishLogo)
{
    TempDataFolder folder;
    const std::string settings = folder.File("settings.json");
    std::ofstream(settings) << R"({"logoLocalizerClass": "com.example.Missing"})";
    Settings::OverridePath(settings);
    ScopedEnv lang("LANGUAGE", "ja");
    Make();
    engine.Frame(kFrame);
    // Undone before the results are checked; the override would otherwise stay for later tests and
    // point into this test's temporary folder.
    Settings::OverridePath("");
    EXPECT_EQ(image->sprite.name, "logo_en");
    EXPECT_EQ(log.Count(Log::Level::Warning, "com.example.Missing"), 1);
}

TEST(LogoLocalizerTest, TheLanguageIsTheFirstPartOfALocaleEntry)
{
    struct Case {
        const char* locale;
        const char* language;
    };
    // The language ends at the first separator and comes out in lower case: "pt_BR:en" gives "pt"
    // and "KO" gives "ko". The C and POSIX locales name no language, so "C.UTF-8" gives an empty
    // text just as "C" does.
    for (Case c : {Case{"ja_JP.UTF-8", "ja"}, Case{"pt_BR:en", "pt"}, Case{"zh-Hans", "zh"}, Case{"KO", "ko"},
                   Case{"C", ""}, Case{"POSIX", ""}, Case{"C.UTF-8", ""}, Case{"", ""}})
        EXPECT_EQ(LogoLocalizer::LanguageOf(c.locale), c.language) << c.locale;
}

// --- SafeAreaAdjust -------------------------------------------------------------

class SafeAreaAdjustTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::Reset(); }
    void TearDown() override { Screen::Reset(); }
    // Without a rect the panel gets the component alone, and the rect member stays null, so such a
    // test must not read the anchors.
    SafeAreaAdjust& Make(bool withRect = true)
    {
        SceneObject& canvas = engine.CreateObject("Canvas");
        auto& c = canvas.AddComponent<Canvas>();
        SceneObject& panel = engine.CreateObject("Panel", &canvas);
        if (withRect) {
            rect = &panel.AddComponent<UIRect>();
            rect->size = {0, 0}; // the anchors alone size it, as in the scenes
        }
        auto& s = panel.AddComponent<SafeAreaAdjust>();
        s.canvas = &c;
        return s;
    }
    Engine engine;
    UIRect* rect = nullptr;
};

TEST_F(SafeAreaAdjustTest, ASafeAreaFrom80To2320OnA2400PixelCanvasSetsTheHorizontalAnchorsOnly)
{
    Screen::SetSize(2400, 1080);
    // The rectangle is x, y, width and height, so the right edge is 80 + 2240 = 2320. Divided by
    // the screen width of 2400, the edges become the anchors 0.0333 and 0.9667.
    Screen::SetSafeArea({80, 0, 2240, 1080});
    Make();
    engine.Frame(kFrame);
    EXPECT_NEAR(rect->anchorMin.x, 80 / 2400.f, 1e-6);
    EXPECT_NEAR(rect->anchorMax.x, 2320 / 2400.f, 1e-6);
    EXPECT_NEAR(rect->anchorMin.x, 0.0333f, 1e-4);
    EXPECT_NEAR(rect->anchorMax.x, 0.9667f, 1e-4);
    EXPECT_EQ(rect->anchorMin.y, 0);
    EXPECT_EQ(rect->anchorMax.y, 1);
}

TEST_F(SafeAreaAdjustTest, ARotationIsFollowedInTheNextFrame)
{
    Screen::SetSize(2400, 1080);
    Screen::SetSafeArea({80, 0, 2240, 1080});
    SafeAreaAdjust& s = Make();
    engine.Frame(kFrame);
    // Turned the other way round: the notch is now on the right.
    Screen::SetSafeArea({0, 0, 2240, 1080});
    Screen::SetOrientation(ScreenOrientation::LandscapeRight);
    EXPECT_NEAR(rect->anchorMin.x, 80 / 2400.f, 1e-6) << "not before the frame";
    engine.Frame(kFrame);
    // The area now runs from 0 to 2240, so the right anchor drops from 0.9667 to 2240 / 2400 =
    // 0.9333 while the left one reaches the screen's edge.
    EXPECT_EQ(rect->anchorMin.x, 0);
    EXPECT_NEAR(rect->anchorMax.x, 2240 / 2400.f, 1e-6);
    EXPECT_EQ(s.currentOrientation, ScreenOrientation::LandscapeRight);
    EXPECT_EQ(s.currentSafeArea, (SafeAreaRect{0, 0, 2240, 1080}));
}

TEST_F(SafeAreaAdjustTest, ASimulatedNotchTakesTheSameWidthFromBothSidesOfTheScreen)
{
    Screen::SetNotch(48); // of the headless 960 x 540
    Make();
    engine.Frame(kFrame);
    // 48 of 960 pixels is 0.05 on each side. On the 480 logical pixels of the canvas that same
    // share is 24.
    EXPECT_NEAR(rect->anchorMin.x, 0.05f, 1e-6);
    EXPECT_NEAR(rect->anchorMax.x, 0.95f, 1e-6);
    EXPECT_EQ(UIRect::AreaOf(rect->gameObject()).x, 24) << "24 of the 480 logical pixels";
    Screen::SetNotch(0);
    engine.Frame(kFrame);
    EXPECT_EQ(rect->anchorMin.x, 0);
    EXPECT_EQ(rect->anchorMax.x, 1);
}

TEST_F(SafeAreaAdjustTest, WithoutAPanelNothingHappens)
{
    Screen::SetNotch(48);
    SafeAreaAdjust& s = Make(/*withRect=*/false);
    engine.Frame(kFrame);
    EXPECT_FALSE(s.panelRect);
    // A second, different notch makes the component meet a change after its first frame too.
    // Nothing is expected afterwards: the test passes when neither the frame nor the direct call
    // fails without a panel.
    Screen::SetNotch(10);
    engine.Frame(kFrame); // a change with no panel to fit
    s.ApplySafeArea();
}

// --- DisplayFPS -----------------------------------------------------------------

class DisplayFPSTest : public ::testing::Test {
protected:
    QV::DisplayFPS& Make()
    {
        SceneObject& panel = engine.CreateObject("FPS");
        panel.AddComponent<UIRect>();
        label = &panel.AddComponent<UIText>();
        auto& fps = panel.AddComponent<QV::DisplayFPS>();
        // The toggle sits on an object of its own, outside the panel it switches, so it can still
        // react to the key while the panel is off.
        SceneObject& keys = engine.CreateObject("DebugKeys");
        keys.AddComponent<Snarewood::DebugPanelToggle>().panels = {Ref<SceneObject>(&panel)};
        return fps;
    }
    // Press and release go into separate frames, so the key is up again before the next call and
    // that one counts as a new press.
    void PressF3()
    {
        InputEvent e;
        e.type = InputEvent::Type::KeyDown;
        e.key = Key::Debug;
        input->Queue(e);
        engine.Frame(kFrame);
        e.type = InputEvent::Type::KeyUp;
        input->Queue(e);
        engine.Frame(kFrame);
    }
    Engine engine;
    // Has to stay below engine: members are initialized in the order they are declared, and this
    // one calls AddSystem on it.
    Input* input = &engine.AddSystem<Input>();
    UIText* label = nullptr;
};

TEST_F(DisplayFPSTest, TheHiddenPanelShowsOnF3AndReadsSixtyTwiceASecondAtASteady60)
{
    QV::DisplayFPS& fps = Make();
    engine.Frame(kFrame);
    EXPECT_FALSE(fps.gameObject().activeSelf()) << "hidden from the first frame";
    PressF3();
    ASSERT_TRUE(fps.gameObject().activeSelf());
    int changes = 0;
    std::string last = label->text;
    for (int f = 0; f < 120; ++f) {
        // Emptied before each frame, so a write can be seen even when it repeats the same "60".
        label->text = "";
        engine.Frame(kFrame);
        if (!label->text.empty()) {
            ++changes;
            last = label->text;
            EXPECT_EQ(label->text, "60");
        }
    }
    // 120 frames of 1/60 s are 2 s, and one reading per 0.5 s makes 4.
    EXPECT_EQ(changes, 4) << "once every half second";
    EXPECT_NEAR(fps.FPS, 60, 0.01);
    PressF3();
    EXPECT_FALSE(fps.gameObject().activeSelf());
}

TEST_F(DisplayFPSTest, AStoppedClockAddsNoFrameRate)
{
    QV::DisplayFPS& fps = Make();
    engine.Frame(kFrame);
    fps.gameObject().SetActive(true);
    int owner = 0;
    // The address of the local identifies who holds the clock; Resume needs the same one to end
    // this hold.
    Time::Stop(&owner);
    // Ten frames in which no game time passes. Dividing by that zero time would give an infinite
    // or undefined rate, which the isfinite check would catch and which must not linger in the
    // later readings.
    for (int f = 0; f < 10; ++f) engine.Frame(kFrame);
    Time::Resume(&owner);
    for (int f = 0; f < 60; ++f) engine.Frame(kFrame);
    EXPECT_TRUE(std::isfinite(fps.FPS));
    EXPECT_NEAR(fps.FPS, 60, 0.01);
}

TEST_F(DisplayFPSTest, WithTheRewardedLabelSetItShowsTheTwoRemoteAdIntervals)
{
    TempDataFolder folder;
    LogCapture lines;
    auto& config = engine.CreateObject("RemoteConfig").AddComponent<RemoteConfig>();
    SceneObject& panel = engine.CreateObject("AdIntervals");
    auto& fps = panel.AddComponent<QV::DisplayFPS>();
    auto& rewarded = engine.CreateObject("rewarded", &panel).AddComponent<UIText>();
    auto& interstitial = engine.CreateObject("interstitial", &panel).AddComponent<UIText>();
    // Setting these labels turns the component from counting frames to showing the intervals,
    // which is why FPS is still 0 below.
    fps.rewarded_ads_interval = &rewarded;
    fps.interstitial_interval = &interstitial;
    engine.Frame(kFrame);
    panel.SetActive(true); // as F3 does
    config.rewardedAdInterval = 90;
    config.interstitialInterval = 7;
    engine.Frame(kFrame);
    EXPECT_EQ(rewarded.text, "90");
    EXPECT_EQ(interstitial.text, "7");
    EXPECT_EQ(fps.FPS, 0) << "no frame rate is counted on this panel";
    // Changed after the first reading, so the label has to follow the config in later frames and
    // keep the fraction.
    config.rewardedAdInterval = 60.5f;
    engine.Frame(kFrame);
    EXPECT_EQ(rewarded.text, "60.5") << "in decimal, as the hint's log line writes it";
}

// --- ScreenshotManager ------------------------------------------------------------

TEST(ScreenshotManagerTest, TheFolderIsNamedAfterTheScreenSizeWithTheStoresTwoNames)
{
    // Only an exact match of width and height gets the prefix; other sizes give just the two
    // numbers, width first. The sides are not swapped, so 1242 x 2688 does not count as 2688 x
    // 1242.
    EXPECT_EQ(ScreenshotManager::FolderForScreenSize(2688, 1242), "6.5_2688x1242");
    EXPECT_EQ(ScreenshotManager::FolderForScreenSize(2208, 1242), "5.5_2208x1242");
    EXPECT_EQ(ScreenshotManager::FolderForScreenSize(1920, 1080), "1920x1080");
    EXPECT_EQ(ScreenshotManager::FolderForScreenSize(1242, 2688), "1242x2688") << "a portrait screen is not the store's";
}

class ScreenshotToolTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetSize(1920, 1080); }
    void TearDown() override { Screen::Reset(); }
    // The folder part repeats the size given in SetUp, and the number is the screen's index in the
    // tool's list, from 0.
    std::string Shot(int i) const { return folder.File("Screenshots/1920x1080/" + std::to_string(i) + ".png"); }
    // Folder and log stand before the host, so they are in place when it is constructed and are
    // destroyed only after it.
    TempDataFolder folder;
    LogCapture log;
    GameHost host{GameHost::Options{}};
};

TEST_F(ScreenshotToolTest, ThreeScreensGiveThreeFilesASecondApartWithTheClockStopped)
{
    Engine& engine = host.engine();
    SceneObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    std::vector<Ref<SceneObject>> screens;
    for (int i = 0; i < 3; ++i) {
        SceneObject& s = engine.CreateObject("Screen" + std::to_string(i), &canvas);
        s.AddComponent<UIRect>();
        screens.emplace_back(&s);
    }
    auto& tool = engine.CreateObject("Tool").AddComponent<ScreenshotManager>();
    // Handed over before the first frame runs, since that frame already takes the picture of
    // screen 0.
    tool.screens = screens;
    host.RunFrame();
    EXPECT_EQ(tool.filePath, "Screenshots/1920x1080");
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(std::filesystem::exists(Shot(0)));
    EXPECT_FALSE(std::filesystem::exists(Shot(1)));
    EXPECT_TRUE(screens[0]->activeSelf());
    EXPECT_FALSE(screens[1]->activeSelf());
    // 60 frames are one second. The time scale is 0 throughout, so the tool's wait has to count
    // real frame time, not game time.
    host.RunFrames(60);
    EXPECT_TRUE(std::filesystem::exists(Shot(1))) << "one second later";
    EXPECT_FALSE(screens[0]->activeSelf());
    host.RunFrames(60);
    EXPECT_TRUE(std::filesystem::exists(Shot(2)));
    // Two more seconds after the last picture, time enough for a fourth file or a hidden last
    // screen to show up if the tool did not stop at the end of its list.
    host.RunFrames(120);
    EXPECT_FALSE(std::filesystem::exists(Shot(3)));
    EXPECT_TRUE(screens[2]->activeSelf()) << "the last screen stays";
    EXPECT_EQ(Time::timeScale(), 0) << "and the clock stays stopped";
    // A 1920 x 1080 picture: the PNG's header says so.
    std::ifstream png(Shot(0), std::ios::binary);
    // Width and height sit at bytes 16 to 23 of a PNG, four bytes each with the highest first:
    // 1920 is 0, 0, 7, 128, as 7 * 256 + 128. The bytes are unsigned because 128 would turn
    // negative in a signed char.
    unsigned char header[24] = {};
    png.read(reinterpret_cast<char*>(header), sizeof header);
    EXPECT_EQ((header[16] << 24 | header[17] << 16 | header[18] << 8 | header[19]), 1920);
    EXPECT_EQ((header[20] << 24 | header[21] << 16 | header[22] << 8 | header[23]), 1080);

    engine.Destroy(tool.gameObject());
    host.RunFrame();
    EXPECT_EQ(Time::timeScale(), 1) << "leaving the tool lets the clock go";
}

TEST_F(ScreenshotToolTest, AFolderThatCannotBeMadeIsLoggedAndTheToolGoesOn)
{
    // A plain file already has the folder's name, so creating the folder has to fail.
    std::ofstream(folder.File("Screenshots")) << "a file where the folder should be";
    host.engine().CreateObject("Tool").AddComponent<ScreenshotManager>();
    // Three frames but one log line expected: the failure is not reported again in each frame.
    host.RunFrames(3);
    EXPECT_EQ(log.Count(Log::Level::Info, "ScreenshotManager: cannot create"), 1);
    // Removing the tool and running a frame releases the clock, which would otherwise stay stopped
    // for later tests.
    host.engine().Destroy(*host.engine().Find("Tool"));
    host.RunFrame();
}

TEST_F(ScreenshotToolTest, F12SavesOneScreenshotDuringPlay)
{
    std::string error;
    ASSERT_TRUE(host.LoadScene("Playground", error)) << error;
    host.AddDebugOverlay();
    host.RunFrames(10);
    InputEvent e;
    e.type = InputEvent::Type::KeyDown;
    e.key = Key::Screenshot;
    host.input().Queue(e);
    host.RunFrame();
    // The name joins the scene and the frame number: ten frames have run, so the key is handled in
    // the 11th.
    const std::string expected = folder.File("Screenshots/1920x1080/Playground-11.png");
    EXPECT_TRUE(std::filesystem::exists(expected)) << expected;
    EXPECT_EQ(Time::timeScale(), 1) << "play goes on";
}

TEST(ScreenshotsSceneTest, TheToolSceneWritesEachPreparedScreen)
{
    TempDataFolder folder;
    LogCapture log;
    GameHost host{GameHost::Options{}};
    std::string error;
    ASSERT_TRUE(host.LoadScene("Screenshots", error)) << error;
    // At one picture a second, the first at once, these four seconds cover up to four screens; a
    // longer list in the scene needs more frames here.
    host.RunFrames(4 * 60);
    const auto* tool = host.engine().FindObjectOfType<ScreenshotManager>();
    ASSERT_NE(tool, nullptr);
    ASSERT_GE(tool->screens.size(), 3u);
    // The count comes from the scene itself, and the folder carries the headless 960 x 540 because
    // this test sets no screen size.
    for (size_t i = 0; i < tool->screens.size(); ++i)
        EXPECT_TRUE(std::filesystem::exists(folder.File("Screenshots/960x540/" + std::to_string(i) + ".png"))) << i;
    EXPECT_EQ(log.Count(Log::Level::Warning), 0u);
}
