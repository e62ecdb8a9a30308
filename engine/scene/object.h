#pragma once
/// Scene objects: a name, a tag, a layer, an active flag, a place in the hierarchy,
/// a transform and an ordered list of components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/math.h"
#include "engine/scene/ref.h"

namespace eng {

class Component;
class Object;
class Scene;
struct TypeDesc;

/// Local position, Euler rotation (degrees) and scale; world placement composes
/// through the parents and is cached until something above changes.
class Transform {
  public:
    Vec3 localPosition() const {
        if (held_) writeHeldPoses();
        return pos_;
    }
    Vec3 localEulerAngles() const {
        if (held_) writeHeldPoses();
        return rot_;
    }
    Vec3 localScale() const {
        if (held_) writeHeldPoses();
        return scale_;
    }
    void setLocalPosition(Vec3 p);
    void setLocalEulerAngles(Vec3 e);
    void setLocalScale(Vec3 s);
    void setLocal(Vec3 position, Vec3 euler, Vec3 scale);

    const Affine& localToWorld() const;
    Affine worldToLocal() const { return localToWorld().inverse(); }
    Vec3 position() const { return localToWorld().t; }
    /// Moves the object so that its world position is `p` (z included).
    void setPosition(Vec3 p);
    /// World rotation on the plane: the direction of the local x axis, in degrees.
    float angle() const;
    /// Turns the object about z so that `angle()` becomes `degrees`.
    void setAngle(float degrees);
    /// World directions of the local x and y axes, unit length.
    Vec2 right() const;
    Vec2 up() const;
    /// World scale along the local axes (lengths of the mapped unit axes).
    Vec3 lossyScale() const;
    /// True when the world placement mirrors the plane (negative scale, 180° about x or y).
    bool mirrored() const { return localToWorld().det2D() < 0; }
    Vec3 transformPoint(Vec3 p) const { return localToWorld().apply(p); }
    Vec3 inverseTransformPoint(Vec3 p) const { return worldToLocal().apply(p); }
    /// Counts changes made to this transform's own values.
    uint32_t version() const {
        if (held_) writeHeldPoses();
        return version_;
    }
    /// Moves on whenever the world placement goes stale: after a change of this
    /// transform's values, an ancestor's or its parent, once localToWorld() had been read
    /// or the stamp watched. A stamp taken right after reading localToWorld() tells later
    /// whether anything above or at the object changed since.
    uint32_t placementStamp() const { return stamp_; }
    /// The stamp now, and the next change above or at the object moves it even while the
    /// placement is stale: the same promise as a stamp taken after localToWorld(), without
    /// working out the placement.
    uint32_t watchPlacement() const;

    /// For the scene's pose writer (see Scene::setPoseWriter): the placement goes out of
    /// date now and the writer's pose for it follows when it is first needed.
    void holdPose();
    /// The writer is about to write the pose it held; reads no longer wait for it.
    void releasePose() { held_ = false; }
    bool poseHeld() const { return held_; }

    Object& object() const { return *owner_; }

  private:
    friend class Object;
    friend class Scene;
    void changed();
    void markDirty();
    /// Has the scene's writer write the poses it holds (before a read or a change).
    void writeHeldPoses() const;

    Object* owner_ = nullptr;
    Vec3 pos_, rot_, scale_{1, 1, 1};
    uint32_t version_ = 0;
    uint32_t stamp_ = 0;
    mutable Affine world_;
    mutable bool dirty_ = true;
    // Stale and watched: the next change that reaches it moves the stamp and goes on
    // below. The ancestors of a watched transform are watched or up to date.
    mutable bool watched_ = false;
    bool held_ = false;
};

class Object final : public Tracked {
  public:
    ~Object() override;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    /// Layers 0–31; the physics picks the change up before its next step.
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    /// Active itself and every ancestor active, in the live scene.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Object* parent() const { return parent_; }
    const std::vector<Object*>& children() const { return children_; }
    /// Reparents (nullptr: to the top); with `worldPositionStays` the world placement
    /// on the plane is kept, otherwise the local values are.
    void setParent(Object* parent, bool worldPositionStays = true);
    bool isChildOf(const Object& ancestor) const;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    /// Lives in a template store: never updated, drawn or simulated.
    bool isTemplate() const;
    /// Destroy was requested and takes effect at the end of the frame.
    bool destroyRequested() const { return destroyRequested_; }

    template <class T>
    T& addComponent();
    Component& addComponent(const TypeDesc& type);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    /// Nearest on this object or an ancestor.
    template <class T>
    T* getComponentInParent(bool includeInactive = false) const;
    /// This object and its descendants, depth first, in child order.
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;

    /// A descendant by relative path of names, "Chest/UpperArm_R"; nullptr when absent.
    Object* find(std::string_view path) const;
    /// The absolute path of names from the top, "/Menu/Battle".
    std::string path() const;

    /// Calls the handler of that name on every component that declares one.
    void sendMessage(std::string_view name);
    void sendMessage(std::string_view name, float value);

  private:
    friend class Scene;
    Object(Scene& scene, std::string name);
    void kill() { markDead(); }
    void attachComponent(std::unique_ptr<Component> c);
    void refreshActive(bool parentActive);
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const;
    void dispatchMessage(std::string_view name, float value, bool hasValue);

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    // Its destroy is running: it stays where the destroy found it, inactive, and takes no
    // new parent nor children from the callbacks the destroy calls.
    bool dying_ = false;
    bool destroyRequested_ = false;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_;
    uint64_t serial_ = 0;
};

}  // namespace eng
