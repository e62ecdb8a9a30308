#pragma once
/// The scene: every live object, the frame loop and game time.
///
/// One frame: (1) input, (2) pending start() calls in creation order, (3) fixed steps of
/// 0.02 s of scaled time: fixedUpdate(), then each system's physics step and contact
/// callbacks, (4) update(), (5) routines whose wait expired, (6) lateUpdate(),
/// (7) render, (8) routines waiting for the end of the frame, (9) destroy requests.
///
/// Update order: start(), fixedUpdate(), update() and lateUpdate() reach components in
/// creation order, the order in which they were added to the live scene (a copy's
/// components in its template's order, the object's own before its children's, depth
/// first). A component added during a pass waits for the next one.
///
/// Copy rule: `instantiate` copies an object tree's names, tags, layers, active flags,
/// local transforms, each component's enabled flag and the fields its type registers in
/// `describe()` (references into the copied subtree point at the copies; others are
/// kept). Nothing else is copied: run-time state a component does not register (counts,
/// timers, caches, what the physics made for it) starts from its initial value in the
/// copy, however long the original has run. State that must travel with a copy is a
/// registered field; state that must not is left out of `describe()` and marked so in its
/// header.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/reflection.h"
#include "engine/scene/routine.h"

namespace eng {

/// A scene-wide service driven by the loop (physics, input, rendering, audio).
class SceneSystem {
  public:
    virtual ~SceneSystem() = default;
    virtual void beginFrame() {}                 // step 1
    virtual void fixedStep(float /*dt*/) {}      // step 3, after fixedUpdate()
    virtual void render() {}                     // step 7
    virtual void layerChanged(Object& /*o*/) {}  // an object's layer was set
    /// As the scene's pose writer: writes every pose it holds back (see Scene).
    virtual void writeHeldPoses() {}
};

struct Time {
    float deltaTime = 0;  // scaled frame time (the step length inside fixed steps)
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;
    double time = 0;  // scaled time since the scene began
    double unscaledTime = 0;
    uint64_t frameCount = 0;
};

class Scene {
  public:
    enum class Kind { Live, TemplateStore };
    explicit Scene(Kind kind = Kind::Live);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    bool isTemplateStore() const { return kind_ == Kind::TemplateStore; }

    /// A new active object (child of `parent` when given).
    Object& createObject(std::string name, Object* parent = nullptr);
    /// Deep copy of `original` (from this scene or a template store) placed at a world
    /// position and rotation; references into the copied subtree point at the copies.
    Object& instantiate(const Object& original, Object* parent = nullptr);
    Object& instantiate(const Object& original, Vec3 position, Vec3 eulerDegrees,
                        Object* parent = nullptr);

    /// Takes effect at the end of the frame (step 9), with its descendants.
    void destroy(Object& o);
    void destroy(Component& c);
    /// Takes effect at the end of the first frame whose scaled time reaches now + delay.
    void destroy(Object& o, float delay);

    const Time& time() const { return time_; }
    void setTimeScale(float s) { time_.timeScale = s < 0 ? 0 : s; }

    /// Runs one frame of the loop with this much real time elapsed.
    void frame(float unscaledDeltaTime);

    // ---- Finding ----
    const std::vector<Object*>& roots() const { return roots_; }
    /// First object with the tag (active ones only unless asked).
    Object* findWithTag(std::string_view tag, bool includeInactive = false) const;
    std::vector<Object*> findAllWithTag(std::string_view tag, bool includeInactive = false) const;
    /// An object by absolute path of names, "/Menu/Battle" (inactive ones included).
    Object* findPath(std::string_view path) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const;
    /// Every object in creation order (templates excluded in a live scene).
    template <class F>
    void forEachObject(F&& f) const {
        for (Object* o : objects_) f(*o);
    }
    size_t objectCount() const { return objects_.size(); }
    /// Moves on whenever the tree changes shape: an object or a component is created,
    /// destroyed, activated, deactivated, enabled, disabled or moved to another parent.
    /// Something that keeps a list of scene things can tell from it that the list is stale.
    uint64_t structureVersion() const { return structureVersion_; }

    // ---- Systems ----
    template <class T, class... Args>
    T& addSystem(Args&&... args) {
        systems_.push_back(std::make_unique<T>(std::forward<Args>(args)...));
        return static_cast<T&>(*systems_.back());
    }
    template <class T>
    T* system() const {
        for (const auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // ---- Poses held back ----
    /// A system that moves transforms every step (the physics) may hold its poses back
    /// until somebody looks: it marks each transform with Transform::holdPose(), and
    /// before anything reads a held transform, reads a world placement that is out of date
    /// or changes any transform or parent, the scene has the writer write them all, as it
    /// would have written them at once. One writer per scene.
    void setPoseWriter(SceneSystem* writer) { poseWriter_ = writer; }
    SceneSystem* poseWriter() const { return poseWriter_; }
    void writeHeldPoses() {
        if (!posesHeld_) return;
        posesHeld_ = false;
        if (poseWriter_) poseWriter_->writeHeldPoses();
    }

    /// Scene references of template components ("scene:/..."), by field address.
    std::unordered_map<const void*, std::string>& pendingSceneRefs() { return sceneRefs_; }

  private:
    friend class Object;
    friend class Component;
    friend class Transform;
    struct RoutineEntry {
        Routine::Handle handle;
        Component* owner;
        bool running = false;
        bool cancelled = false;
        // What the routine waits for, copied from its frame each time it yields (only its
        // own run changes it): the passes read the list, not every routine's frame.
        WaitKind wait = WaitKind::None;
        uint64_t waitFrame = 0;
        double resumeAt = 0;
    };
    struct TimedDestroy {
        Ref<Object> object;
        double at;
    };

    void registerComponent(Component& c);
    void activate(Object& o);    // awake / onEnable for a subtree that became active
    void deactivate(Object& o);  // onDisable and routine stop for a subtree
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void startRoutine(Component& owner, Routine r);
    void stopRoutines(const Component& owner);
    void resumeRoutines(WaitKind kind);
    void resumeEntry(size_t index);
    void runPendingStarts();
    void dispatch(std::vector<Component*>& list, void (Component::*fn)());
    void processDestroys();
    void destroyNow(Object& o);
    void destroyComponentNow(Component& c);
    void compact();
    Object& instantiateImpl(const Object& original, Object* parent,
                            const std::pair<Vec3, Vec3>* pose);
    Object& cloneTree(const Object& original, Object* parent, CopyContext& ctx,
                      std::vector<std::pair<Component*, const Component*>>& pairs);

    Kind kind_;
    Time time_;
    double fixedAccumulator_ = 0;
    uint64_t nextSerial_ = 1;
    std::vector<Object*> objects_;  // owned; creation order
    std::vector<Object*> roots_;
    std::vector<Component*> updaters_, fixedUpdaters_, lateUpdaters_;
    std::vector<Component*> pendingStarts_;
    // The structure version at which every pending start was found waiting for its
    // component to be enabled: until the tree changes, none can start.
    uint64_t startsWaitingAt_ = ~uint64_t{0};
    std::vector<RoutineEntry> routines_;
    std::vector<Object*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<TimedDestroy> timedDestroys_;
    std::vector<std::unique_ptr<SceneSystem>> systems_;
    std::unordered_map<const void*, std::string> sceneRefs_;
    bool needsCompact_ = false;
    uint64_t structureVersion_ = 0;
    SceneSystem* poseWriter_ = nullptr;
    bool posesHeld_ = false;
};

template <class T>
T* Scene::findObjectOfType(bool includeInactive) const {
    for (Object* o : objects_) {
        if (!includeInactive && !o->activeInHierarchy()) continue;
        if (T* t = o->getComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Scene::findObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (Object* o : objects_) {
        if (!includeInactive && !o->activeInHierarchy()) continue;
        for (const auto& c : o->components())
            if (auto* t = componentAs<T>(c.get())) out.push_back(t);
    }
    return out;
}

}  // namespace eng
