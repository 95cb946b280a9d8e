#pragma once
#include <string>
#include <vector>

#include "platform/services/AdFill.hpp"

class Engine;
class FrameBuffer;

// The one place that knows every module of the game: registers their
// component types and adds the systems a running game needs.
class ComponentCatalog {
public:
    static void RegisterAll();
    // The component types and trigger scripts of the level-object modules
    // (motion, camera, enemies, objects, triggers, traps): what a level or a
    // course segment can be made of. Sorted; RegisterAll first.
    static const std::vector<std::string>& LevelFamilies();
    static void AddGameSystems(Engine& engine, bool silentAudio, AdFill adFill = {AdFill::Mode::Never, 0});
    // What is drawn over the world (the user interface, then the ads).
    static void DrawOverlays(Engine& engine, FrameBuffer& frame);
};
