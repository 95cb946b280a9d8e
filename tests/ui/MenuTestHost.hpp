#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/GameHost.hpp"
#include "game/GameDataFile.hpp"
#include "game/GameState.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Screen.hpp"
#include "platform/ui/UIRect.hpp"
#include "support/LogCapture.hpp"
#include "support/TempDataFolder.hpp"
#include "ui/RatePrompt.hpp"

// The real menu scenes in the game's host, a fresh data folder each, driven
// with the pointer and key events the window sends. With SNW_SCREENSHOT_DIR
// set, Shot leaves PNGs there for a person to look at.
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Screen::Reset();
        Snarewood::RatePrompt::askedThisLaunch = false;
    }
    void TearDown() override { Screen::Reset(); }

    void Load(const std::string& scene)
    {
        std::string error;
        ASSERT_TRUE(host.LoadScene(scene, error)) << error;
        host.RunFrame(); // the scene's first frame
    }
    // Runs frames until a requested scene load has happened.
    void Settle(int frames = 2) { host.RunFrames(frames); }

    QV::GameState& state() { return *QV::GameState::instance; }
    SceneObject& Named(const std::string& name)
    {
        for (auto& o : host.engine().objects())
            if (o->name == name && !o->IsDestroying()) return *o;
        ADD_FAILURE() << "no object called " << name << " in " << host.engine().sceneName();
        return *host.engine().objects().front();
    }
    SceneObject& ById(const std::string& id)
    {
        for (auto& o : host.engine().objects())
            if (o->id == id && !o->IsDestroying()) return *o;
        ADD_FAILURE() << "no object with id " << id << " in " << host.engine().sceneName();
        return *host.engine().objects().front();
    }
    template <class T>
    T& Find()
    {
        T* t = host.engine().FindObjectOfType<T>();
        EXPECT_NE(t, nullptr);
        return *t;
    }

    void Pointer(InputEvent::Type type, Vector2 p)
    {
        InputEvent e;
        e.type = type;
        e.pointerId = 0;
        e.position = p;
        e.device = InputDevice::Touch;
        host.input().Queue(e);
    }
    // A tap on an element, carried out by the next frame.
    void Tap(const SceneObject& o)
    {
        Vector2 c = UIRect::AreaOf(o).Centre();
        Pointer(InputEvent::Type::PointerDown, c);
        Pointer(InputEvent::Type::PointerUp, c);
        host.RunFrame();
    }
    void SendKey(InputEvent::Type type, Key k)
    {
        InputEvent e;
        e.type = type;
        e.key = k;
        e.device = InputDevice::Keyboard;
        host.input().Queue(e);
    }
    void TapKey(Key k)
    {
        SendKey(InputEvent::Type::KeyDown, k);
        host.RunFrame();
        SendKey(InputEvent::Type::KeyUp, k);
        host.RunFrame();
    }
    QV::GameData Saved()
    {
        QV::GameData probe;
        probe.Initialize();
        QV::GameDataFile::LoadSaveData(probe);
        return probe;
    }
    void Shot(const std::string& name)
    {
        if (const char* dir = std::getenv("SNW_SCREENSHOT_DIR")) host.Screenshot(std::string(dir) + "/" + name);
    }

    TempDataFolder folder;
    LogCapture log;
    GameHost host{GameHost::Options{}};
};
