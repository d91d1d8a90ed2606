#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/core/World.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {

namespace {
// Gap left between the capsule and a surface it was pushed out of.
constexpr float kSkin = 1e-4f;
// Normals flatter than this (either way) are walls.
constexpr float kWallBand = 0.05f;
constexpr float kGravity = 9.81f;
constexpr int kMaxSubSteps = 4096;

// Walls and slopes too steep to stand on push only sideways (away from where they were met), so
// they cannot be climbed; far enough to clear the current depth along the current normal.
Vector3 Sideways(Vector3 met, Vector3 now, float depth) {
    Vector3 flat{met.x, 0, met.z};
    if (flat.SqrMagnitude() < 1e-6f) return now * depth;
    flat = flat.Normalized();
    return flat * (depth / std::max(Vector3::Dot(flat, now), 0.1f));
}
}  // namespace

// The solid colliders one Move can meet, each bound taken once: nothing but this controller moves
// while it slides. Only those whose bounds come near a sphere around the whole motion (with room
// for push-outs) are looked at while the capsule stays inside that sphere, because from there it
// cannot reach the others; a capsule pushed out of it goes on through all of them. The outcome is
// exactly that of testing every obstacle, in the same (listing) order.
class CharacterController::Obstacles {
public:
    using Entry = PhysicsScene::BoundObstacle;

    Obstacles(PhysicsScene& scene, const CharacterController& mover, const Capsule& start, Vector3 motion)
        : scene_(scene), mover_(mover) {
        Vector3 mid = start.core.PointAt(0.5f);
        float halfCore = Vector3::Distance(start.core.a, start.core.b) / 2;
        center_ = mid + motion * 0.5f;
        float margin = std::max(2 * start.radius, 0.1f);
        radius_ = halfCore + motion.Magnitude() / 2 + start.radius + margin;
        // Well above the rounding of the distances compared here, far below any shape's size.
        slack_ = 1e-3f + 1e-5f * (center_.Magnitude() + radius_);
        // Only bounds reaching the sphere (with the slack) can be touched by a capsule inside it.
        scene.ObstaclesNear(mover, center_, radius_ + slack_, near_);
    }

    // True when every point of the capsule lies inside the sphere the near obstacles were found in.
    bool Encloses(const Capsule& c) const {
        float reach = radius_ - c.radius - slack_;
        return Vector3::Distance(c.core.a, center_) <= reach && Vector3::Distance(c.core.b, center_) <= reach;
    }

    // The next obstacle listed after serial `after` that the capsule may touch; nullptr at the end.
    const Entry* Next(std::uint64_t& after, bool enclosed) {
        if (!enclosed && !all_) all_ = Entries(scene_.ObstaclesFor(mover_));
        const std::vector<Entry>& list = enclosed ? near_ : *all_;
        // Serials rise along a list: right after the entry returned last, the search is not needed.
        std::size_t index = 0;
        if (&list == last_ && next_ > 0 && next_ <= list.size() && list[next_ - 1].serial == after) {
            index = next_;
        } else {
            auto it = std::upper_bound(list.begin(), list.end(), after, [](std::uint64_t s, const Entry& e) { return s < e.serial; });
            index = static_cast<std::size_t>(it - list.begin());
        }
        last_ = &list;
        next_ = index + 1;
        if (index >= list.size()) return nullptr;
        after = list[index].serial;
        return &list[index];
    }

private:
    static std::vector<Entry> Entries(const std::vector<Collider*>& colliders) {
        std::vector<Entry> out;
        out.reserve(colliders.size());
        for (Collider* c : colliders) {
            Entry e{c, c->listingSerial(), {}, 0, false};
            e.bounded = c->Bound(e.center, e.radius);
            out.push_back(e);
        }
        return out;
    }

    PhysicsScene& scene_;
    const CharacterController& mover_;
    std::vector<Entry> near_;
    std::optional<std::vector<Entry>> all_;
    const std::vector<Entry>* last_ = nullptr;
    std::size_t next_ = 0;
    Vector3 center_{};
    float radius_ = 0;
    float slack_ = 0;
};

Capsule CharacterController::WorldCapsule() const {
    const Transform* t = transform();
    Vector3 s = Vector3::One();
    Vector3 c = center_;
    if (t) {
        if (capsule_.stamp != 0 && capsule_.stamp == t->placementStamp() && capsule_.radius == radius_ && capsule_.height == height_ &&
            capsule_.center == center_)
            return capsule_.capsule;
        Vector3 position;
        Quaternion rotation;
        capsule_.stamp = t->WorldPlacement(position, rotation, s);
        // TransformPoint(center_), from the same placement.
        c = position + rotation * center_.Scaled(s);
    }
    float r = radius_ * std::max(std::fabs(s.x), std::fabs(s.z));
    float h = std::max(height_ * std::fabs(s.y), 2 * r);
    Vector3 half = Vector3::Up() * (h / 2 - r);
    Capsule capsule{Segment{c - half, c + half}, r};
    if (t) {
        capsule_.radius = radius_;
        capsule_.height = height_;
        capsule_.center = center_;
        capsule_.capsule = capsule;
    }
    return capsule;
}

CollisionFlags CharacterController::Move(Vector3 motion) {
    Transform* t = transform();
    if (!t || !World::HasCurrent()) return CollisionFlags::None;
    World& world = World::Current();
    Obstacles obstacles(world.Subsystem<PhysicsScene>(), *this, WorldCapsule(), motion);
    Vector3 start = t->position();
    flags_ = Slide(motion, obstacles);
    grounded_ = HasFlag(flags_, CollisionFlags::Below);
    float dt = world.time().deltaTime();
    velocity_ = dt > 0 ? (t->position() - start) / dt : Vector3{};
    return flags_;
}

bool CharacterController::SimpleMove(Vector3 speed) {
    float dt = World::HasCurrent() ? World::Current().time().deltaTime() : 0;
    if (grounded_) fallSpeed_ = 0;
    fallSpeed_ += kGravity * dt;
    Move(Vector3{speed.x, 0, speed.z} * dt + Vector3{0, -fallSpeed_ * dt, 0});
    if (grounded_) fallSpeed_ = 0;
    return grounded_;
}

CollisionFlags CharacterController::Slide(Vector3 motion, Obstacles& obstacles) {
    Transform* t = transform();
    // Sub-steps of at most half the radius: the capsule first touches a surface while its core is
    // still on the near side, so the push-out can never carry it through.
    float maxStep = std::max(WorldCapsule().radius * 0.5f, 1e-3f);
    int steps = std::clamp(static_cast<int>(std::ceil(motion.Magnitude() / maxStep)), 1, kMaxSubSteps);
    Vector3 step = motion / static_cast<float>(steps);
    CollisionFlags flags = CollisionFlags::None;
    for (int i = 0; i < steps; ++i) {
        Segment before = WorldCapsule().core;
        t->SetPosition(t->position() + step);
        flags |= Depenetrate(obstacles, before);
    }
    return flags;
}

CollisionFlags CharacterController::Depenetrate(Obstacles& obstacles, const Segment& before) {
    Transform* t = transform();
    float cosLimit = std::cos(Mathf::Clamp(slopeLimit_, 0.0f, 90.0f) * Mathf::Deg2Rad);
    CollisionFlags flags = CollisionFlags::None;
    // A few rounds settle corners, where pushing out of one surface moves into another.
    for (int round = 0; round < 4; ++round) {
        bool pushed = false;
        Capsule cap = WorldCapsule();
        bool enclosed = obstacles.Encloses(cap);
        std::uint64_t after = 0;
        while (const Obstacles::Entry* e = obstacles.Next(after, enclosed)) {
            Collider* c = e->collider;
            if (e->bounded && Vector3::Distance(cap.core.ClosestPoint(e->center), e->center) >= e->radius + cap.radius) continue;
            Contact now = c->Nearest(cap.core);
            if (now.distance >= cap.radius) continue;
            // The surface is judged where it was met, before the sub-step pressed into it: deep in
            // an edge the nearest-point normal would tilt and misjudge what was touched.
            Contact met = c->Nearest(before);
            if (met.distance < cap.radius - kSkin) met = now;
            float feet = before.a.y - cap.radius;
            float depth = cap.radius + kSkin - now.distance;
            Vector3 push = now.normal * depth;
            if (met.normal.y > kWallBand) {
                Vector3 surface = c->SurfaceNormal(met.point);
                bool walkable = met.normal.y >= cosLimit;
                // The rounded bottom on a ledge's edge: low enough, and with a walkable top, it is a
                // step the character walks up onto.
                bool edge = Vector3::Dot(surface, met.normal) < 0.999f;
                bool step = edge && met.point.y - feet <= stepOffset_ + kSkin && surface.y >= cosLimit;
                if (edge && (walkable || step)) {
                    // Lift exactly until the bottom clears the edge point.
                    flags |= CollisionFlags::Below;
                    Vector3 q = cap.core.ClosestPoint(now.point);
                    float reach = cap.radius + kSkin;
                    float across2 = (q.x - now.point.x) * (q.x - now.point.x) + (q.z - now.point.z) * (q.z - now.point.z);
                    float lift = now.point.y + std::sqrt(std::max(reach * reach - across2, 0.0f)) - q.y;
                    push = Vector3::Up() * std::max(lift, 0.0f);
                } else if (walkable) {
                    // Walkable ground lifts straight up: standing on a slope does not slide down it,
                    // and walking into one climbs it at full horizontal speed.
                    flags |= CollisionFlags::Below;
                    push = Vector3::Up() * (depth / std::max(now.normal.y, kWallBand));
                } else {
                    flags |= CollisionFlags::Sides;
                    push = Sideways(met.normal, now.normal, depth);
                }
            } else if (met.normal.y < -kWallBand) {
                flags |= CollisionFlags::Above;
            } else {
                flags |= CollisionFlags::Sides;
                push = Sideways(met.normal, now.normal, depth);
            }
            t->SetPosition(t->position() + push);
            pushed = true;
            cap = WorldCapsule();
            enclosed = obstacles.Encloses(cap);
        }
        if (!pushed) break;
    }
    return flags;
}

Contact CharacterController::Nearest(const Segment& s) const { return WorldCapsule().Nearest(s); }
Vector3 CharacterController::SurfaceNormal(Vector3 surfacePoint) const {
    Vector3 normal;
    WorldCapsule().SignedDistance(surfacePoint, normal);
    return normal;
}

bool CharacterController::BoundingSphere(Vector3& center, float& radius) const {
    Capsule c = WorldCapsule();
    center = c.core.PointAt(0.5f);
    radius = Vector3::Distance(c.core.a, c.core.b) / 2 + c.radius;
    return true;
}

void CharacterController::Load(const JsonReader& reader) {
    Collider::Load(reader);
    reader.Read("radius", radius_);
    reader.Read("height", height_);
    reader.Read("center", center_);
    reader.Read("slopeLimit", slopeLimit_);
    reader.Read("stepOffset", stepOffset_);
    if (radius_ < 0) reader.Fail("radius", "must not be negative");
    if (height_ < 0) reader.Fail("height", "must not be negative");
    if (slopeLimit_ < 0 || slopeLimit_ > 90) reader.Fail("slopeLimit", "must be between 0 and 90 degrees");
    if (stepOffset_ < 0) reader.Fail("stepOffset", "must not be negative");
}

bool CharacterController::RaycastShape(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const {
    return WorldCapsule().Raycast(ray, maxDistance, distance, normal);
}

bool CharacterController::RoundedShape(Segment& core, float& radius) const {
    Capsule c = WorldCapsule();
    core = c.core;
    radius = c.radius;
    return true;
}

bool CharacterController::OverlapsBox(const OrientedBox& box) const {
    Capsule c = WorldCapsule();
    return box.Nearest(c.core).distance <= c.radius;
}

}  // namespace engine
