/*
 * Runs a scene's objects from creation to deletion: it drives the frame's passes, calls component
 * callbacks, resumes routines, and destroys or copies object trees. Removal has two stages.
 * Callbacks run and things are marked dead while their memory stays valid, then compact() drops
 * them from the lists and frees them at the end of the frame. Passes walk their lists by index
 * because callbacks can append to them. Changes to the tree move structureVersion_ on, which tells
 * the pending starts when they are worth another look.
 */
#include "engine/scene/scene.h"

#include <algorithm>

#include "engine/platform/log.h"

namespace eng {

Scene::Scene(Kind kind) : kind_(kind) {}

Scene::~Scene() {
    // Objects go first so that their components can still reach the systems.
    std::vector<Object*> tops = roots_;
    // destroyNow() takes each object out of roots_, so the loop needs a copy.
    for (Object* o : tops) destroyNow(*o);
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    // destroyNow() only marks objects dead and leaves them in objects_; their memory is freed
    // here.
    for (Object* o : objects_) delete o;
    objects_.clear();
    while (!systems_.empty()) systems_.pop_back();
}

Object& Scene::createObject(std::string name, Object* parent) {
    ++structureVersion_;
    Object* o = new Object(*this, std::move(name));
    o->serial_ = nextSerial_++;
    objects_.push_back(o);
    // A parent that belongs to another scene is ignored, and the object becomes a root.
    o->parent_ = parent && parent->scene_ == this ? parent : nullptr;
    (o->parent_ ? o->parent_->children_ : roots_).push_back(o);
    o->refreshActive(o->parent_ ? o->parent_->activeInHierarchy_ : true);
    return *o;
}

void Scene::registerComponent(Component& c) {
    const TypeDesc& t = c.type();
    if (t.hasUpdate) updaters_.push_back(&c);
    if (t.hasFixedUpdate) fixedUpdaters_.push_back(&c);
    if (t.hasLateUpdate) lateUpdaters_.push_back(&c);
}

// ---- Activation ----

void Scene::activate(Object& o) {
    ++structureVersion_;
    // The size is read on each turn and the loop goes by index, since awake() may add components
    // to this object.
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (!c.alive()) continue;
        if (!c.awoken_) {
            c.awoken_ = true;
            c.awake();
        }
        if (!o.activeInHierarchy_) return;  // awake() deactivated its own object
        // enabledCalled_ keeps onEnable() from running twice without an onDisable() in between.
        if (c.enabled_ && !c.enabledCalled_) enableComponent(c);
    }
}

void Scene::deactivate(Object& o) {
    ++structureVersion_;
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.enabledCalled_) disableComponent(c);
        // Routines stop with the object even if their component was disabled already.
        stopRoutines(c);
    }
}

void Scene::enableComponent(Component& c) {
    ++structureVersion_;
    c.enabledCalled_ = true;
    // Disabling and enabling again before start() must not queue a second entry;
    // runPendingStarts() keeps the first one while the component is off.
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        pendingStarts_.push_back(&c);
    }
    c.onEnable();
}

void Scene::disableComponent(Component& c) {
    ++structureVersion_;
    // Cleared before the callback, so that a nested deactivation or destroy doesn't call
    // onDisable() again.
    c.enabledCalled_ = false;
    c.onDisable();
}

// ---- The frame ----

void Scene::frame(float unscaledDeltaTime) {
    if (isTemplateStore()) return;
    Time& t = time_;
    t.frameCount++;
    // A long stall is cut short for both clocks: with the default maximum, 2 s counts as 1/3 s.
    // Negative input counts as 0.
    t.unscaledDeltaTime = std::clamp(unscaledDeltaTime, 0.0f, t.maximumDeltaTime);
    const float scaled = t.unscaledDeltaTime * t.timeScale;
    t.unscaledTime += t.unscaledDeltaTime;
    t.time += scaled;

    for (auto& s : systems_) s->beginFrame();  // 1
    runPendingStarts();                        // 2

    fixedAccumulator_ += scaled;  // 3
    int steps = 0;
    // The tolerance lets a sum that rounding left just under one step still count. With steps of
    // 0.02 s and frames of 1/30 s, the first frame runs one step and keeps 0.0133; the second has
    // 0.0467, runs two and keeps 0.0067.
    while (fixedAccumulator_ + 1e-7 >= t.fixedDeltaTime && steps < 10) {
        fixedAccumulator_ -= t.fixedDeltaTime;
        ++steps;
        t.deltaTime = t.fixedDeltaTime;
        dispatch(fixedUpdaters_, &Component::fixedUpdate);
        for (auto& s : systems_) s->fixedStep(t.fixedDeltaTime);
    }
    // With default settings a 1/3 s frame runs ten steps (0.2 s) and drops the other 0.133 s,
    // although t.time has moved by the full 1/3 s.
    if (steps == 10) fixedAccumulator_ = 0;  // never spiral after a stall
    // The fixed steps overwrote deltaTime; the passes below need the length of the whole frame.
    t.deltaTime = scaled;

    dispatch(updaters_, &Component::update);          // 4
    resumeRoutines(WaitKind::Seconds);                // 5 (timed waits and next-frame waits)
    dispatch(lateUpdaters_, &Component::lateUpdate);  // 6
    for (auto& s : systems_) s->render();             // 7
    resumeRoutines(WaitKind::EndOfFrame);             // 8
    processDestroys();                                // 9
}

void Scene::runPendingStarts() {
    if (pendingStarts_.empty() || structureVersion_ == startsWaitingAt_) return;
    std::vector<Component*> due;
    // A start() may enable other components. They go into the emptied queue and start in the next
    // frame, without disturbing this loop.
    due.swap(pendingStarts_);
    // The queue is in order of enabling, which can differ from creation order.
    std::sort(due.begin(), due.end(),
              [](const Component* a, const Component* b) { return a->serial_ < b->serial_; });
    bool started = false;
    for (Component* c : due) {
        if (!c->alive()) continue;
        if (!c->isActiveAndEnabled()) {
            pendingStarts_.push_back(c);  // starts once it is enabled again
            continue;
        }
        c->started_ = true;
        started = true;
        c->start();
    }
    // Recorded only when no start() ran. A start() may have queued components and moved the
    // version on; recording that version would make the next frame return early and leave them
    // waiting.
    if (!started) startsWaitingAt_ = structureVersion_;
}

void Scene::dispatch(std::vector<Component*>& list, void (Component::*fn)()) {
    // Components added during the pass are not started yet, so a bound suffices.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // Tested at each component's turn, because an earlier callback in the same pass may have
        // disabled or deactivated it. Entries keep their places meanwhile, as only compact()
        // removes them.
        if (c->started_ && c->enabled_ && c->object_->activeInHierarchy_ && c->alive()) (c->*fn)();
    }
}

// ---- Routines ----

void Scene::startRoutine(Component& owner, Routine r) {
    if (!owner.object().activeInHierarchy()) {
        log::error("Routine couldn't be started because the object \"" + owner.object().name() +
                   "\" is inactive");
        // r still owns the frame here, so its destructor frees it; the body hasn't run at all,
        // since routines begin suspended.
        return;
    }
    Routine::Handle h = r.release();
    if (!h) return;
    // Must be set before the first resume: the first wait reads the clock through it.
    h.promise().scene = this;
    routines_.push_back({h, &owner});
    // The routine runs at once, inside this call, up to its first wait.
    resumeEntry(routines_.size() - 1);
}

void Scene::resumeEntry(size_t i) {
    // By index: the routine may start others, which can move the entries.
    Routine::Handle h = routines_[i].handle;
    routines_[i].running = true;
    h.resume();
    RoutineEntry& e = routines_[i];
    e.running = false;
    // A finished routine stays suspended at its end, so its frame must be destroyed by hand. One
    // stopped by an exception ends up here too, after the error is logged.
    if (e.cancelled || h.done()) {
        h.destroy();
        // An empty handle marks the entry for removal; resumeRoutines() erases it after its pass.
        e.handle = nullptr;
        return;
    }
    const auto& p = h.promise();
    e.wait = p.wait;
    e.waitFrame = p.waitFrame;
    e.resumeAt = p.resumeAt;
}

void Scene::stopRoutines(const Component& owner) {
    for (auto& e : routines_) {
        if (e.owner != &owner || !e.handle) continue;
        // A frame can't be destroyed while it runs, as when a routine deactivates its own object.
        // resumeEntry() destroys it when control comes back.
        if (e.running) {
            e.cancelled = true;  // destroyed once it yields
        } else {
            e.handle.destroy();
            e.handle = nullptr;
        }
    }
}

void Scene::resumeRoutines(WaitKind pass) {
    // Routines started during the pass have already run to their first wait, so they are left for
    // a later pass.
    const size_t n = routines_.size();
    const uint64_t frame = time_.frameCount;
    for (size_t i = 0; i < n; ++i) {
        const RoutineEntry& e = routines_[i];
        if (!e.handle || e.cancelled) continue;
        bool due;
        // An end-of-frame wait can end in the frame it began; the others need a later frame. A
        // wait(0.5) begun at time 2.0 has resumeAt 2.5, so with frames of 0.2 s it is passed over
        // at 2.2 and 2.4 and resumes at 2.6.
        if (pass == WaitKind::EndOfFrame)
            due = e.wait == WaitKind::EndOfFrame;
        else
            due = (e.wait == WaitKind::NextFrame && frame > e.waitFrame) ||
                  (e.wait == WaitKind::Seconds && frame > e.waitFrame &&
                   time_.time + 1e-6 >= e.resumeAt);
        if (due) resumeEntry(i);
    }
    // Erased only after the loop, so that the indexes given to resumeEntry() stay right.
    std::erase_if(routines_, [](const RoutineEntry& e) { return !e.handle; });
}

// ---- Destruction ----

void Scene::destroy(Object& o) {
    if (o.scene_ != this || o.destroyRequested_ || !o.alive()) return;
    // The flag keeps an object from being queued twice, however often its destruction is asked
    // for.
    o.destroyRequested_ = true;
    destroyQueue_.push_back(&o);
}

void Scene::destroy(Component& c) {
    if (c.scene().isTemplateStore() || c.destroyRequested_ || !c.alive()) return;
    c.destroyRequested_ = true;
    componentDestroyQueue_.push_back(&c);
}

void Scene::destroy(Object& o, float delay) {
    if (delay <= 0) return destroy(o);
    timedDestroys_.push_back({Ref<Object>(o), time_.time + delay});
}

void Scene::processDestroys() {
    // Delays that have run out join destroyQueue_ first, so they take effect in this same call.
    for (auto& td : timedDestroys_)
        if (td.object && time_.time + 1e-6 >= td.at) {
            destroy(*td.object);
            td.object = nullptr;
        }
    std::erase_if(timedDestroys_, [](const TimedDestroy& t) { return !t.object; });

    // onDestroy may ask for more; those go in the same frame.
    for (int round = 0; round < 100 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty());
         ++round) {
        // Requests made by callbacks fill the emptied queues and are taken in the next round.
        // After 100 rounds, whatever is left waits for the next frame.
        std::vector<Component*> comps;
        comps.swap(componentDestroyQueue_);
        for (Component* c : comps)
            if (c->alive()) destroyComponentNow(*c);
        std::vector<Object*> objs;
        objs.swap(destroyQueue_);
        // When a parent and its child are both queued, destroying the parent kills the child as
        // well. The child isn't freed before compact(), so alive() can still be asked.
        for (Object* o : objs)
            if (o->alive()) destroyNow(*o);
    }
    if (needsCompact_) compact();
}

namespace {
void collectSubtree(Object& o, std::vector<Object*>& out) {
    out.push_back(&o);
    for (Object* c : o.children()) collectSubtree(*c, out);
}
}  // namespace

void Scene::destroyNow(Object& o) {
    ++structureVersion_;
    std::vector<Object*> subtree;
    collectSubtree(o, subtree);
    // The whole subtree is marked before any callback runs, so the later search for new children
    // can tell them from those already being handled.
    for (Object* x : subtree) x->dying_ = true;
    for (Object* x : subtree) {
        x->activeInHierarchy_ = false;
        for (auto& c : x->components_) {
            if (c->enabledCalled_) disableComponent(*c);
            stopRoutines(*c);
        }
    }
    // Starts only after the whole subtree has been disabled. Components that never awoke get no
    // onDestroy(), and the index loop allows for components added by a callback.
    for (Object* x : subtree)
        for (size_t i = 0; i < x->components_.size(); ++i)
            if (x->components_[i]->awoken_) x->components_[i]->onDestroy();
    // Objects the callbacks made under the dying ones go with them.
    for (Object* x : subtree) {
        // A copy, because the nested destroyNow() removes the child from children_.
        const std::vector<Object*> kids = x->children_;
        for (Object* k : kids)
            if (!k->dying_ && k->alive()) destroyNow(*k);
    }
    // Killed last, so that during the callbacks above the objects and components of this subtree
    // still count as alive.
    for (Object* x : subtree) {
        for (auto& c : x->components_) c->kill();
        x->kill();
    }
    // Only the top object is unlinked, since its parent may live on and would keep a pointer to
    // freed memory.
    auto& from = o.parent_ ? o.parent_->children_ : roots_;
    from.erase(std::remove(from.begin(), from.end(), &o), from.end());
    o.parent_ = nullptr;
    needsCompact_ = true;
}

void Scene::destroyComponentNow(Component& c) {
    ++structureVersion_;
    if (c.enabledCalled_) disableComponent(c);
    stopRoutines(c);
    if (c.awoken_) c.onDestroy();
    c.kill();
    needsCompact_ = true;
}

void Scene::compact() {
    // An object made below a destroyed one, or moved there, after its destroy took effect
    // goes now, with its callbacks, rather than outliving its parent.
    for (bool again = true; again;) {
        again = false;
        // The callbacks may create objects, so the size is read anew, and the sweep repeats until
        // a full pass finds no orphan.
        for (size_t i = 0; i < objects_.size(); ++i) {
            Object* o = objects_[i];
            if (o->alive() && o->parent_ && !o->parent_->alive()) {
                destroyNow(*o);
                again = true;
            }
        }
    }
    // Cleared after the sweep, because destroyNow() sets it again.
    needsCompact_ = false;
    auto dead = [](const Component* c) { return !c->alive(); };
    // These lists hold plain pointers and must let go of dead components before the owners free
    // them below.
    std::erase_if(updaters_, dead);
    std::erase_if(fixedUpdaters_, dead);
    std::erase_if(lateUpdaters_, dead);
    std::erase_if(pendingStarts_, dead);
    std::vector<Object*> gone;
    std::erase_if(objects_, [&](Object* o) {
        if (o->alive()) {
            std::erase_if(o->components_,
                          [](const std::unique_ptr<Component>& c) { return !c->alive(); });
            return false;
        }
        gone.push_back(o);
        return true;
    });
    // Deleted once erase_if() is done, so no destructor runs while objects_ is half rearranged.
    for (Object* o : gone) delete o;
}

// ---- Copies ----

Object& Scene::cloneTree(const Object& original, Object* parent, CopyContext& ctx,
                         std::vector<std::pair<Component*, const Component*>>& pairs) {
    // Doesn't go through createObject(), which would activate the object at once;
    // instantiateImpl() does that after the fields and pose are set.
    Object* o = new Object(*this, original.name_);
    o->serial_ = nextSerial_++;
    objects_.push_back(o);
    o->tag_ = original.tag_;
    o->layer_ = original.layer_;
    o->activeSelf_ = original.activeSelf_;
    o->parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(o);
    const Transform& t = original.transform_;
    o->transform_.setLocal(t.localPosition(), t.localEulerAngles(), t.localScale());
    ctx.copies[&original] = o;
    for (const auto& c : original.components_) {
        if (!c->alive()) continue;
        std::unique_ptr<Component> copy = c->type().create();
        copy->enabled_ = c->enabled_;
        ctx.copies[c.get()] = copy.get();
        pairs.emplace_back(copy.get(), c.get());
        o->attachComponent(std::move(copy));
    }
    for (const Object* child : original.children_)
        if (child->alive()) cloneTree(*child, o, ctx, pairs);
    return *o;
}

Object& Scene::instantiate(const Object& original, Object* parent) {
    return instantiateImpl(original, parent, nullptr);
}

Object& Scene::instantiate(const Object& original, Vec3 position, Vec3 euler, Object* parent) {
    const std::pair<Vec3, Vec3> pose{position, euler};
    return instantiateImpl(original, parent, &pose);
}

Object& Scene::instantiateImpl(const Object& original, Object* parent,
                               const std::pair<Vec3, Vec3>* pose) {
    CopyContext ctx;
    ctx.target = this;
    if (!original.scene_->sceneRefs_.empty()) ctx.scenePaths = &original.scene_->sceneRefs_;
    if (parent && parent->scene_ != this) parent = nullptr;
    std::vector<std::pair<Component*, const Component*>> pairs;
    Object& root = cloneTree(original, parent, ctx, pairs);
    // Fields are copied only when the whole tree exists, since a reference may point at something
    // cloned later than its holder.
    for (auto& [copy, from] : pairs)
        for (const FieldDesc& f : from->type().fields) f.copy(*copy, *from, ctx);
    if (pose) {
        // Placed before activation so that awake() and the physics see the final pose.
        root.transform_.setLocalEulerAngles(pose->second);
        if (parent) root.transform_.setAngle(pose->second.z);
        root.transform_.setPosition(pose->first);
    }
    // A copy made in a template store isn't activated here.
    if (!isTemplateStore()) root.refreshActive(parent ? parent->activeInHierarchy_ : true);
    return root;
}

// ---- Finding ----

Object* Scene::findWithTag(std::string_view tag, bool includeInactive) const {
    // Dead objects stay listed until compact(), hence the alive() test. The first match in
    // creation order wins.
    for (Object* o : objects_)
        if (o->alive() && o->tag_ == tag && (includeInactive || o->activeInHierarchy_)) return o;
    return nullptr;
}

std::vector<Object*> Scene::findAllWithTag(std::string_view tag, bool includeInactive) const {
    std::vector<Object*> out;
    for (Object* o : objects_)
        if (o->alive() && o->tag_ == tag && (includeInactive || o->activeInHierarchy_))
            out.push_back(o);
    return out;
}

Object* Scene::findPath(std::string_view path) const {
    while (path.starts_with('/')) path.remove_prefix(1);
    // For "/Menu/Battle", top is "Menu" and "Battle" goes to that root's find(). The first live
    // root with the name decides: a second root called "Menu" isn't tried, even if the first has
    // no "Battle".
    const size_t slash = path.find('/');
    const std::string_view top = path.substr(0, slash);
    for (Object* r : roots_)
        if (r->alive() && r->name_ == top)
            return slash == std::string_view::npos ? r : r->find(path.substr(slash + 1));
    return nullptr;
}

}  // namespace eng
