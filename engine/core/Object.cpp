/*
 * Keeps the object tree's links and flags consistent and sends the lifecycle callbacks that follow
 * from changing them. A GameObject shares ownership of its components and children, while the
 * links back to owner, parent and scene are raw pointers that must be cleared or updated by hand.
 * Callbacks run only for objects in a scene while a World is current, and structural changes are
 * reported through World::TreeChanged. Whole-subtree activation is passed to the World; single
 * components are handled here.
 */
#include "engine/core/Object.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Starts at 1, so the default id_ of 0 marks an object that has not been numbered yet.
std::atomic<std::uint64_t> g_nextObjectId{1};

bool InLiveScene(const GameObject* o) { return o->scene() != nullptr && World::HasCurrent(); }
}  // namespace

// --- Component

Transform* Component::transform() const { return owner_ ? owner_->transform() : nullptr; }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    World::TreeChanged(owner_);
    // The new flag is kept even when no callback can be sent. A component that has not had Awake
    // must not get OnEnable yet.
    if (!owner_ || !InLiveScene(owner_) || !owner_->activeInHierarchy() || !awoken_) return;
    if (enabled && !enabledNotified_) {
        // Set before the callback, so that a nested SetEnabled sees the current state and OnEnable
        // and OnDisable stay paired.
        enabledNotified_ = true;
        OnEnable();
    } else if (!enabled && enabledNotified_) {
        enabledNotified_ = false;
        OnDisable();
    }
}

// --- GameObject

std::shared_ptr<GameObject> GameObject::Create(std::string name) {
    // make_shared cannot reach the private constructor.
    std::shared_ptr<GameObject> object(new GameObject());
    object->name_ = std::move(name);
    object->id_ = g_nextObjectId++;
    auto transform = std::make_shared<Transform>();
    transform->owner_ = object.get();
    object->transform_ = transform.get();
    // The Transform takes slot 0; CloneTree and ReplaceTransform depend on that.
    object->components_.push_back(std::move(transform));
    return object;
}

GameObject::~GameObject() {
    // Components and children may outlive this object through other shared pointers, so their
    // links back to it are cleared.
    for (auto& c : components_) c->owner_ = nullptr;
    for (auto& child : children_) child->LinkParent(nullptr);
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (active_ == active) return;
    // Under an inactive parent only the flag changes, since the subtree's effective state stays
    // off.
    bool parentActive = !parent_ || parent_->activeInHierarchy();
    bool live = InLiveScene(this) && parentActive && !destroyed_;
    // Deactivation runs while active_ is still true, and activation below runs after it is set, so
    // in both cases the World sees the subtree as active.
    if (!active && live) World::Current().Deactivate(this);
    active_ = active;
    World::TreeChanged(this);
    if (active && live) World::Current().Activate(this);
}

Component* GameObject::AddComponent(std::shared_ptr<Component> component) {
    if (!component) throw std::invalid_argument("AddComponent: null component");
    if (dynamic_cast<Transform*>(component.get())) throw std::logic_error("AddComponent: an object has exactly one Transform");
    component->owner_ = this;
    Component* raw = component.get();
    components_.push_back(std::move(component));
    World::TreeChanged(this);
    if (InLiveScene(this) && activeInHierarchy() && !destroying_) {
        raw->awoken_ = true;
        raw->Awake();
        // Awake may have removed or disabled the component, switched the object off, or already
        // caused OnEnable, so everything is checked again.
        if (raw->owner_ && raw->enabled_ && activeInHierarchy() && !raw->enabledNotified_) {
            raw->enabledNotified_ = true;
            raw->OnEnable();
        }
    }
    return raw;
}

// Finds the owning pointer for a raw one; Ref::Reset needs it to watch a component's lifetime.
// Gives null when the component is not on this object.
std::shared_ptr<Component> GameObject::SharedComponent(const Component* component) const {
    for (auto& c : components_)
        if (c.get() == component) return c;
    return nullptr;
}

void GameObject::RemoveComponent(Component* component) {
    if (!component || component == transform_) return;
    auto it = std::find_if(components_.begin(), components_.end(), [&](auto& c) { return c.get() == component; });
    if (it == components_.end()) return;
    // Held here so that a pass that snapshotted the list still sees a valid (ownerless) component.
    std::shared_ptr<Component> keep = *it;
    components_.erase(it);
    World::TreeChanged(this);
    World::HoldThroughPass(keep);
    // Both callbacks run inside this call, with owner_ still set so they can reach the object. A
    // component that never woke gets no OnDestroy.
    if (keep->enabledNotified_) {
        keep->enabledNotified_ = false;
        keep->OnDisable();
    }
    if (keep->awoken_) keep->OnDestroy();
    keep->owner_ = nullptr;
}

std::shared_ptr<GameObject> GameObject::CloneTree() const {
    auto copy = Create(name_);
    copy->tag_ = tag_;
    copy->layer_ = layer_;
    copy->active_ = active_;
    // The copy keeps the cloned placement (ReplaceTransform would carry the fresh one over).
    auto transformCopy = std::static_pointer_cast<Transform>(transform_->Clone());
    transformCopy->owner_ = copy.get();
    // The Transform made by Create is about to be released, so its link goes first. Slot 0 is then
    // overwritten, which is why the loop below starts at 1.
    copy->transform_->owner_ = nullptr;
    copy->transform_ = transformCopy.get();
    copy->components_[0] = std::move(transformCopy);
    for (size_t i = 1; i < components_.size(); ++i) {
        auto c = components_[i]->Clone();
        c->owner_ = copy.get();
        copy->components_.push_back(std::move(c));
    }
    for (auto& child : children_) {
        auto childCopy = child->CloneTree();
        // LinkParent sets only the child's side; adding to children_ is a separate step, and both
        // are needed.
        childCopy->LinkParent(copy.get());
        copy->children_.push_back(std::move(childCopy));
    }
    return copy;
}

void GameObject::ReplaceTransform(std::shared_ptr<Transform> transform) {
    if (!transform) return;
    // The placement must be read before the old Transform is replaced in slot 0, which may free
    // it.
    transform->localPosition_ = transform_->localPosition_;
    transform->localRotation_ = transform_->localRotation_;
    transform->localScale_ = transform_->localScale_;
    transform->Touch();
    transform->owner_ = this;
    transform_->owner_ = nullptr;
    transform_ = transform.get();
    components_[0] = std::move(transform);
}

// Reports both the old and the new parent, because both subtrees changed, and marks the cached
// world placement stale. It does not edit either parent's children_.
void GameObject::LinkParent(GameObject* parent) {
    GameObject* old = parent_;
    parent_ = parent;
    World::TreeChanged(old);
    World::TreeChanged(parent);
    behavioursUnplaced_ = true;
    if (transform_) transform_->Touch();
}

// Only stores the pointer through the subtree; no callbacks are sent from here.
void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) child->SetSceneRecursive(scene);
}

}  // namespace engine
