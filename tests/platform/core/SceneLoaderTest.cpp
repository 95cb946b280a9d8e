/*
 * Runs scene and template JSON through a real Engine and checks the objects, the error texts and
 * the log that come out. The fixture points the loader at a temporary asset folder, each test
 * writes its files there, and then it loads them at once with LoadSceneNow, at the end of a frame
 * with LoadScene, or as a single template with Instantiate. Mover and Marker are the component
 * types the files name, so both must be registered before a load. The asset folder, the log echo
 * and Marker's counter are shared by the whole process and have to be put back or reset between
 * tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/ComponentRegistry.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneDumper.hpp"
#include "platform/core/SceneLoader.hpp"
#include "support/LogCapture.hpp"

namespace fs = std::filesystem;

namespace {
// Has fields of several kinds (number, whole number, flag, text, vector, reference, list of
// references), so that one component can exercise the loader's conversions and their errors.
class Mover final : public Behaviour {
    SNW_COMPONENT(Mover)
public:
    float speed = 1;
    int lives = 3;
    bool armed = false;
    std::string label;
    Vector2 size{1, 1};
    Ref<SceneObject> target;
    std::vector<Ref<SceneObject>> list;
    // The names given here are the keys in the scene files, and they come back in error texts and
    // in the dump; renaming one breaks the JSON in the tests below.
    void Fields(FieldVisitor& v) override
    {
        v("speed", speed);
        v("lives", lives);
        v("armed", armed);
        v("label", label);
        v("size", size);
        v("target", target);
        v("list", list);
    }
};

class Marker final : public Behaviour {
    SNW_COMPONENT(Marker)
public:
    Ref<Mover> mover; // a reference that needs a Mover on the target
    void Fields(FieldVisitor& v) override { v("mover", mover); }
    // Static, so the count outlives the instances it counts. It also carries over from test to
    // test: set it to 0 before relying on it.
    inline static int destroyed = 0;
    void OnDestroy() override { ++destroyed; }
};

class SceneLoaderTest : public ::testing::Test {
protected:
    // Runs before each test, so the components are registered again and again in one process. The
    // process id in the folder name keeps test runs going on at the same time out of each other's
    // files.
    void SetUp() override
    {
        ComponentRegistry::Register<Mover>();
        ComponentRegistry::Register<Marker>();
        dir = fs::temp_directory_path() / ("snw_scenes_" + std::to_string(::getpid()));
        fs::create_directories(dir / "scenes");
        fs::create_directories(dir / "templates");
        SceneLoader::SetAssetDir(dir.string());
        Log::SetEcho(false);
    }
    // The asset folder and the echo are static settings, which later tests in this process would
    // inherit. The engine is a member of the fixture and is destroyed only after this, when the
    // folder is already gone.
    void TearDown() override
    {
        SceneLoader::SetAssetDir(SNW_ASSET_DIR);
        Log::SetEcho(true);
        fs::remove_all(dir);
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the next line loads it. The subfolder in rel must exist already.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
    // Uses the overload that hands the error to the caller. EXPECT_FALSE does not stop the test,
    // so a scene that loads by mistake still returns here, and the caller then fails on the text
    // it searches for.
    std::string LoadError(const std::string& scene)
    {
        std::string err;
        EXPECT_FALSE(engine.LoadSceneNow(scene, err));
        return err;
    }
    fs::path dir;
    Engine engine;
};
} // namespace

TEST_F(SceneLoaderTest, BuildsObjectsFieldsReferencesAndTemplates)
{
    // "@eye" is written against the ids inside the template, so it must resolve to the child of
    // the copy being built, whatever id the instance has in the scene.
    Write("templates/Walker.json", R"({"template": "Walker", "object": {
        "name": "Walker", "tag": "Enemy", "components": [{"type": "Mover", "speed": 2, "target": "@eye"}],
        "children": [{"id": "eye", "name": "Eye", "position": [0, 0.5]}]}})");
    // The instance names Mover again to change a field, not to add a second one: lives becomes 5
    // while speed stays at the template's 2. "@w1/eye" reaches from the scene into the instance,
    // and null is a valid list entry that gives an empty reference.
    Write("scenes/A.json", R"({"scene": "A", "objects": [
        {"id": "w1", "template": "Walker", "position": [3, 1], "components": [{"type": "Mover", "lives": 5}]},
        {"id": "m", "name": "Marker", "components": [{"type": "Marker", "mover": "@w1"},
                                                    {"type": "Mover", "list": ["@w1", "@w1/eye", null]}]}]})");
    ASSERT_TRUE(engine.LoadSceneNow("A"));
    EXPECT_EQ(engine.sceneName(), "A");
    SceneObject* walker = engine.Find("Walker");
    ASSERT_NE(walker, nullptr);
    auto* mover = walker->GetComponent<Mover>();
    EXPECT_FLOAT_EQ(mover->speed, 2);            // from the template
    EXPECT_EQ(mover->lives, 5);                  // the instance's own value
    ASSERT_TRUE(mover->target);
    EXPECT_EQ(mover->target->name, "Eye");       // template-internal reference
    // The instance stands at y = 1 and the eye is 0.5 above its parent, so the world position is
    // 1.5.
    EXPECT_FLOAT_EQ(mover->target->transform().position().y, 1.5f);
    auto* marker = engine.Find("Marker")->GetComponent<Marker>();
    // The file names an object, but the field is a Ref<Mover>: the loader has to find the Mover on
    // that object.
    EXPECT_EQ(marker->mover.get(), mover);
    auto& list = engine.Find("Marker")->GetComponent<Mover>()->list;
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1]->name, "Eye");
    EXPECT_FALSE(list[2]);
}

TEST_F(SceneLoaderTest, ProblemsNameTheFileTheObjectAndWhatIsWrong)
{
    struct Case {
        const char* file;
        const char* problem;
    };
    // Each file below has one mistake, so that the error found can only be about that one.
    Write("scenes/BadJson.json", "{ not json");
    Write("scenes/NoObjects.json", R"({"scene": "x"})");
    Write("scenes/UnknownField.json", R"({"objects": [{"id": "p", "components": [{"type": "Mover", "sped": 1}]}]})");
    Write("scenes/WrongType.json", R"({"objects": [{"id": "p", "components": [{"type": "Mover", "lives": "3"}]}]})");
    Write("scenes/UnknownType.json", R"({"objects": [{"id": "p", "components": [{"type": "Nope"}]}]})");
    Write("scenes/UnknownTemplate.json", R"({"objects": [{"id": "p", "template": "Ghost"}]})");
    Write("scenes/UnknownRef.json", R"({"objects": [{"id": "p", "components": [{"type": "Mover", "target": "@q"}]}]})");
    Write("scenes/RefLacksComponent.json",
          R"({"objects": [{"id": "a"}, {"id": "p", "components": [{"type": "Marker", "mover": "@a"}]}]})");
    Write("scenes/DuplicateId.json", R"({"objects": [{"id": "a"}, {"id": "a"}]})");
    Write("scenes/UnknownKey.json", R"({"objects": [{"id": "a", "positon": [1, 2]}]})");
    // 1e39 is a valid JSON number and fits a double, but it is past the largest float, about
    // 3.4e38; unchecked it could not be held as a finite position.
    Write("scenes/HugePosition.json", R"({"objects": [{"id": "p", "position": [1e39, 0]}]})");
    Write("scenes/InfiniteScale.json", R"({"objects": [{"id": "p", "scale": [1e300, 1]}]})");
    // -2e9 would fit a float, so the limit tested here is narrower than the type's own range; the
    // same goes for 123456789 in HugeVector.
    Write("scenes/HugeRotation.json", R"({"objects": [{"id": "p", "rotation": -2e9}]})");
    Write("scenes/HugeField.json", R"({"objects": [{"id": "p", "components": [{"type": "Mover", "speed": 1e39}]}]})");
    Write("scenes/HugeVector.json",
          R"({"objects": [{"id": "p", "components": [{"type": "Mover", "size": [1, 123456789]}]}]})");
    // One past-the-range case for int: 3000000000 is above 2147483647, the largest 32-bit value.
    Write("scenes/HugeWhole.json", R"({"objects": [{"id": "p", "components": [{"type": "Mover", "lives": 3000000000}]}]})");
    // 4294967296 is 2 to the power 32. Cut down to 32 bits it would become 0, a valid layer, so
    // the check has to come before any narrowing.
    Write("scenes/HugeLayer.json", R"({"objects": [{"id": "p", "layer": 4294967296}]})");
    // Folders whose names end in .json exist on disk, so a test for existence alone would let them
    // through. They must be told apart from "Missing", for which no file is written.
    fs::create_directories(dir / "scenes/Folder.json");
    fs::create_directories(dir / "templates/FolderTemplate.json");
    Write("scenes/TemplateFolder.json", R"({"objects": [{"id": "t", "template": "FolderTemplate"}]})");
    // The template holds itself as a child, so building it without a check would never end.
    Write("templates/Loop.json", R"({"object": {"children": [{"template": "Loop"}]}})");
    Write("scenes/TemplateLoop.json", R"({"objects": [{"id": "a", "template": "Loop"}]})");
    Case cases[] = {
        {"BadJson", "not valid JSON"},
        {"NoObjects", "needs an \"objects\" list"},
        {"UnknownField", "object 'p': unknown field 'sped' on Mover"},
        {"WrongType", "object 'p': field 'lives': expected a whole number"},
        {"UnknownType", "object 'p': unknown component type 'Nope'"},
        {"UnknownTemplate", "object 'p': unknown template 'Ghost'"},
        {"UnknownRef", "object 'p': field 'target': no object with id 'q'"},
        {"RefLacksComponent", "object 'a' has no"},
        {"DuplicateId", "object 'a': the id is used twice"},
        {"UnknownKey", "object 'a': unknown key 'positon'"},
        {"TemplateLoop", "template 'Loop' contains itself"},
        {"Missing", "no such scene file"},
        {"Folder", "Folder.json: is a folder, not a file"},
        {"TemplateFolder", "object 't': template file"},
        {"HugePosition", "object 'p': 'position': the number 1e+39 is out of range"},
        {"InfiniteScale", "object 'p': 'scale': the number"},
        {"HugeRotation", "object 'p': 'rotation': the number -2000000000.0 is out of range"},
        {"HugeField", "object 'p': field 'speed': the number 1e+39 is out of range"},
        {"HugeVector", "object 'p': field 'size': the number 123456789 is out of range"},
        {"HugeWhole", "object 'p': field 'lives': the number 3000000000 is out of range"},
        {"HugeLayer", "object 'p': unknown layer 4294967296"},
    };
    // All cases share one engine in which no load has succeeded, so any object found after a case
    // is left over from its failed build.
    for (auto& c : cases) {
        std::string err = LoadError(c.file);
        EXPECT_NE(err.find(c.problem), std::string::npos) << c.file << ": " << err;
        // These two are not required to name the scene file; the problem text checked above
        // already names the template.
        if (std::string(c.file) != "UnknownTemplate" && std::string(c.file) != "TemplateLoop") {
            EXPECT_NE(err.find(std::string(c.file) + ".json"), std::string::npos) << err;
        }
        EXPECT_TRUE(engine.objects().empty()) << c.file << " left objects behind";
    }
}

TEST_F(SceneLoaderTest, AFailedLoadKeepsTheCurrentScene)
{
    Write("scenes/Good.json", R"({"objects": [{"id": "a", "name": "Keep"}]})");
    Write("scenes/Bad.json", R"({"objects": [{"id": "a", "components": [{"type": "Nope"}]}]})");
    ASSERT_TRUE(engine.LoadSceneNow("Good"));
    EXPECT_FALSE(engine.LoadSceneNow("Bad"));
    EXPECT_EQ(engine.sceneName(), "Good");
    EXPECT_NE(engine.Find("Keep"), nullptr);
}

// A failed load is said once: by the caller that took the error, or, when
// no one took it (a scene change asked for during a frame), by the engine.
TEST_F(SceneLoaderTest, AFailedLoadIsReportedOnce)
{
    Write("scenes/Bad.json", R"({"objects": [{"id": "a", "components": [{"type": "Nope"}]}]})");
    LogCapture log;
    // Three ways to ask for the same bad scene follow. With an error string the log stays empty,
    // and without one the engine logs the problem. The log count runs on through the test, so 2 at
    // the end means one more line, not two.
    std::string error;
    EXPECT_FALSE(engine.LoadSceneNow("Bad", error));
    EXPECT_EQ(log.Count(Log::Level::Error), 0u) << "the caller reports it";
    EXPECT_FALSE(engine.LoadSceneNow("Bad"));
    EXPECT_EQ(log.Count(Log::Level::Error, "unknown component type 'Nope'"), 1);
    // Only asks for the change; the load, and with it the error, comes in the Frame below.
    engine.LoadScene("Bad");
    engine.Frame(1 / 60.f);
    EXPECT_EQ(log.Count(Log::Level::Error, "unknown component type 'Nope'"), 2);
}

TEST_F(SceneLoaderTest, LoadSceneReplacesBeforeTheNextFrameAndKeepsPersistentObjects)
{
    Write("scenes/One.json", R"({"objects": [{"id": "a", "name": "Old", "components": [{"type": "Marker"}]}]})");
    Write("scenes/Two.json", R"({"objects": [{"id": "b", "name": "New"}]})");
    ASSERT_TRUE(engine.LoadSceneNow("One"));
    // Made by code and marked to persist, so it belongs to no scene file and has to outlive the
    // change.
    auto& keeper = engine.CreateObject("Keeper");
    engine.DontDestroyOnLoad(keeper);
    // A Ref turns false once its object is destroyed, so it can be asked after the change, when a
    // plain pointer would dangle.
    Ref<SceneObject> old(engine.Find("Old"));
    int unloaded = 0;
    engine.sceneUnloaded.Add([&] { ++unloaded; });
    // Earlier tests may have destroyed Markers, and the count below must be this scene's single
    // one.
    Marker::destroyed = 0;

    engine.LoadScene("Two");
    EXPECT_TRUE(old) << "the scene changes at the end of the frame, not at the call";
    engine.Frame(1 / 60.f);
    EXPECT_FALSE(old);
    EXPECT_EQ(Marker::destroyed, 1);
    EXPECT_EQ(unloaded, 1);
    EXPECT_EQ(engine.sceneName(), "Two");
    EXPECT_NE(engine.Find("New"), nullptr);
    EXPECT_NE(engine.Find("Keeper"), nullptr);
}

TEST_F(SceneLoaderTest, InstantiateMakesAFreshCopyAtAPosition)
{
    Write("templates/Coin.json", R"({"object": {"name": "Coin", "tag": "Coin", "children": [{"id": "glow"}],
        "components": [{"type": "Mover", "target": "@glow"}]}})");
    // The same template is used twice, to show that the second copy shares nothing with the first
    // that matters here: position and inner references are its own.
    SceneObject* a = engine.Instantiate("Coin", {1, 2});
    SceneObject* b = engine.Instantiate("Coin", {4, 2});
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->tag, "Coin");
    EXPECT_FLOAT_EQ(b->transform().position().x, 4);
    // "@glow" must lead to the child of the same copy. If references were resolved once for the
    // template, both copies would point at one glow.
    EXPECT_NE(a->GetComponent<Mover>()->target.get(), b->GetComponent<Mover>()->target.get());
    EXPECT_EQ(a->GetComponent<Mover>()->target->transform().parent(), &a->transform());
    EXPECT_EQ(engine.Instantiate("NoSuchTemplate", {}), nullptr);
}

// A build that fails after its behaviours were made leaves nothing behind
// that the next frames read: no behaviour in the frame passes, no child
// under the parent it was meant for (run under the sanitizers too).
TEST_F(SceneLoaderTest, AFailedBuildLeavesNothingTheNextFramesRead)
{
    // The order matters: the Marker is valid and comes first, so a behaviour already exists when
    // "fast" is refused as the Mover's speed.
    Write("templates/Broken.json", R"({"object": {"name": "Broken", "components": [{"type": "Marker"},
        {"type": "Mover", "speed": "fast"}], "children": [{"id": "c", "components": [{"type": "Marker"}]}]}})");
    // Here a whole valid object comes before the broken one, so the failed load has to take back
    // finished objects as well as the half-built one.
    Write("scenes/Broken.json", R"({"objects": [{"id": "a", "components": [{"type": "Marker"}]},
        {"id": "b", "template": "Broken"}]})");
    SceneObject& holder = engine.CreateObject("Holder");
    holder.AddComponent<Mover>();
    // Lets the engine run once with the holder, so that the failed build happens in a running
    // engine and not an untouched one.
    engine.Frame(1 / 60.f);

    EXPECT_EQ(engine.Instantiate("Broken", {}, &holder), nullptr);
    EXPECT_TRUE(holder.transform().children().empty()) << "the parent keeps no child of the failed build";
    EXPECT_FALSE(engine.LoadSceneNow("Broken"));
    // Leftovers would be touched in the frame passes, not at the failure itself, so a few frames
    // have to run before the counts mean anything.
    for (int i = 0; i < 3; ++i) engine.Frame(1 / 60.f);
    // The one object left is Holder, which was made by code before the failed load.
    EXPECT_EQ(engine.objects().size(), 1u);
    EXPECT_EQ(engine.FindObjectsOfType<Marker>(true).size(), 0u);
}

TEST_F(SceneLoaderTest, DumpListsObjectsAndFields)
{
    // 1.23456 has more digits than the dump keeps: it is expected as 1.2346, rounded to four
    // places. The target points back at its own object and must be written as the "@a" it was read
    // from.
    Write("scenes/D.json", R"({"objects": [{"id": "a", "name": "A", "position": [1.23456, -0.5],
        "components": [{"type": "Mover", "speed": 2.5, "target": "@a"}]}]})");
    ASSERT_TRUE(engine.LoadSceneNow("D"));
    std::string dump = SceneDumper::Dump(engine);
    EXPECT_NE(dump.find("\"speed\": 2.5"), std::string::npos) << dump;
    EXPECT_NE(dump.find("1.2346"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"target\": \"@a\""), std::string::npos) << dump;
}

TEST_F(SceneLoaderTest, AnUnknownTagLoadsWithOneWarningNamingTheFileObjectAndTag)
{
    LogCapture log;
    Write("templates/Thing.json", R"({"template": "Thing", "object": {"name": "Thing", "tag": "Brik"}})");
    Write("scenes/Tags.json", R"({"objects": [{"id": "hero", "tag": "Player"}, {"id": "typo", "tag": "Playr"},
                                              {"id": "t", "template": "Thing"}]})");
    std::string err;
    ASSERT_TRUE(engine.LoadSceneNow("Tags", err)) << err;
    // Two in all, from "Playr" and "Brik"; "Player" is a known tag and adds none.
    EXPECT_EQ(log.Count(Log::Level::Warning, "unknown tag"), 2);
    EXPECT_EQ(log.Count(Log::Level::Warning, "Tags.json: object 'typo': unknown tag 'Playr'"), 1);
    // The template's root has no id, so the warning uses its name, and it names the template's
    // file, where the mistake is, not the scene that uses it.
    EXPECT_EQ(log.Count(Log::Level::Warning, "Thing.json: object 'Thing': unknown tag 'Brik'"), 1);
    // The object has no "name" in the file, so this also relies on the id standing in as its name.
    ASSERT_NE(engine.Find("typo"), nullptr);
    EXPECT_EQ(engine.Find("typo")->tag, "Playr") << "kept as written";
}
