// An object's placement in its parent's space and its link in the tree: every GameObject has exactly
// one (a RectTransform for UI objects). World placement is computed through the parents and kept
// until something along the chain changes.
#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Transform : public ComponentOf<Transform> {
public:
    static constexpr const char* kTypeName = "Transform";

    // Told at once whenever a watched transform's local placement or parent link changes (a child's
    // world placement changes with it, so watch the ancestors too), and when it is destroyed. One
    // watcher per transform; copies start unwatched.
    class Watcher {
    public:
        virtual void PlacementChanged(Transform& transform) = 0;
        virtual void TransformDestroyed(Transform& transform) = 0;

    protected:
        ~Watcher() = default;
    };
    Transform() = default;
    Transform(const Transform& other);
    Transform& operator=(const Transform&) = delete;
    ~Transform() override;
    Watcher* watcher() const { return watcher_; }
    void SetWatcher(Watcher* watcher) { watcher_ = watcher; }

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; Touch(); }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) { localRotation_ = q; Touch(); }
    Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { localRotation_ = Quaternion::Euler(e); Touch(); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; Touch(); }

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;
    Vector3 forward() const { return rotation() * Vector3::Forward(); }
    Vector3 right() const { return rotation() * Vector3::Right(); }
    Vector3 up() const { return rotation() * Vector3::Up(); }

    // A number that changes whenever the world placement may have changed (this transform's, a
    // parent's, or the parent link); equal numbers mean an equal placement.
    std::uint64_t placementStamp() const;
    // position(), rotation() and lossyScale() at once, with the stamp they belong to.
    std::uint64_t WorldPlacement(Vector3& position, Quaternion& rotation, Vector3& scale) const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }
    void LookAt(Vector3 worldTarget);

    // Hierarchy (kept by the GameObjects; these are the usual spellings).
    Transform* parent() const;
    // Moves under `parent` (nullptr: a root of the object's scene). With worldPositionStays the
    // world placement is kept, otherwise the local values are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A descendant by "Child/Grandchild" path of names; nullptr when any step is missing.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* other) const;
    Transform* root() const;

    void Load(const JsonReader& reader) override;

protected:
    friend class GameObject;
    friend class World;
    std::vector<std::shared_ptr<GameObject>>* SiblingList() const;
    // Every change of the local placement or of the parent link calls this.
    void Touch();
    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};

private:
    // A process-wide increasing number, fresh on every copy and whenever this transform's or an
    // ancestor's placement changes: a change hands its fresh number down the subtree at once, so
    // reading the stamp needs no walk up the tree. The hand-down stops at a transform whose kept
    // placement is already out of date, because nothing below one has been read since (reading
    // a placement brings every ancestor's up to date first), and the stamp is read only through
    // the kept placement.
    struct Stamp {
        Stamp();
        Stamp(const Stamp&) : Stamp() {}
        Stamp& operator=(const Stamp&);
        std::uint64_t value;
    };
    // The world placement computed exactly as the parent chain would compute it each time, kept
    // until the chain changes: character controllers and renderers ask for it many times a frame.
    struct Placement {
        Placement() = default;
        Placement(const Placement&) {}
        Placement& operator=(const Placement&) { stamp = 0; return *this; }
        std::uint64_t stamp = 0;
        Vector3 position{};
        Quaternion rotation{};
        Vector3 scale{1, 1, 1};
    };
    const Placement& Placed() const;
    bool PlacementKept() const { return placement_.stamp == stamp_.value; }
    // Gives this transform and the kept placements below it the stamp `value`.
    void HandDown(std::uint64_t value);

    Stamp stamp_;
    mutable Placement placement_;
    Watcher* watcher_ = nullptr;
};

}  // namespace engine
