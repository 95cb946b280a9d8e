#pragma once
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/GameHost.hpp"
#include "platform/core/Log.hpp"
#include "support/TempDataFolder.hpp"

// A host's scene dump, read by object id: an object missing from the dump
// (or a component missing from it) reads as null, so a check fails plainly.
struct SceneDump {
    nlohmann::json root;

    const nlohmann::json& Object(const std::string& id) const
    {
        for (auto& o : root["objects"])
            if (o.value("id", "") == id) return o;
        static const nlohmann::json none;
        return none;
    }
    const nlohmann::json& Component(const std::string& id, const std::string& type) const
    {
        for (auto& c : Object(id)["components"])
            if (c["type"] == type) return c;
        static const nlohmann::json none;
        return none;
    }
    bool Has(const std::string& id) const { return !Object(id).is_null(); }
    double X(const std::string& id) const { return Object(id)["position"][0].get<double>(); }
    double Y(const std::string& id) const { return Object(id)["position"][1].get<double>(); }
    const nlohmann::json& Player() const { return Component("player", "Player"); }
    bool PlayerDead() const { return Player()["isDead"].get<bool>(); }
    // How many active objects carry this name (pooled pieces share one).
    int ActiveNamed(const std::string& name) const
    {
        int n = 0;
        for (auto& o : root["objects"])
            if (o.value("name", "") == name && o["active"].get<bool>()) ++n;
        return n;
    }
};

// A demo scene played from an input script in a fresh data folder, dumped at
// chosen frames; the log stays quiet while it runs.
class SceneScenarioTest : public ::testing::Test {
protected:
    void Start(const std::string& scene, const char* script)
    {
        Log::SetEcho(false);
        std::string error;
        ASSERT_TRUE(host.LoadScene(scene, error)) << error;
        ASSERT_TRUE(host.SetInputScriptText(script, error)) << error;
    }
    void TearDown() override { Log::SetEcho(true); }
    // Runs on to this frame of the scene and dumps it there.
    SceneDump RunTo(long long frame)
    {
        host.RunFrames(frame - ran_);
        ran_ = frame;
        return {nlohmann::json::parse(host.Dump())};
    }

    TempDataFolder folder; // the scene's GameState saves here
    GameHost host{GameHost::Options{}};
    long long ran_ = 0;
};
