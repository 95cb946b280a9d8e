/*
 * Builds an engine with input, UI, a game state and the HUD from its template, and lets a test act
 * on it as a player would. Pointer and Send just queue an event; it is carried out when Frame runs
 * the engine, which Tap and TapKey do themselves. SetUp points the scene loader at a folder of
 * tiny scenes, so the HUD's buttons have something to load, and TearDown puts the global time
 * scale and asset folder back.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "audio/AudioBehaviours.hpp"
#include "audio/SFXPlayer.hpp"
#include "audio/SFXPlayerPool.hpp"
#include "game/GameComponents.hpp"
#include "game/GameDataFile.hpp"
#include "game/GameState.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/SceneLoader.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "support/LogCapture.hpp"
#include "platform/storage/Settings.hpp"
#include "support/TempDataFolder.hpp"
#include "platform/ui/UIComponents.hpp"
#include "platform/ui/UIRect.hpp"
#include "platform/ui/UISystem.hpp"
#include "ui/GameUIComponents.hpp"
#include "ui/UIGameSceneController.hpp"

// A scene with a game state and the HUD template, driven a frame at a time
// with the same pointer and key events the window sends.
class HudTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The component types are registered before the HUD template that names them is
        // instantiated.
        RegisterUIComponents();
        QV::RegisterGameUIComponents();
        QV::RegisterGameComponents();
        Settings::OverridePath("");
        // Comes before Instantiate, which needs the templates linked into the new asset folder.
        WriteLevelScenes();
        input = &engine.AddSystem<Input>();
        ui = &engine.AddSystem<UISystem>();
        gs = &engine.CreateObject("GameState").AddComponent<QV::GameState>();
        hudObject = engine.Instantiate("HUD", {});
        ASSERT_NE(hudObject, nullptr) << "the HUD template loads";
        hud = hudObject->GetComponent<QV::UIGameSceneController>();
        ASSERT_NE(hud, nullptr);
        Frame(); // the HUD's first frame
    }
    void TearDown() override
    {
        // A test may end while paused, and a time scale left at 0 would stop the clock of the next
        // one.
        Time::SetTimeScale(1);
        SceneLoader::SetAssetDir(SNW_ASSET_DIR);
    }

    // Every scene the HUD's buttons load, each holding just the HUD, in an
    // asset folder that shares the game's templates.
    void WriteLevelScenes()
    {
        const std::string assets = folder.File("assets");
        std::filesystem::create_directories(assets + "/scenes");
        std::filesystem::create_directory_symlink(std::string(SNW_ASSET_DIR) + "/templates", assets + "/templates");
        std::filesystem::create_directory_symlink(std::string(SNW_ASSET_DIR) + "/sounds", assets + "/sounds");
        for (const char* name : {"MainMenu", "GameScene", "Level1", "Level2", "Level3", "Level4", "Level5"})
            std::ofstream(assets + "/scenes/" + name + ".json")
                << R"({"scene": ")" << name << R"(", "objects": [ { "id": "hud", "template": "HUD" } ]})";
        SceneLoader::SetAssetDir(assets);
    }

    // The first object called `name` under the HUD (under `within` when given).
    SceneObject& Find(const std::string& name, const std::string& within = "")
    {
        SceneObject* root = within.empty() ? hudObject : FindUnder(*hudObject, within);
        SceneObject* o = root ? FindUnder(*root, name) : nullptr;
        EXPECT_NE(o, nullptr) << "the HUD has no " << within << "/" << name;
        // A miss has already failed the test above; the HUD's own object keeps the reference valid
        // so the test can run on.
        return o ? *o : *hudObject;
    }
    static SceneObject* FindUnder(SceneObject& root, const std::string& name)
    {
        // Depth first: a child's whole subtree is searched before its next sibling, and root's own
        // name is not compared. Of two objects with the same name the first on this path wins, so
        // a caller after the other must pass `within` to Find.
        for (Transform* t : root.transform().children()) {
            SceneObject& c = t->gameObject();
            if (c.name == name) return &c;
            if (SceneObject* deeper = FindUnder(c, name)) return deeper;
        }
        return nullptr;
    }

    void Pointer(InputEvent::Type type, int id, Vector2 p)
    {
        InputEvent e;
        e.type = type;
        e.pointerId = id;
        e.position = p;
        e.device = InputDevice::Touch;
        input->Queue(e);
    }
    static Vector2 Centre(const SceneObject& o) { return UIRect::AreaOf(o).Centre(); }
    void Down(const SceneObject& o, int id = 0) { Pointer(InputEvent::Type::PointerDown, id, Centre(o)); }
    void Up(const SceneObject& o, int id = 0) { Pointer(InputEvent::Type::PointerUp, id, Centre(o)); }
    // A tap on an element, carried out by the next frame.
    void Tap(const SceneObject& o)
    {
        // Press and release are queued at the same point before a single frame, so the HUD gets
        // both in that frame.
        Down(o);
        Up(o);
        Frame();
    }
    void Send(InputEvent::Type type, Key k = Key::None, InputDevice device = InputDevice::Keyboard)
    {
        InputEvent e;
        e.type = type;
        e.key = k;
        e.device = device;
        input->Queue(e);
    }
    void TapKey(Key k, InputDevice device = InputDevice::Keyboard)
    {
        // Unlike Tap, press and release get a frame each, so a TapKey moves the clock on by two
        // frames.
        Send(InputEvent::Type::KeyDown, k, device);
        Frame();
        Send(InputEvent::Type::KeyUp, k, device);
        Frame();
    }
    void Frame() { engine.Frame(kFrame); }
    // The scene's sound players, so a test can hear what the HUD plays.
    void AddSoundPool()
    {
        // Needed before the press whose sound is to be counted, as SoundsPlaying finds nothing
        // without players in the scene.
        RegisterAudioComponents();
        QV::RegisterAudioBehaviours();
        engine.AddSystem<AudioSystem>(true);
        engine.BeginConstruction();
        engine.CreateObject("Pool").AddComponent<QV::SFXPlayerPool>();
        engine.EndConstruction(true);
    }
    int SoundsPlaying(const std::string& clip) const
    {
        int n = 0;
        // A player without a clip adds 0, and two players holding the same clip add 2.
        for (QV::SFXPlayer* p : engine.FindObjectsOfType<QV::SFXPlayer>()) n += p->clip && p->clip->name == clip;
        return n;
    }
    void RunFor(float seconds)
    {
        // Stopping half a frame early keeps float error from adding a frame: for 1 second the
        // limit is 59.5 frames, so t takes 60 values from 0 to 59 frames.
        for (float t = 0; t < seconds - kFrame / 2; t += kFrame) Frame();
    }
    QV::GameData Saved()
    {
        // Reads into a separate object, so the result shows what was stored and not what gs holds.
        // Initialize runs first to give the fields their starting values.
        QV::GameData probe;
        probe.Initialize();
        QV::GameDataFile::LoadSaveData(probe);
        return probe;
    }

    static constexpr float kFrame = 1 / 60.f; // s

    TempDataFolder folder;
    LogCapture log;
    // Destroyed before the folder and the log declared above it. The pointers below are not owned,
    // and a scene load leaves hud and hudObject out of date.
    Engine engine;
    Input* input = nullptr;
    UISystem* ui = nullptr;
    QV::GameState* gs = nullptr;
    SceneObject* hudObject = nullptr;
    QV::UIGameSceneController* hud = nullptr;
};
