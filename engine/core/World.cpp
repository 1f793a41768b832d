/*
 * Owns the single running world and drives it frame by frame: read the clock, drain main-thread
 * callbacks, start new behaviours, then run the phases and carry out deferred destruction. Scene
 * objects belong to one flat list, while behaviours sit in plain-pointer lists that are holed
 * during a pass and compacted after it. Destruction normally waits in a queue until the end of the
 * frame. Immediate destruction first checks the stack of walks, so that handlers cannot free a
 * tree somebody is still going through.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/SortingLayer.h"

namespace Engine {

namespace {
std::unique_ptr<World>& Current() {
    static std::unique_ptr<World> world;
    return world;
}
std::unique_ptr<Clock>& NextClock() {
    static std::unique_ptr<Clock> clock;
    return clock;
}
} // namespace

// Built on first use. The static is filled only after the constructor returns, so nothing the
// constructor runs may call Get. References obtained here end with the next Reset.
World& World::Get() {
    auto& w = Current();
    if (!w) w.reset(new World());
    return *w;
}

// Shutdown runs while the old world is still the current one, so handlers that call Get during
// teardown reach it and not a fresh world. The constructor takes no arguments, so the clock is
// handed over through NextClock, which must be filled before the new world is made.
void World::Reset(std::unique_ptr<Clock> clock) {
    auto& w = Current();
    if (w) w->Shutdown();
    w.reset();
    MainThread::Clear();
    NextClock() = std::move(clock);
    w.reset(new World());
}

World::World() {
    clock_ = std::move(NextClock());
    if (!clock_) clock_ = std::make_unique<VirtualClock>();
    // On the virtual clock an answer from another thread lands on a fixed frame.
    MainThread::SetLockstep(clock_->IsVirtual() ? 1 : 0);
    Screen::ResetToDefaults();
    SortingLayer::ResetToDefaults();
    LayerMask::ResetToDefaults();
    // The first frame measures from here, so a clock that does not start at zero causes no jump.
    time.lastClock = clock_->Now();
}

World::~World() {
    if (!shuttingDown_) Shutdown();
}

// Services stop their work first, then objects go, then services are freed, so that object
// handlers can still reach the services. The flag is set at the start, which makes a second call,
// such as the one from the destructor, do nothing.
void World::Shutdown() {
    if (shuttingDown_) return;
    shuttingDown_ = true;
    for (auto* s : serviceOrder_)
        s->OnShutdown();
    // Roots first: each destroys its subtree.
    for (auto& s : scenes) {
        // A copy, because destroying a root also removes it from the scene's own list.
        auto roots = s->roots_;
        for (auto* r : roots)
            if (r->IsAlive()) DestroyObjectTree(r);
    }
    // Takes what the scenes did not list as a root, and objects made by handlers during the
    // teardown. The last entry is read anew each time because one call may free a whole subtree.
    while (!objects_.empty()) {
        SceneObject* o = objects_.back().get();
        DestroyObjectTree(o);
    }
    pendingDestroy_.clear();
    // Frees services in reverse order of creation: with A made before B, B goes first and may
    // still use A in its destructor. The map has no order of its own, so serviceOrder_ supplies
    // it.
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) {
        for (auto& [k, v] : services_)
            if (v.get() == *it) {
                v.reset();
                break;
            }
    }
    services_.clear();
    serviceOrder_.clear();
    hooks_.clear();
    scenes.clear();
}

int World::AddHook(FramePhase phase, int order, Hook hook) {
    int id = nextHookId_++;
    HookEntry e{id, order, phase, std::move(hook)};
    // Keeps hooks_ sorted by phase, then order. Equal entries stay in the order they were added:
    // with orders 0 and 10 present in a phase, a new 0 lands between them.
    auto pos = std::upper_bound(hooks_.begin(), hooks_.end(), e, [](const HookEntry& a, const HookEntry& b) {
        return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
    });
    hooks_.insert(pos, std::move(e));
    return id;
}

void World::RemoveHook(int id) {
    std::erase_if(hooks_, [id](const HookEntry& e) { return e.id == id; });
}

void World::RunHooks(FramePhase phase) {
    // Copy the ids so a hook may add or remove hooks.
    std::vector<int> ids;
    for (auto& h : hooks_)
        if (h.phase == phase) ids.push_back(h.id);
    for (int id : ids) {
        auto it = std::find_if(hooks_.begin(), hooks_.end(), [id](const HookEntry& e) { return e.id == id; });
        // Removed by an earlier hook in this pass. A hook added during the pass is not among the
        // ids and waits for the next run of its phase.
        if (it == hooks_.end()) continue;
        // Runs a copy, since a hook that removes itself or adds another would destroy or move the
        // stored function while it executes.
        Hook fn = it->fn;
        fn();
    }
}

// Takes ownership of the object. worldIndex_ must stay equal to its position in objects_, because
// DestroyObjectTree uses it to find the slot without a search.
void World::Register(SceneObject* o) {
    o->worldIndex_ = objects_.size();
    objects_.emplace_back(o);
}

// ---- behaviours ---------------------------------------------------------------------------

void World::EnableBehaviour(Behaviour* b) {
    // The flag keeps a behaviour from entering the lists twice and so running twice per phase.
    if (b->registered_) return;
    b->registered_ = true;
    behaviours_.push_back(b);
    if (b->wantsFixedUpdate_) phaseBehaviours_[0].list.push_back(b);
    if (b->wantsUpdate_) phaseBehaviours_[1].list.push_back(b);
    if (b->wantsLateUpdate_) phaseBehaviours_[2].list.push_back(b);
    // Start comes once in a lifetime, so enabling again after it ran does not queue the behaviour.
    if (!b->started_) pendingStart_.push_back(b);
}

// Empties the slots instead of erasing them, because this may be called from inside a pass that
// goes through the same lists by index. RunBehaviours closes the holes once its pass is over.
void World::DisableBehaviour(Behaviour* b) {
    if (!b->registered_) return;
    b->registered_ = false;
    for (auto& p : behaviours_)
        if (p == b) {
            p = nullptr;
            behavioursHaveHoles_ = true;
            break;
        }
    for (PhaseBehaviours& phase : phaseBehaviours_)
        for (auto& p : phase.list)
            if (p == b) {
                p = nullptr;
                phase.holes = true;
                break;
            }
    for (auto& p : pendingStart_)
        if (p == b) p = nullptr;
}

void World::RunStarts() {
    // Starts may enable further behaviours; those start in this pass too.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Behaviour* b = pendingStart_[i];
        // Entries skipped here are dropped with the rest by the clear below; enabling such a
        // behaviour again queues it anew.
        if (!b || b->started_ || !b->IsAlive() || !b->IsActiveAndEnabled()) continue;
        // Set before the call, so a Start that throws is not repeated, and one that disables and
        // enables its own behaviour does not queue it again.
        b->started_ = true;
        try {
            b->Start();
        } catch (const std::exception& e) {
            Log::Exception(e);
        }
    }
    pendingStart_.clear();
}

// Null for Initialization and EndOfFrame, which run hooks but no behaviours.
World::PhaseBehaviours* World::PhaseBehavioursOf(FramePhase phase) {
    switch (phase) {
    case FramePhase::FixedUpdate:
        return &phaseBehaviours_[0];
    case FramePhase::Update:
        return &phaseBehaviours_[1];
    case FramePhase::LateUpdate:
        return &phaseBehaviours_[2];
    default:
        return nullptr;
    }
}

void World::RunBehaviours(FramePhase phase) {
    if (PhaseBehaviours* run = PhaseBehavioursOf(phase)) {
        auto wants = [phase](const Behaviour* b) {
            return phase == FramePhase::FixedUpdate ? b->wantsFixedUpdate_
                   : phase == FramePhase::Update    ? b->wantsUpdate_
                                                    : b->wantsLateUpdate_;
        };
        std::vector<Behaviour*>& list = run->list;
        // The count is fixed up front: behaviours enabled during the pass are appended beyond n
        // and first run in a later pass. Access is by index because such an append may move the
        // vector's storage.
        size_t n = list.size();
        for (size_t i = 0; i < n; ++i) {
            Behaviour* b = list[i];
            // One that has not started yet keeps its place and runs once RunStarts has reached it.
            if (!b || !b->started_) continue;
            if (wants(b)) {
                try {
                    if (phase == FramePhase::FixedUpdate)
                        b->FixedUpdate();
                    else if (phase == FramePhase::Update)
                        b->Update();
                    else
                        b->LateUpdate();
                } catch (const std::exception& e) {
                    Log::Exception(e);
                }
                // One that disabled itself is off the list already.
                if (list[i] != b || wants(b)) continue;
            }
            list[i] = nullptr;
            run->holes = true;
        }
        if (run->holes) {
            std::erase(list, nullptr);
            run->holes = false;
        }
    }
    if (behavioursHaveHoles_) {
        std::erase(behaviours_, nullptr);
        behavioursHaveHoles_ = false;
    }
}

// ---- the frame ----------------------------------------------------------------------------

void World::Frame() {
    auto& t = time;
    double now = clock_->Now();
    float raw = static_cast<float>(now - t.lastClock);
    t.lastClock = now;
    t.realtime = now;
    // Limits the step to between 0 and maximumDeltaTime. With the default of 1/3, a 2 second stall
    // counts as 0.333 seconds, and a clock that went backwards counts as 0; realtime still follows
    // the clock itself.
    float dt = std::min(std::max(raw, 0.0f), t.maximumDeltaTime);
    t.unscaledDeltaTime = dt;
    t.deltaTime = dt * t.timeScale;
    t.unscaledTime += dt;
    t.gameTime += t.deltaTime;

    MainThread::Drain(t.frameCount);
    RunHooks(FramePhase::Initialization);
    RunStarts();

    // As many fixed steps as the scaled time demands.
    t.fixedAccumulator += t.deltaTime;
    float frameDelta = t.deltaTime;
    // The small tolerance lets a sum that rounding left just under a whole step still count. At 60
    // frames a second and 0.02 steps, the first frame gathers 0.0167 and runs none, the second
    // reaches 0.0333, runs one and keeps 0.0133. A step length of zero or less runs none, as the
    // loop would otherwise never end.
    while (t.fixedDeltaTime > 0 && t.fixedAccumulator + 1e-7 >= t.fixedDeltaTime) {
        t.fixedAccumulator -= t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedStep = true;
        // Code run within a step reads the fixed length as deltaTime; the frame's own value is put
        // back afterwards for Update.
        t.deltaTime = t.fixedDeltaTime;
        RunBehaviours(FramePhase::FixedUpdate);
        RunHooks(FramePhase::FixedUpdate);
        t.inFixedStep = false;
        t.deltaTime = frameDelta;
        // Behaviours enabled during this step start before the next step or Update.
        RunStarts();
    }

    RunBehaviours(FramePhase::Update);
    RunHooks(FramePhase::Update);
    RunBehaviours(FramePhase::LateUpdate);
    RunHooks(FramePhase::LateUpdate);
    RunHooks(FramePhase::EndOfFrame);
    FlushDestroys();
    ++t.frameCount;
}

void World::NotifyQuit() {
    if (quitNotified_) return;
    quitNotified_ = true;
    // Goes through a copy because a notice may enable or disable behaviours; null entries are
    // holes not yet closed.
    auto list = behaviours_;
    for (auto* b : list)
        if (b && b->IsAlive()) b->OnApplicationQuit();
}

void World::NotifyPause(bool paused) {
    auto list = behaviours_;
    for (auto* b : list)
        if (b && b->IsAlive()) b->OnApplicationPause(paused);
}

void World::NotifyFocus(bool focused) {
    auto list = behaviours_;
    for (auto* b : list)
        if (b && b->IsAlive()) b->OnApplicationFocus(focused);
}

// ---- walks --------------------------------------------------------------------------------

World::WalkScope::WalkScope(const SceneObject* root, bool subtree, bool dying) : world_(World::Get()) {
    world_.walks_.push_back({root, subtree, dying});
}

// Pops the newest entry, so scopes must end in the reverse order of their start, as local
// variables do.
World::WalkScope::~WalkScope() {
    world_.walks_.pop_back();
}

// With A over B over C and a walk that holds only B, destroying A is refused but destroying C is
// allowed. If the walk covers the subtree, C is refused too.
bool World::InWalk(const SceneObject* o) const {
    const Transform* t = o->GetTransform();
    for (const Walk& w : walks_) {
        const Transform* root = w.root->GetTransform();
        // Destroying an ancestor frees the walked object too.
        if (root->IsChildOf(t) || (w.subtree && t->IsChildOf(root))) return true;
    }
    return false;
}

bool World::IsDying(const SceneObject* o) const {
    for (const Walk& w : walks_)
        if (w.dying && o->GetTransform()->IsChildOf(w.root->GetTransform())) return true;
    return false;
}

// ---- destruction --------------------------------------------------------------------------

void World::RequestDestroy(Object* o, float delay) {
    if (!o || !o->IsAlive()) return;
    // Only a request without delay marks the object at once; a delayed one leaves it unmarked
    // while it waits.
    if (delay <= 0) o->LifetimeState()->destroyRequested = true;
    // Due in scaled game time: at 12.0 a delay of 1.5 falls due at 13.5, and a timeScale of 0
    // holds it back. The shared lifetime state is kept beside the plain pointer so it can be read
    // after the object is gone.
    pendingDestroy_.push_back({o->LifetimeState(), o, time.gameTime + std::max(delay, 0.0f)});
}

void World::FlushDestroys() {
    // Destroying may request more destruction (OnDestroy handlers); those wait for the next frame.
    auto pending = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (auto& p : pending) {
        // Checked through the lifetime state, as the object may have been freed already, by a
        // duplicate request or along with its parent.
        if (!p.life->alive) continue;
        if (p.at > time.gameTime + 1e-9) {
            pendingDestroy_.push_back(p);
            continue;
        }
        DestroyNow(p.obj);
    }
}

// Dispatches by kind of object. During a walk, an object or component whose owner the walk holds
// is queued for the end of the frame instead; objects without a scene object as owner skip that
// check.
void World::DestroyNow(Object* o) {
    if (!o || !o->IsAlive()) return;
    if (!walks_.empty()) {
        auto* owner = dynamic_cast<SceneObject*>(o);
        if (!owner)
            if (auto* c = dynamic_cast<Component*>(o)) owner = c->GetSceneObject();
        if (owner &&
            !ENGINE_ASSERT(!InWalk(owner), "'" + owner->name +
                                               "' destroyed at once while a walk over its tree runs "
                                               "(activation, notices or destruction); it goes at the "
                                               "end of the frame instead")) {
            RequestDestroy(o, 0);
            return;
        }
    }
    if (auto* so = dynamic_cast<SceneObject*>(o)) {
        DestroyObjectTree(so);
    } else if (auto* c = dynamic_cast<Component*>(o)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("Destroying a transform is not allowed; destroy its scene object instead");
            return;
        }
        DestroyComponent(c);
    } else {
        // Objects outside the scene graph (assets such as sprites) only die; their owner frees them.
        o->MarkDead();
    }
}

void World::DestroyComponent(Component* c) {
    // Holds the owner while the handlers run, so an OnDisable or OnDestroy that destroys the owner
    // at once gets it deferred.
    WalkScope walk(c->GetSceneObject(), false);
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        if (b->registered_) {
            DisableBehaviour(b);
            if (c->awoken_) b->OnDisable();
        }
    }
    if (c->awoken_) {
        try {
            c->OnDestroy();
        } catch (const std::exception& e) {
            Log::Exception(e);
        }
    }
    c->MarkDead();
    // Services are told after the component is marked dead but before it is detached, so they see
    // it as dead and can still read it.
    if (c->LifetimeState()->watched) TellObjectsDestroyed();
    c->sceneObject_->DetachComponent(c);
}

void World::TellObjectsDestroyed() {
    if (shuttingDown_) return; // every service has ended its work already
    for (auto* s : serviceOrder_)
        s->OnObjectsDestroyed();
}

void World::DestroyObjectTree(SceneObject* root) {
    // Disable notices for the whole subtree first, then destroy notices, children first.
    std::vector<SceneObject*> order;
    // Lists parents before their children: A with children B and C, and D under B, gives A, B, D,
    // C. Going backwards gives C, D, B, A, so no parent precedes its children.
    std::function<void(SceneObject*)> collect = [&](SceneObject* o) {
        order.push_back(o);
        for (auto* ch : o->transform_->children_)
            collect(ch->GetSceneObject());
    };
    collect(root);
    WalkScope walk(root, true, true);
    for (auto* o : order) {
        o->LifetimeState()->destroyRequested = true;
        for (auto& c : o->components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->registered_) {
                DisableBehaviour(b);
                try {
                    b->OnDisable();
                } catch (const std::exception& e) {
                    Log::Exception(e);
                }
            }
    }
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        for (auto& c : (*it)->components_)
            if (c->awoken_ && c->IsAlive()) {
                try {
                    c->OnDestroy();
                } catch (const std::exception& e) {
                    Log::Exception(e);
                }
            }
    // Unlink from the parent or the scene, then free the subtree.
    if (Transform* p = root->transform_->parent_) {
        std::erase(p->children_, root->transform_);
        root->transform_->parent_ = nullptr;
    } else if (root->scene_) {
        root->scene_->RemoveRoot(root);
    }
    // The whole tree is marked dead before services are told, once for all of it, so none of them
    // finds a half-dead tree.
    bool watched = false;
    for (auto* o : order) {
        for (auto& c : o->components_) {
            c->MarkDead();
            watched = watched || c->LifetimeState()->watched;
        }
        o->MarkDead();
        watched = watched || o->LifetimeState()->watched;
    }
    // What waits on the tree's objects ends now, while they can still be read.
    if (watched) TellObjectsDestroyed();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        SceneObject* o = *it;
        size_t idx = o->worldIndex_;
        // Removes without shifting the list: to free slot 2 of 5, the object in slot 4 moves into
        // slot 2 and its worldIndex_ becomes 2.
        if (idx != objects_.size() - 1) {
            std::swap(objects_[idx], objects_.back());
            objects_[idx]->worldIndex_ = idx;
        }
        // Out of the list first, freed after: a destructor that makes an object (a singleton
        // asked for on the way out) appends it to a list that is whole again.
        std::unique_ptr<SceneObject> freed = std::move(objects_.back());
        objects_.pop_back();
        freed.reset();
    }
}

} // namespace Engine
