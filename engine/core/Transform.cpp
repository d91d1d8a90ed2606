/*
 * Stores local placement and derives world placement from it on demand. Setters end in Touch,
 * which hands a fresh stamp down the subtree; readers go through Placed, which recomputes through
 * the parent when its kept stamp no longer matches. Parent links and child lists live in the
 * GameObjects, so walks here hop from transform to object and back. SetParent and SetSiblingIndex
 * edit those lists, and the current World, if there is one, wakes or sleeps an object whose move
 * changes whether it is live.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>

#include "engine/core/World.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* o = gameObject();
    return o && o->parent_ ? o->parent_->transform_ : nullptr;
}

namespace {
// Starts at 1 because a Placement with stamp 0 counts as not computed yet. Relaxed order is
// enough: the numbers need only differ, and no other data is published through them.
std::atomic<std::uint64_t> g_nextTransformStamp{1};
std::uint64_t FreshStamp() { return g_nextTransformStamp.fetch_add(1, std::memory_order_relaxed); }
}  // namespace

Transform::Stamp::Stamp() : value(FreshStamp()) {}

// Taking the source's number would let two different placements share a stamp, so assignment draws
// a new one.
Transform::Stamp& Transform::Stamp::operator=(const Stamp&) {
    value = FreshStamp();
    return *this;
}

// Copies the local values only. The stamp is fresh and the kept placement starts at stamp 0, so
// the first read computes it in the copy's own tree.
Transform::Transform(const Transform& other)
    : ComponentOf<Transform>(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

Transform::~Transform() {
    if (watcher_) watcher_->TransformDestroyed(*this);
}

// The watcher is told after the hand-down, so a placement it reads from inside the call is already
// the new one.
void Transform::Touch() {
    HandDown(FreshStamp());
    if (watcher_) watcher_->PlacementChanged(*this);
}

// Example: a child with stamp 7 and kept stamp 7 gets 9 and is now out of date. If 10 follows
// before a read, the child is skipped and stays at 9, which still differs from 7, so the next read
// recomputes it.
void Transform::HandDown(std::uint64_t value) {
    stamp_.value = value;
    GameObject* o = gameObject();
    if (!o) return;
    for (auto& child : o->children_) {
        Transform* t = child->transform_;
        if (t && t->PlacementKept()) t->HandDown(value);
    }
}

std::uint64_t Transform::placementStamp() const { return Placed().stamp; }

// The recursion brings the ancestors up to date before this transform is marked as kept; HandDown
// relies on that when it stops at an outdated child.
const Transform::Placement& Transform::Placed() const {
    if (PlacementKept()) return placement_;
    Transform* p = parent();
    if (p) {
        const Placement& up = p->Placed();
        placement_.scale = up.scale.Scaled(localScale_);
        placement_.rotation = up.rotation * localRotation_;
        // The offset is scaled, then turned, then moved. With an unrotated parent at (10,0,0) of
        // scale 2, local (1,0,0) lands at (12,0,0).
        placement_.position = up.position + up.rotation * localPosition_.Scaled(up.scale);
    } else {
        placement_.scale = localScale_;
        placement_.rotation = localRotation_;
        placement_.position = localPosition_;
    }
    placement_.stamp = stamp_.value;
    return placement_;
}

Vector3 Transform::lossyScale() const { return Placed().scale; }

std::uint64_t Transform::WorldPlacement(Vector3& position, Quaternion& rotation, Vector3& scale) const {
    const Placement& w = Placed();
    position = w.position;
    rotation = w.rotation;
    scale = w.scale;
    return w.stamp;
}

Quaternion Transform::rotation() const { return Placed().rotation; }

void Transform::SetRotation(Quaternion world) {
    Transform* p = parent();
    // World rotation is parent times local, so the parent's inverse goes on the left.
    localRotation_ = p ? p->rotation().Inverse() * world : world;
    Touch();
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    const Placement& w = Placed();
    return w.position + w.rotation * local.Scaled(w.scale);
}

// Undoes TransformPoint in reverse order: move, turn, scale. An axis with a scale near zero has no
// inverse and yields 0 instead of an infinity.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Placement& w = Placed();
    Vector3 v = w.rotation.Inverse() * (world - w.position);
    Vector3 s = w.scale;
    auto div = [](float a, float b) { return std::fabs(b) < 1e-12f ? 0.0f : a / b; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

Vector3 Transform::position() const { return Placed().position; }

void Transform::SetPosition(Vector3 world) {
    Transform* p = parent();
    localPosition_ = p ? p->InverseTransformPoint(world) : world;
    Touch();
}

void Transform::LookAt(Vector3 worldTarget) {
    Vector3 d = worldTarget - position();
    // The limit is on the squared length, so a target within about 1e-6 units gives no usable
    // direction and leaves the rotation alone.
    if (d.SqrMagnitude() > 1e-12f) SetRotation(Quaternion::LookRotation(d));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* self = gameObject();
    if (!self) return;
    GameObject* target = newParent ? newParent->gameObject() : nullptr;
    // Already there (a detached root parented to null instead enters the active scene).
    if (target == self->parent_ && (target || self->scene_)) return;
    // The walk starts at the target itself, so parenting an object to itself throws too. It runs
    // before anything is modified.
    for (GameObject* o = target; o; o = o->parent_)
        if (o == self) throw std::logic_error("SetParent: '" + self->name_ + "' cannot become a child of its own descendant");

    // Read before relinking, because afterwards these would be computed through the new parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    bool wasLive = self->scene_ && self->activeInHierarchy();

    // The sibling list may hold the last owning pointer; without this one, erasing the entry could
    // destroy the object in mid-move.
    std::shared_ptr<GameObject> keep = self->shared_from_this();
    if (World::HasCurrent()) World::Current().DetachFromParent(self);
    else if (self->parent_) {
        auto& siblings = self->parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), keep), siblings.end());
        self->LinkParent(nullptr);
    }

    if (target) {
        self->LinkParent(target);
        target->children_.push_back(keep);
        self->SetSceneRecursive(target->scene_);
    } else if (World::HasCurrent()) {
        Scene* scene = self->scene_ ? self->scene_ : &World::Current().activeScene();
        World::Current().AttachRoot(*scene, keep);
    }

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 parentScale = parent() ? parent()->lossyScale() : Vector3::One();
        auto div = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
        // World scale 3 under a parent of scale 2 gives local 1.5. On an axis where the parent is
        // near zero the world value is taken undivided.
        localScale_ = {div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y), div(worldScale.z, parentScale.z)};
        Touch();
    }

    // Callbacks go out only when liveness changed: a move between two active parents sends neither
    // Activate nor Deactivate.
    bool isLive = self->scene_ && self->activeInHierarchy() && !self->destroyed_;
    if (World::HasCurrent() && self->scene_) {
        if (!wasLive && isLive) World::Current().Activate(self);
        else if (wasLive && !isLive) World::Current().Deactivate(self);
    }
}

int Transform::childCount() const {
    GameObject* o = gameObject();
    return o ? static_cast<int>(o->children_.size()) : 0;
}

Transform* Transform::GetChild(int index) const {
    GameObject* o = gameObject();
    if (!o || index < 0 || index >= static_cast<int>(o->children_.size()))
        throw std::out_of_range("Transform child out of bounds");
    return o->children_[static_cast<size_t>(index)]->transform_;
}

std::vector<std::shared_ptr<GameObject>>* Transform::SiblingList() const {
    GameObject* o = gameObject();
    if (!o) return nullptr;
    if (o->parent_) return &o->parent_->children_;
    if (o->scene_) return &o->scene_->roots_;
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    GameObject* o = gameObject();
    auto* list = SiblingList();
    if (!list) return 0;
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == o) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto* list = SiblingList();
    if (!list || list->empty()) return;
    int current = GetSiblingIndex();
    // The index is the position after removal. Moving B from 1 to 3 in A B C D leaves A C D, then
    // inserts at 3: A C D B. The huge value from SetAsLastSibling is clamped to 3 here.
    index = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    // Staying in place changes nothing, and telling the world would rebuild its behaviour list.
    if (index == current) return;
    std::shared_ptr<GameObject> keep = (*list)[static_cast<size_t>(current)];
    list->erase(list->begin() + current);
    list->insert(list->begin() + index, keep);
    World::TreeChanged();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Empty segments are skipped, so "A//B" equals "A/B" and an empty path returns this transform. The
// first child with a matching name is taken without backtracking, and inactive children match too.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (segment.empty()) continue;
        GameObject* o = current->gameObject();
        if (!o) return nullptr;
        const Transform* next = nullptr;
        for (auto& child : o->children_)
            if (child->name_ == segment) { next = child->transform_; break; }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == other) return true;
    return false;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent()) t = t->parent();
    return const_cast<Transform*>(t);
}

void Transform::Load(const JsonReader& reader) {
    reader.Read("position", localPosition_);
    Vector3 euler{};
    if (reader.Has("rotation")) {
        reader.Read("rotation", euler);
        localRotation_ = Quaternion::Euler(euler);
    }
    reader.Read("scale", localScale_);
    Touch();
}

}  // namespace engine
