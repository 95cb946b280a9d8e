/*
 * Registers the component types of every module once per process, adds the game's systems to an
 * engine and draws what lies over the world. RegisterAll also works out which names belong to the
 * level-object modules, by comparing the registered names before and after those modules register.
 * That makes its order matter: a module moved across the snapshot enters or leaves LevelFamilies.
 */
#include "app/ComponentCatalog.hpp"

#include <algorithm>
#include <iterator>

#include "audio/AudioBehaviours.hpp"
#include "camera/CameraComponents.hpp"
#include "enemies/EnemyComponents.hpp"
#include "game/GameComponents.hpp"
#include "motion/MotionComponents.hpp"
#include "objects/ObjectComponents.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/ComponentRegistry.hpp"
#include "platform/core/Engine.hpp"
#include "platform/physics/PhysicsComponents.hpp"
#include "platform/services/HouseAdNetwork.hpp"
#include "platform/services/ServiceTasks.hpp"
#include "platform/render/RenderComponents.hpp"
#include "platform/ui/UIComponents.hpp"
#include "platform/ui/UISystem.hpp"
#include "triggers/CourseComponents.hpp"
#include "triggers/TrapComponents.hpp"
#include "triggers/TriggerScriptRegistry.hpp"
#include "traps/LevelTrapComponents.hpp"
#include "ui/GameUIComponents.hpp"

namespace {
std::vector<std::string>& Families()
{
    // Built on first use and filled by RegisterAll; until then LevelFamilies returns an empty
    // list.
    static std::vector<std::string> families;
    return families;
}

// Every registered component type and trigger script, sorted.
std::vector<std::string> AllNames()
{
    std::vector<std::string> names = ComponentRegistry::Names();
    for (const std::string& s : QV::TriggerScriptRegistry::Names()) names.push_back(s);
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace

const std::vector<std::string>& ComponentCatalog::LevelFamilies() { return Families(); }

void ComponentCatalog::RegisterAll()
{
    static bool done = false;
    // Each GameHost calls this from its constructor, so a process that builds several hosts comes
    // through here again.
    if (done) return;
    done = true;
    RegisterPhysicsComponents();
    RegisterRenderComponents();
    RegisterAudioComponents();
    QV::RegisterGameComponents();
    QV::RegisterAudioBehaviours();
    RegisterUIComponents();
    QV::RegisterGameUIComponents();
    const std::vector<std::string> beforeLevelObjects = AllNames();
    RegisterMotionComponents();
    RegisterCameraComponents();
    RegisterTrapComponents();
    RegisterCourseComponents();
    RegisterObjectComponents();
    RegisterLevelTrapComponents();
    RegisterEnemyComponents();
    const std::vector<std::string> all = AllNames();
    // set_difference needs both lists sorted the same way, which AllNames sees to. With A, C
    // before and A, B, C, D after, the families are B and D.
    std::set_difference(all.begin(), all.end(), beforeLevelObjects.begin(), beforeLevelObjects.end(),
                        std::back_inserter(Families()));
}

void ComponentCatalog::AddGameSystems(Engine& engine, bool silentAudio, AdFill adFill)
{
    engine.AddSystem<ServiceTasks>();
    // After Input and before the UI: a full-screen ad takes the frame's presses.
    engine.AddSystem<HouseAdNetwork>(adFill);
    // After Input (added by the host), so the UI sees this frame's pointers.
    engine.AddSystem<UISystem>();
    engine.AddSystem<AudioSystem>(silentAudio);
}

void ComponentCatalog::DrawOverlays(Engine& engine, FrameBuffer& frame)
{
    // Both lookups are checked, so an engine without one of these systems simply draws nothing for
    // it. The ads come last and so cover the user interface.
    if (auto* ui = engine.GetSystem<UISystem>()) ui->Draw(frame);
    if (auto* ads = engine.GetSystem<HouseAdNetwork>()) ads->Draw(frame);
}
