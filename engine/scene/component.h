#pragma once
/// Components: the behaviours attached to objects. The scene calls the lifecycle
/// methods in the order of the frame loop; a disabled component gets no update calls but
/// still receives messages and contact callbacks.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "engine/scene/object.h"

namespace eng {

class Collider;
struct Collision;
class Routine;
struct TypeDesc;
template <class T>
const TypeDesc& typeOf();

/// Declares the reflection entry of a component type: put it in the class body and
/// define a public `static void describe(eng::TypeInfo<Type>&)` when the type has fields.
#define ENG_COMPONENT(Type)                        \
  public:                                          \
    static constexpr const char* typeName() {      \
        return #Type;                              \
    }                                              \
    const ::eng::TypeDesc& type() const override { \
        return ::eng::typeOf<Type>();              \
    }                                              \
                                                   \
  private:

class Component : public Tracked {
  public:
    Component() = default;
    ~Component() override;

    virtual const TypeDesc& type() const = 0;

    /// The fields a type shows to templates: none, unless the type hides this with a public
    /// `describe` of its own. `typeOf` refuses to compile a type whose `describe` it cannot
    /// call (private, or taking another type's info), which would otherwise register
    /// silently without a field.
    template <class Info>
    static void describe(Info&) {}

    Object& object() const { return *object_; }
    Transform& transform() const { return object_->transform(); }
    Scene& scene() const { return object_->scene(); }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    /// Enabled and its object active in the live scene.
    bool isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionStay(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}

    /// Runs the routine at once up to its first wait. Refused with an error line when
    /// the object is inactive. Routines end when the object is deactivated or destroyed.
    void startRoutine(Routine routine);
    void stopAllRoutines();

    template <class T>
    T* getComponent() const {
        return object_->getComponent<T>();
    }
    template <class T>
    T* getComponentInParent(bool includeInactive = false) const {
        return object_->getComponentInParent<T>(includeInactive);
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        return object_->getComponentsInChildren<T>(includeInactive);
    }

  private:
    friend class Object;
    friend class Scene;
    void kill() { markDead(); }

    Object* object_ = nullptr;
    uint64_t serial_ = 0;  // creation order across the scene
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledCalled_ = false;  // onEnable delivered and not yet matched by onDisable
    bool startQueued_ = false;
    bool started_ = false;
    bool destroyRequested_ = false;
};

namespace detail {
/// Remembers for each concrete type met whether it is a T, so that the look-ups below,
/// which run every frame, cost a table read instead of a dynamic_cast. A type keeps its
/// entry once made (a few probes from its hashed slot), so types that alternate on a hot
/// path never push each other out. Scenes are used from one thread.
template <class T>
struct KindOf {
    struct Slot {
        const std::type_info* type;
        bool is;
    };
    static constexpr size_t kSlots = 128, kProbes = 8;
    static inline Slot slots[kSlots]{};
    static bool test(const Component& c) {
        const std::type_info* t = &typeid(c);
        const uint64_t h = reinterpret_cast<uintptr_t>(t) * 0x9E3779B97F4A7C15ull;
        size_t i = static_cast<size_t>(h >> 57);
        for (size_t probe = 0; probe < kProbes; ++probe, i = (i + 1) & (kSlots - 1)) {
            Slot& s = slots[i];
            if (s.type == t) return s.is;
            if (!s.type) {
                s = {t, dynamic_cast<const T*>(&c) != nullptr};
                return s.is;
            }
        }
        return dynamic_cast<const T*>(&c) != nullptr;  // a crowded neighbourhood: ask
    }
};
}  // namespace detail

/// `c` as a T, or null when it is none: dynamic_cast's answer, remembered per type.
template <class T>
T* componentAs(Component* c) {
    if constexpr (std::is_base_of_v<std::remove_cv_t<T>, Component>) {
        return c;  // every component is one
    } else {
        if (!detail::KindOf<T>::test(*c)) return nullptr;
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(c);
        else
            return dynamic_cast<T*>(c);
    }
}

template <class T>
T& Object::addComponent() {
    return static_cast<T&>(addComponent(typeOf<T>()));
}

template <class T>
T* Object::getComponent() const {
    for (const auto& c : components_)
        if (auto* t = componentAs<T>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Object::getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = componentAs<T>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* Object::getComponentInParent(bool includeInactive) const {
    for (const Object* o = this; o; o = o->parent_) {
        if (!includeInactive && !o->activeInHierarchy_ && !o->isTemplate()) continue;
        if (T* t = o->getComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
void Object::collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && !isTemplate()) return;
    for (const auto& c : components_)
        if (auto* t = componentAs<T>(c.get())) out.push_back(t);
    for (const Object* child : children_) child->collectInChildren(out, includeInactive);
}

template <class T>
std::vector<T*> Object::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    collectInChildren(out, includeInactive);
    return out;
}

template <class T>
T* Object::getComponentInChildren(bool includeInactive) const {
    auto all = getComponentsInChildren<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

}  // namespace eng
