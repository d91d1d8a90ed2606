// The object tree: GameObject, Component, and Ref, the weak handle game code keeps (Transform, the
// placement every object has, is in "engine/core/Transform.h").
//
// Lifecycle, in the order the engine calls it (see also World.h for the frame order):
//   Awake      once, when the object first becomes active in a scene (instantiated, loaded, or
//              activated); parents before children, components in the order they were added. An
//              instantiated copy is in its place (parent, position, rotation) before its Awake.
//   OnEnable   after Awake, and each time the component or its object becomes active again.
//   Start      once, just before the component's first Update (so everything instantiated in the
//              same frame has had its Awake first); never for an object already queued for Destroy.
//   Update / LateUpdate / FixedUpdate   each frame (fixed step) while active and enabled, in tree
//              order; objects created during the pass are updated from the next frame on.
//   OnDisable  when the component or its object is deactivated, and before OnDestroy.
//   OnDestroy  at the end of the frame in which Destroy was called; children before parents.
// The tree is never changed under a walk: passes iterate a snapshot, and Destroy only queues.
// A destroyed object is detached and freed at the end of the frame; every Ref to it then reads null.
#pragma once
#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/JsonReader.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Collider;
struct PointerEventData;

class Component {
public:
    Component() = default;
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject* gameObject() const { return owner_; }
    Transform* transform() const;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    // Shorthands for gameObject()->GetComponent<T>() and friends.
    template <class T> T* GetComponent() const;

    // The component's name in templates ("SpriteRenderer"); also used in messages.
    virtual const char* TypeName() const = 0;
    // A copy of the component's data, not yet attached to an object (used by Instantiate).
    virtual std::shared_ptr<Component> Clone() const = 0;
    // Reads the component's fields from a template; throws DataError on a bad field.
    virtual void Load(const JsonReader&) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Per-object callbacks, sent by the event system and physics to every component of the object.
    // A pointer event goes to the first object up the parent chain with a component that handles
    // it: Down, Up, Click, Enter and Exit when HandlesPointerEvents, the drag events when
    // HandlesDragEvents (so a scroll view under its buttons still scrolls).
    virtual bool HandlesPointerEvents() const { return false; }
    virtual bool HandlesDragEvents() const { return false; }
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
    virtual void OnMouseDown() {}  // pointer pressed over this object's world collider
    virtual void OnTriggerEnter(Collider*) {}
    virtual void OnTriggerExit(Collider*) {}
    virtual void OnAnimationEvent(const std::string&) {}
    // Application notifications, sent by the Engine to every active component.
    virtual void OnApplicationFocus(bool focus) {}
    virtual void OnApplicationPause(bool pause) {}
    virtual void OnApplicationQuit() {}

    // Which of Start, Update, LateUpdate and FixedUpdate the class overrides (kStart... bits): the
    // world's passes leave out components with nothing to do in them. All of them unless the class
    // says otherwise (ComponentOf finds out by itself).
    enum FrameCallback : unsigned { kStart = 1, kUpdate = 2, kLateUpdate = 4, kFixedUpdate = 8, kAllFrameCallbacks = 15 };
    virtual unsigned FrameCallbacks() const { return kAllFrameCallbacks; }

private:
    friend class GameObject;
    friend class World;
    // FrameCallbacks(), asked once: the passes read it for every component of every frame.
    unsigned CachedFrameCallbacks() const {
        if (frameCallbacks_ > kAllFrameCallbacks) frameCallbacks_ = FrameCallbacks() & kAllFrameCallbacks;
        return frameCallbacks_;
    }
    mutable unsigned frameCallbacks_ = ~0u;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledNotified_ = false;  // OnEnable sent and OnDisable not yet
};

// Implements TypeName and Clone for a component class that declares `static constexpr const char*
// kTypeName` and is copy-constructible: `class Sprite : public ComponentOf<Sprite> {...}`.
template <class T, class Base = Component>
class ComponentOf : public Base {
public:
    using Base::Base;
    const char* TypeName() const override { return T::kTypeName; }
    std::shared_ptr<Component> Clone() const override { return std::make_shared<T>(static_cast<const T&>(*this)); }
    unsigned FrameCallbacks() const override {
        // A class derived from T without ComponentOf of its own may override anything.
        if (typeid(*this) != typeid(T)) return Component::kAllFrameCallbacks;
        unsigned bits = 0;
        // Looked up through T, a callback overridden nowhere on the way is still Component's own;
        // one that cannot be named from here (protected, private, overloaded) counts as overridden.
        if constexpr (!requires { { &T::Start } -> std::same_as<void (Component::*)()>; }) bits |= Component::kStart;
        if constexpr (!requires { { &T::Update } -> std::same_as<void (Component::*)()>; }) bits |= Component::kUpdate;
        if constexpr (!requires { { &T::LateUpdate } -> std::same_as<void (Component::*)()>; }) bits |= Component::kLateUpdate;
        if constexpr (!requires { { &T::FixedUpdate } -> std::same_as<void (Component::*)()>; }) bits |= Component::kFixedUpdate;
        return bits;
    }
};

class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    // A detached object with a Transform; it enters a scene when parented into one or instantiated.
    static std::shared_ptr<GameObject> Create(std::string name = "GameObject");
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    std::uint64_t InstanceId() const { return id_; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    // Activation sends Awake (first time), OnEnable and OnDisable through the subtree at once.
    void SetActive(bool active);

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    GameObject* parentObject() const { return parent_; }
    const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
    // True from Destroy() on (the object is still in the tree until the end of the frame).
    bool IsDestroying() const { return destroying_; }
    bool IsDestroyed() const { return destroyed_; }

    template <class T, class... A> T* AddComponent(A&&... args) {
        return static_cast<T*>(AddComponent(std::make_shared<T>(std::forward<A>(args)...)));
    }
    Component* AddComponent(std::shared_ptr<Component> component);
    template <class T> T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T> T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    std::shared_ptr<Component> SharedComponent(const Component* component) const;
    // Removes a component at the end of the frame (OnDisable, OnDestroy first).
    void RemoveComponent(Component* component);

    // A deep copy (components cloned, children copied), detached, not yet awake.
    std::shared_ptr<GameObject> CloneTree() const;
    // Swaps the Transform for a derived one (a RectTransform) before the object is in a scene; the
    // local placement is carried over.
    void ReplaceTransform(std::shared_ptr<Transform> transform);

private:
    friend class Transform;
    friend class World;
    friend class Scene;
    GameObject() = default;
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeSelf()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& child : children_) child->template CollectInChildren<T>(out, includeInactive);
    }
    void SetSceneRecursive(Scene* scene);
    // Every change of parent_ goes through here: the transform's cached world placement depends on it.
    void LinkParent(GameObject* parent);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_ = true;
    bool destroying_ = false;
    bool destroyed_ = false;
    std::uint64_t id_ = 0;
    Transform* transform_ = nullptr;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::shared_ptr<Component>> components_;
    std::vector<std::shared_ptr<GameObject>> children_;
    // The object's run in the world's list of frame behaviours as it was last collected: where its
    // entries start, counted from its parent's start (a root's from its scene's), and how many it
    // and its subtree have. Dirty: something in the subtree changed since (every ancestor is marked
    // too). Unplaced: the object was not in that list where it is now (new, moved, switched on, or
    // skipped as inactive), so its subtree is collected afresh.
    std::uint32_t behavioursBegin_ = 0;
    std::uint32_t behavioursCount_ = 0;
    bool behavioursDirty_ = true;
    bool behavioursUnplaced_ = true;
};

template <class T> T* Component::GetComponent() const { return owner_ ? owner_->GetComponent<T>() : nullptr; }

// A weak handle to a GameObject or a component: reads as null once the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    void Reset(T* target = nullptr);
    T* Get() const {
        // Only whether the target still lives matters (the pointer returned is not kept alive by a
        // lock either), and asking that is a plain read where a lock is two atomic updates.
        if (weak_.expired() || !obj_) return nullptr;
        // A removed component has no object any more: it reads as null too.
        const GameObject* owner = ObjectOf(obj_);
        if (!owner || owner->IsDestroyed()) return nullptr;
        return obj_;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }

private:
    static const GameObject* ObjectOf(const GameObject* o) { return o; }
    static const GameObject* ObjectOf(const Component* c) { return c->gameObject(); }
    std::weak_ptr<const void> weak_;
    T* obj_ = nullptr;
};

template <class T> void Ref<T>::Reset(T* target) {
    obj_ = target;
    weak_.reset();
    if (!target) return;
    if constexpr (std::is_base_of_v<GameObject, T>) {
        weak_ = std::static_pointer_cast<const void>(target->shared_from_this());
    } else {
        GameObject* owner = target->gameObject();
        if (owner) weak_ = std::static_pointer_cast<const void>(owner->SharedComponent(target));
        if (weak_.expired()) obj_ = nullptr;
    }
}

}  // namespace engine
