#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/EngineSystem.hpp"
#include "platform/core/Event.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/SequenceRunner.hpp"

// Owns the scene objects and the systems, and runs the frame loop:
//   physics steps (FixedUpdate, step, contacts) → input and UI events →
//   Start / Update → due delayed calls, then due sequences → LateUpdate →
//   destroy queue → a pending scene load.
// One engine is current at a time (Engine::Current()); tests make their own.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    // --- objects -----------------------------------------------------------
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // A copy of a template from assets/templates at a world position; null
    // (with a logged error) when the template cannot be made.
    SceneObject* Instantiate(const std::string& templateName, Vector3 position, SceneObject* parent = nullptr);
    // The object (and its children) go at the end of this frame.
    void Destroy(SceneObject& obj);
    void Destroy(Component& c);
    // Keeps a root object when the scene is replaced.
    void DontDestroyOnLoad(SceneObject& obj);

    SceneObject* Find(std::string_view name) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const
    {
        std::vector<T*> out;
        for (auto& o : objects_) {
            if (o->destroying_ || o->staged_ || (!includeInactive && !o->activeInHierarchy())) continue;
            for (auto& c : o->components_)
                if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        }
        return out;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const
    {
        auto all = FindObjectsOfType<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }

    // --- scenes ------------------------------------------------------------
    // Replaces the current scene before the next frame's updates.
    void LoadScene(const std::string& nameOrPath);
    // Loads at once (start-up, tests). On failure the current scene stays and
    // `error` names the file, object and problem; the caller reports it.
    bool LoadSceneNow(const std::string& nameOrPath, std::string& error);
    // The same, logging the error itself: for callers with no one to hand it to.
    bool LoadSceneNow(const std::string& nameOrPath);
    const std::string& sceneName() const { return sceneName_; }
    bool HasPendingScene() const { return !pendingScene_.empty(); }
    // Raised after the old scene's objects are gone, before the new one wakes.
    Event<> sceneUnloaded;
    // Raised after a new scene has been loaded and woken.
    Event<> sceneLoaded;

    // --- quitting ----------------------------------------------------------
    // Ends the game after this frame: `quitting` is raised at once (the last
    // save), then the runner stops. Asking twice raises it once.
    void Quit();
    bool quitRequested() const { return quitRequested_; }
    Event<> quitting;

    // --- frame loop --------------------------------------------------------
    // One frame of `realDelta` seconds of real time.
    void Frame(float realDelta);

    // --- systems -----------------------------------------------------------
    template <class T, class... Args>
    T& AddSystem(Args&&... args)
    {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *s;
        systems_.push_back(std::move(s));
        return ref;
    }
    template <class T>
    T* GetSystem() const
    {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    SequenceRunner& sequences() { return sequences_; }

    // Used by the scene loader: objects built while constructing are woken
    // together by EndConstruction, after all their fields are set.
    void BeginConstruction();
    std::vector<SceneObject*> EndConstruction(bool keep);

    // Called by Transform and SceneObject.
    void NotifyMoved(SceneObject& obj);
    void NotifyLayerChanged(SceneObject& obj);
    void OnComponentAdded(SceneObject& obj, Component& c);
    void OnActiveChanged(SceneObject& obj, bool nowActive);
    void OnEnabledChanged(Component& c);
    // Called by Behaviour::Rouse, and for every dozing behaviour by RouseAll
    // (a change that any of them may have to see, such as the language).
    void Rouse(Behaviour& b);
    void RouseAll();

private:
    void Wake(SceneObject& obj);
    // An inactive object's behaviours leave the hook lists until it is active again.
    void DozeInactive(SceneObject& obj);
    void RouseActive(SceneObject& obj);
    void WakeComponent(Component& c);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void RunPhysicsSteps();
    void RunStarts();
    // Puts a behaviour that was enabled before its first frame back among those awaiting Start.
    void AwaitStart(Behaviour& b);
    // One per-frame hook on every started, active and enabled behaviour that has it.
    void CallStarted(void (Behaviour::*hook)(), uint8_t emptyBit);
    // The behaviours that may have the hook, in behaviours_ order (for
    // Update, those not dozing).
    std::vector<Behaviour*>& HookList(uint8_t emptyBit);
    void RebuildHookList(std::vector<Behaviour*>& list, uint8_t emptyBit);
    void BehavioursChanged() { ++behaviourGeneration_; }
    // No more hooks, sequences or delayed calls for a behaviour that is going.
    void ForgetBehaviour(Behaviour& b);
    void ProcessDestroyQueue();
    void DestroyNow(SceneObject& obj);
    void DestroyComponentNow(Component& c);
    void UnloadScene();
    void CompactObjects();
    // Drops the objects of a failed build, which were never woken.
    void DiscardStaged(const std::vector<SceneObject*>& built);

    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Behaviour*> behaviours_;
    // Per hook, the behaviours not known to lack it, rebuilt when the list or what is known changes.
    struct Hooks {
        std::vector<Behaviour*> list;
        uint64_t builtAt = 0;
    };
    std::array<Hooks, 3> hooks_;
    uint64_t behaviourGeneration_ = 1;
    uint64_t nextSerial_ = 1;
    bool dozersInUpdateList_ = false; // dozing behaviours met in the Update list, to drop before its next pass
    // A hook pass under way: the list, the entry being called and the end of
    // the entries it calls; an outer pass, when a hook runs another.
    struct Walk {
        std::vector<Behaviour*>* list;
        size_t index;
        size_t end;
        Walk* outer;
    };
    Walk* walk_ = nullptr;
    std::vector<Behaviour*> unstarted_; // in behaviours_ order; nulls and started ones dropped after each pass
    size_t* startIndex_ = nullptr;      // the entry a Start pass is at
    std::vector<SceneObject*> staged_;
    int constructionDepth_ = 0;
    std::vector<Ref<SceneObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    bool needsCompact_ = false;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    SequenceRunner sequences_;
    std::string sceneName_;
    std::string pendingScene_;
    bool quitRequested_ = false;
    double fixedAccumulator_ = 0;
    Engine* previous_ = nullptr;
};
