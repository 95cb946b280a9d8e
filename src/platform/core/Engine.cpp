#include "platform/core/Engine.hpp"

#include <algorithm>
#include <bit>
#include <cassert>

#include "platform/core/Log.hpp"
#include "platform/core/SceneLoader.hpp"
#include "platform/core/Time.hpp"

namespace {
Engine* gCurrent = nullptr;
constexpr int kMaxStepsPerFrame = 8; // a long stall does not make physics race ahead
constexpr double kStepTolerance = 1e-6; // s: rounding in the accumulator never drops a step
} // namespace

// Engines nest: the newest is current, and each puts back the one it found. They must therefore
// end in reverse order of construction; after A then B, destroying B makes A current again.
Engine::Engine() : previous_(gCurrent)
{
    gCurrent = this;
    Time::Reset();
}

Engine::~Engine()
{
    sequences_.Clear();
    // Scene objects first, with their farewell hooks, while the systems they
    // talk to still exist; hooks may queue more objects, so drain the queue.
    for (auto& o : objects_)
        if (!o->transform().parent()) Destroy(*o);
    ProcessDestroyQueue();
    objects_.clear();
    systems_.clear();
    gCurrent = previous_;
}

Engine& Engine::Current()
{
    assert(gCurrent && "no engine is running");
    return *gCurrent;
}
bool Engine::HasCurrent() { return gCurrent != nullptr; }

// --- objects ---------------------------------------------------------------

SceneObject& Engine::CreateObject(std::string name, SceneObject* parent)
{
    auto obj = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& ref = *obj;
    objects_.push_back(std::move(obj));
    if (constructionDepth_ > 0) {
        ref.staged_ = true;
        staged_.push_back(&ref);
    }
    if (parent) ref.transform().SetParent(&parent->transform(), false);
    return ref;
}

SceneObject* Engine::Instantiate(const std::string& templateName, Vector3 position, SceneObject* parent)
{
    std::string error;
    BeginConstruction();
    SceneObject* root = SceneLoader::BuildTemplate(*this, templateName, parent, error);
    if (!root) {
        EndConstruction(false);
        Log::Error(error);
        return nullptr;
    }
    // Placed before the build ends, so when this is the outermost build OnCreate and OnEnable
    // already see the position.
    root->transform().SetPosition(position);
    EndConstruction(true);
    return root;
}

void Engine::BeginConstruction() { ++constructionDepth_; }

std::vector<SceneObject*> Engine::EndConstruction(bool keep)
{
    assert(constructionDepth_ > 0);
    if (--constructionDepth_ > 0) return {};
    std::vector<SceneObject*> built;
    built.swap(staged_);
    if (!keep) {
        DiscardStaged(built);
        return {};
    }
    for (SceneObject* o : built) o->staged_ = false;
    for (SceneObject* o : built)
        if (o->activeInHierarchy())
            Wake(*o);
        else
            DozeInactive(*o);
    return built;
}

void Engine::DiscardStaged(const std::vector<SceneObject*>& built)
{
    // Never woken: no hook ran, so the objects simply go, but nothing that
    // outlives them may still point at them: the behaviour list (a frame pass
    // may be walking it, so null, not erase) and a parent outside the build.
    for (SceneObject* o : built) {
        o->destroying_ = true;
        for (auto& c : o->components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) ForgetBehaviour(*b);
        Transform* parent = o->transform().parent();
        if (parent && !parent->gameObject().staged_) o->transform().SetParent(nullptr, false);
    }
    needsCompact_ = true;
    std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return o->staged_; });
}

void Engine::OnComponentAdded(SceneObject& obj, Component& c)
{
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        b->serial_ = nextSerial_++;
        behaviours_.push_back(b);
        unstarted_.push_back(b);
        b->awaitingStart_ = true;
        BehavioursChanged();
    }
    if (obj.staged_) return;
    if (!obj.activeInHierarchy()) {
        DozeInactive(obj);
        return;
    }
    WakeComponent(c);
}

void Engine::Wake(SceneObject& obj)
{
    // Components added by a hook land at the end and are woken when added.
    size_t n = obj.components_.size();
    for (size_t i = 0; i < n; ++i) WakeComponent(*obj.components_[i]);
}

// OnCreate runs once, even for a disabled component; OnEnable waits until the component is enabled
// and its object active. The second test comes after OnCreate because that hook may itself disable
// or destroy the component or deactivate its object.
void Engine::WakeComponent(Component& c)
{
    if (c.destroyed_) return;
    if (!c.created_) {
        c.created_ = true;
        c.OnCreate();
    }
    if (c.enabled_ && !c.destroyed_ && c.owner_->activeInHierarchy()) EnableComponent(c);
}

void Engine::EnableComponent(Component& c)
{
    if (c.enabledCalled_) return;
    c.enabledCalled_ = true;
    if (auto* b = dynamic_cast<Behaviour*>(&c); b && !b->started_ && !b->awaitingStart_) AwaitStart(*b);
    c.OnEnable();
}

void Engine::AwaitStart(Behaviour& b)
{
    // Back at its place by order, as if it had waited there all along: a
    // Start pass that is past that place starts it in the next frame.
    size_t at = unstarted_.size();
    while (at > 0 && (!unstarted_[at - 1] || unstarted_[at - 1]->serial_ > b.serial_)) --at;
    unstarted_.insert(unstarted_.begin() + static_cast<std::ptrdiff_t>(at), &b);
    b.awaitingStart_ = true;
    if (startIndex_ && at <= *startIndex_) ++*startIndex_;
}

void Engine::DisableComponent(Component& c)
{
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    c.OnDisable();
}

void Engine::OnEnabledChanged(Component& c)
{
    SceneObject& obj = *c.owner_;
    if (obj.staged_ || !obj.activeInHierarchy() || c.destroyed_) return;
    if (c.enabled_)
        WakeComponent(c);
    else
        DisableComponent(c);
}

void Engine::OnActiveChanged(SceneObject& obj, bool nowActive)
{
    if (obj.staged_) return;
    if (nowActive) {
        RouseActive(obj);
        Wake(obj);
        for (Transform* t : std::vector<Transform*>(obj.transform().children()))
            if (t->gameObject().activeSelf_) OnActiveChanged(t->gameObject(), true);
    } else {
        for (Transform* t : std::vector<Transform*>(obj.transform().children()))
            if (t->gameObject().activeSelf_) OnActiveChanged(t->gameObject(), false);
        for (auto& c : obj.components_) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) sequences_.StopAll(*b);
            DisableComponent(*c);
        }
        DozeInactive(obj);
    }
}

void Engine::DozeInactive(SceneObject& obj)
{
    for (auto& c : obj.components_)
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->dozedInactive_) {
            // One that dozed of itself stays dozing when it comes back.
            if (!b->dozing_) b->dozedInactive_ = true;
            b->dozing_ = true;
            BehavioursChanged();
        }
}

void Engine::RouseActive(SceneObject& obj)
{
    for (auto& c : obj.components_)
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->dozedInactive_) {
            b->dozedInactive_ = false;
            BehavioursChanged(); // back in the FixedUpdate and LateUpdate lists from the next pass
            Rouse(*b);
        }
}

// Marks the whole subtree at once, which hides it from Find, and queues children ahead of their
// parent: P with child C queues C, then P. The early return keeps a second call from queueing it
// twice.
void Engine::Destroy(SceneObject& obj)
{
    if (obj.destroying_) return;
    obj.destroying_ = true;
    for (Transform* t : obj.transform().children()) Destroy(t->gameObject());
    destroyObjects_.emplace_back(&obj);
}

void Engine::Destroy(Component& c)
{
    if (c.destroyed_) return;
    c.destroyed_ = true;
    destroyComponents_.emplace_back(&c);
}

void Engine::DontDestroyOnLoad(SceneObject& obj)
{
    // UnloadScene spares only persistent roots; a child would still go with its parent.
    if (obj.transform().parent()) obj.transform().SetParent(nullptr);
    obj.persistent_ = true;
}

SceneObject* Engine::Find(std::string_view name) const
{
    for (auto& o : objects_)
        if (!o->destroying_ && !o->staged_ && o->name == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

SceneObject* Engine::FindWithTag(std::string_view tag) const
{
    for (auto& o : objects_)
        if (!o->destroying_ && !o->staged_ && o->tag == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

void Engine::NotifyMoved(SceneObject& obj)
{
    for (auto& s : systems_) s->OnObjectMoved(obj);
}

void Engine::NotifyLayerChanged(SceneObject& obj)
{
    for (auto& s : systems_) s->OnLayerChanged(obj);
}

// --- frame loop ------------------------------------------------------------

void Engine::Frame(float realDelta)
{
    Time::unscaledDeltaTime_ = realDelta;
    Time::deltaTime_ = realDelta * Time::timeScale(); // 0 while anyone holds the clock
    Time::time_ += Time::deltaTime_;
    Time::unscaledTime_ += realDelta;
    Time::frameCount_++;

    RunPhysicsSteps();
    for (auto& s : systems_) s->BeginFrame();
    RunStarts();
    CallStarted(&Behaviour::Update, Behaviour::kNoUpdate);
    sequences_.RunFrame();
    CallStarted(&Behaviour::LateUpdate, Behaviour::kNoLateUpdate);
    for (auto& s : systems_) s->EndFrame();
    ProcessDestroyQueue();
    if (!pendingScene_.empty()) {
        std::string next;
        next.swap(pendingScene_);
        LoadSceneNow(next);
    }
}

void Engine::RunPhysicsSteps()
{
    fixedAccumulator_ += Time::deltaTime_;
    int steps = 0;
    while (fixedAccumulator_ >= Time::kFixedDeltaTime - kStepTolerance && steps < kMaxStepsPerFrame) {
        fixedAccumulator_ -= Time::kFixedDeltaTime;
        ++steps;
        CallStarted(&Behaviour::FixedUpdate, Behaviour::kNoFixedUpdate);
        for (auto& s : systems_) s->FixedStep(Time::kFixedDeltaTime);
        Time::physicsSteps_++;
        sequences_.RunPhysicsStep();
    }
    if (steps == kMaxStepsPerFrame) fixedAccumulator_ = 0;
}

std::vector<Behaviour*>& Engine::HookList(uint8_t emptyBit)
{
    Hooks& h = hooks_[static_cast<size_t>(std::countr_zero(emptyBit))];
    const bool update = emptyBit == Behaviour::kNoUpdate;
    if (h.builtAt != behaviourGeneration_) {
        RebuildHookList(h.list, emptyBit);
        h.builtAt = behaviourGeneration_;
        if (update) dozersInUpdateList_ = false;
    } else if (update && dozersInUpdateList_) {
        // A built list holds no nulls: a going behaviour makes it stale.
        std::erase_if(h.list, [](Behaviour* b) {
            if (!b->dozing_) return false;
            b->inUpdateList_ = false;
            return true;
        });
        dozersInUpdateList_ = false;
    }
    return h.list;
}

void Engine::RebuildHookList(std::vector<Behaviour*>& list, uint8_t emptyBit)
{
    const bool update = emptyBit == Behaviour::kNoUpdate;
    list.clear();
    for (Behaviour* b : behaviours_) {
        if (!b) continue;
        const bool in = !(b->emptyHooks_ & emptyBit) && !(update && b->dozing_) && !b->dozedInactive_;
        if (in) list.push_back(b);
        if (update) b->inUpdateList_ = in;
    }
}

void Engine::CallStarted(void (Behaviour::*hook)(), uint8_t emptyBit)
{
    // Behaviours that a hook adds wait for the next pass; the list is not
    // rebuilt during one (a going behaviour is nulled in it, a roused one put in).
    std::vector<Behaviour*>& list = HookList(emptyBit);
    const bool update = emptyBit == Behaviour::kNoUpdate;
    Walk walk{&list, 0, list.size(), walk_};
    walk_ = &walk;
    for (; walk.index < walk.end; ++walk.index) {
        Behaviour* b = list[walk.index];
        if (!b || !b->started_) continue;
        if (update && b->dozing_) {
            dozersInUpdateList_ = true;
            continue;
        }
        if (!b->isActiveAndEnabled()) continue;
        (b->*hook)();
        if (list[walk.index] && (b->emptyHooks_ & emptyBit)) BehavioursChanged();
    }
    walk_ = walk.outer;
}

void Engine::Rouse(Behaviour& b)
{
    if (!b.dozing_) return;
    b.dozing_ = false;
    if (b.inUpdateList_ || (b.emptyHooks_ & Behaviour::kNoUpdate) || b.destroyed_) return;
    Hooks& h = hooks_[static_cast<size_t>(std::countr_zero(Behaviour::kNoUpdate))];
    bool walked = false;
    for (Walk* w = walk_; w; w = w->outer) walked = walked || w->list == &h.list;
    if (h.builtAt != behaviourGeneration_ && !walked) return; // the rebuild takes it in
    // Its place by order. A built list holds no nulls; a stale one that a
    // pass walks may, and is searched from the end.
    size_t at = h.list.size();
    if (h.builtAt == behaviourGeneration_)
        at = static_cast<size_t>(std::lower_bound(h.list.begin(), h.list.end(), b.serial_,
                                                  [](const Behaviour* x, uint64_t s) { return x->serial_ < s; }) -
                                 h.list.begin());
    else
        while (at > 0 && (!h.list[at - 1] || h.list[at - 1]->serial_ > b.serial_)) --at;
    h.list.insert(h.list.begin() + static_cast<std::ptrdiff_t>(at), &b);
    b.inUpdateList_ = true;
    // A pass still to reach its place calls it; one past it does not again.
    for (Walk* w = walk_; w; w = w->outer) {
        if (w->list != &h.list) continue;
        if (at <= w->index) ++w->index;
        ++w->end;
    }
}

void Engine::RouseAll()
{
    for (size_t i = 0; i < behaviours_.size(); ++i)
        if (Behaviour* b = behaviours_[i]; b && b->dozing_ && !b->dozedInactive_) Rouse(*b);
}

void Engine::RunStarts()
{
    // Start runs for every woken behaviour before any Update of this frame;
    // behaviours made by a Start get theirs in the same pass. One that cannot
    // start yet leaves the list until it is enabled, so inactive ones cost nothing.
    size_t i = 0;
    startIndex_ = &i;
    for (; i < unstarted_.size(); ++i) {
        Behaviour* b = unstarted_[i];
        if (!b || b->started_) continue;
        if (!b->created_ || !b->isActiveAndEnabled()) {
            b->awaitingStart_ = false;
            unstarted_[i] = nullptr;
            continue;
        }
        b->started_ = true;
        b->Start();
    }
    startIndex_ = nullptr;
    std::erase_if(unstarted_, [](const Behaviour* b) { return !b || b->started_; });
}

void Engine::ProcessDestroyQueue()
{
    // Farewell hooks may queue more, so this repeats until both lists are empty. Each list is
    // moved out first, so those additions do not disturb the walk.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& r : comps)
            if (Component* c = r.get()) DestroyComponentNow(*c);
        auto objs = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& r : objs)
            if (SceneObject* o = r.get()) DestroyNow(*o);
    }
    CompactObjects();
}

void Engine::ForgetBehaviour(Behaviour& b)
{
    sequences_.StopAll(b);
    sequences_.CancelInvoke(b, nullptr);
    // Nulled rather than erased: a frame pass may be walking the list.
    auto* none = static_cast<Behaviour*>(nullptr);
    std::replace(behaviours_.begin(), behaviours_.end(), &b, none);
    std::replace(unstarted_.begin(), unstarted_.end(), &b, none);
    // The hook lists are rebuilt before their next pass; only those being walked must lose it now.
    for (Walk* w = walk_; w; w = w->outer) std::replace(w->list->begin(), w->list->end(), &b, none);
    BehavioursChanged();
}

void Engine::DestroyComponentNow(Component& c)
{
    if (auto* b = dynamic_cast<Behaviour*>(&c)) ForgetBehaviour(*b);
    DisableComponent(c);
    if (c.created_) c.OnDestroy();
    // The erase frees c, so its owner is fetched before.
    SceneObject& obj = *c.owner_;
    std::erase_if(obj.components_, [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
    needsCompact_ = true;
}

void Engine::DestroyNow(SceneObject& obj)
{
    // Children go with their parent, deepest first.
    for (Transform* t : std::vector<Transform*>(obj.transform().children())) DestroyNow(t->gameObject());
    obj.destroying_ = true;
    // Two passes: the components are all disabled before the first OnDestroy, so that hook still
    // finds its siblings in place.
    for (auto& c : obj.components_) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) ForgetBehaviour(*b);
        c->destroyed_ = true;
        DisableComponent(*c);
    }
    for (auto& c : obj.components_)
        if (c->created_) c->OnDestroy();
    obj.transform().SetParent(nullptr, false);
    // Marked dead only after the hooks; the memory stays until CompactObjects.
    obj.MarkDestroyed();
    for (auto& c : obj.components_) c->MarkDestroyed();
    needsCompact_ = true;
}

void Engine::CompactObjects()
{
    if (!needsCompact_) return;
    needsCompact_ = false;
    std::erase(behaviours_, nullptr);
    BehavioursChanged();
    std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return !o->IsAlive(); });
}

// --- scenes ----------------------------------------------------------------

void Engine::LoadScene(const std::string& nameOrPath) { pendingScene_ = nameOrPath; }

void Engine::Quit()
{
    if (quitRequested_) return;
    quitRequested_ = true;
    quitting.Raise();
}

bool Engine::LoadSceneNow(const std::string& nameOrPath)
{
    std::string error;
    if (LoadSceneNow(nameOrPath, error)) return true;
    Log::Error(error);
    return false;
}

// Builds the new scene before touching the old one, so a failed build leaves the old scene in
// place. The construction stays open across the unload, and its end wakes the new objects.
bool Engine::LoadSceneNow(const std::string& nameOrPath, std::string& error)
{
    std::string name;
    BeginConstruction();
    if (!SceneLoader::BuildScene(*this, nameOrPath, name, error)) {
        EndConstruction(false);
        return false;
    }
    // Park the new objects while the old scene goes, so they get no hooks yet.
    std::vector<SceneObject*> built;
    built.swap(staged_);
    // The new objects still carry their staged_ flag, which is how UnloadScene passes them over.
    UnloadScene();
    staged_ = std::move(built);
    // Farewell hooks still read the old name; sceneUnloaded handlers read the new one.
    sceneName_ = name;
    sceneUnloaded.Raise();
    EndConstruction(true);
    Log::Info("Scene loaded: " + name);
    sceneLoaded.Raise();
    return true;
}

void Engine::UnloadScene()
{
    for (auto& s : systems_) s->OnSceneUnloading();
    for (auto& o : objects_) {
        // Objects already being destroyed are in the queue that is run below.
        if (o->persistent_ || o->staged_ || o->destroying_) continue;
        if (o->transform().parent()) continue; // goes with its root
        Destroy(*o);
    }
    ProcessDestroyQueue();
}
