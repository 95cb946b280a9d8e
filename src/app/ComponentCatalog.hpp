#pragma once
#include "platform/services/AdFill.hpp"

class Engine;
class FrameBuffer;

// The one place that knows every module of the game: registers their
// component types and adds the systems a running game needs.
class ComponentCatalog {
public:
    static void RegisterAll();
    static void AddGameSystems(Engine& engine, bool silentAudio, AdFill adFill = {AdFill::Mode::Never, 0});
    // What is drawn over the world (the user interface, then the ads).
    static void DrawOverlays(Engine& engine, FrameBuffer& frame);
};
