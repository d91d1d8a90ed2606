#include "game/Gameplay/Objects/Characters/AIGameUnits/AIUnit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "game/Gameplay/Controllers/AIController.h"
#include "game/Gameplay/Controllers/ModesController.h"
#include "game/Gameplay/Controllers/VFXController.h"
#include "game/Gameplay/Objects/Characters/AIGameUnits/AIUnitRoster.h"
#include "game/Gameplay/Objects/Modes/ModeBase.h"
#include "game/Gameplay/Objects/Players/Temple.h"
#include "game/Model/CharacterInfoConfig.h"
#include "game/Tools/InternalTools.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace Quillmoor::Lanefall {

namespace {

constexpr float kGroundRayLength = 100.0f;
constexpr float kGroundSnapSpeed = 25.0f;
constexpr float kTurnDegreesPerSecond = 200.0f;
constexpr float kWaypointJitter = 3.0f;
constexpr float kNetworkCorrectionDistance = 10.0f;
constexpr float kRemovalDelay = 3.0f;
const engine::Vector3 kEffectLift{0, 1, 0};

const std::string& SkinOf(const std::shared_ptr<const CharacterInfoConfig>& config) {
    if (!config) throw std::logic_error("a unit needs its configuration");
    return config->skin;
}

float GroundDistance(engine::Vector3 a, engine::Vector3 b) { return Helpers::InternalTools::GetDistanceBetweenPoints(a, b, true); }

// The group a unit's controller stands in: its owner, so that a search for enemies passes over
// the owner's own units in the scene's spots.
std::uint64_t GroupOf(const Player* owner) { return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(owner)); }

// The angle between two rotations, in degrees.
float AngleBetween(engine::Quaternion a, engine::Quaternion b) {
    float dot = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return std::acos(std::min(dot, 1.0f)) * 2.0f * engine::Mathf::Rad2Deg;
}

}  // namespace

AIUnit::AIUnit(BattleContextPtr battle, std::shared_ptr<const CharacterInfoConfig> config, std::shared_ptr<Player> owner, Common::CharacterType characterType,
               engine::Vector3 position)
    : CharacterBase(std::move(battle), config, std::move(owner), characterType, SkinOf(config), position) {
    _syncTransformDelay = 4.0f;
    _roster = AIUnitRoster::Of(*_battle->world);
    _rosterKey = _characterController.Get();
    _roster->Join(*this, _characterController.Get());
    _characterController->SetGroup(GroupOf(Owner().get()));
}

AIUnit::~AIUnit() {
    if (_roster) _roster->Leave(*this, _rosterKey);
}

void AIUnit::Update() {
    CharacterBase::Update();
    if (IsDead()) return;
    UpdateHeightPosition();
}

void AIUnit::Die() {
    if (IsDead()) return;
    CharacterBase::Die();
    engine::World& world = *_battle->world;
    for (auto& waypoint : _waypoints)
        if (auto* point = waypoint.transform.Get()) world.Destroy(point->gameObject());
    _waypoints.clear();
    if (_battle->ai) _battle->ai->UnitDiedEvent().Raise(this);
}

void AIUnit::SetWaypoints(engine::Transform* parentOfWaypoints) {
    _waypoints.clear();
    _curentWaypoint = 0;
    if (!parentOfWaypoints) return;
    engine::World& world = *_battle->world;
    auto& random = world.random();
    for (int i = 0; i < parentOfWaypoints->childCount(); ++i) {
        engine::Transform* authored = parentOfWaypoints->GetChild(i);
        float dx = random.Range(-kWaypointJitter, kWaypointJitter);
        float dz = random.Range(-kWaypointJitter, kWaypointJitter);
        engine::GameObject* point = world.CreateObject("SubPoint_" + std::to_string(i), authored);
        engine::Vector3 at = authored->position();
        point->transform()->SetPosition({at.x + dx, at.y, at.z + dz});
        _waypoints.emplace_back(point->transform());
    }
}

void AIUnit::UpdateHeightPosition() {
    _groundCorrection = 0;
    _moved = false;
    engine::Transform* self = Transform();
    if (!self || !_characterController) return;
    engine::Vector3 position = self->position();
    engine::RaycastHit hit;
    // Units stand on the ground alone: it is cast against directly, every unit every frame.
    if (engine::Physics::RaycastGround(position, (-self->up()).Normalized(), hit, kGroundRayLength, kGroundLayerMask,
                                       engine::QueryTriggerInteraction::Ignore))
        _groundCorrection = (hit.point.y - position.y) * kGroundSnapSpeed * DeltaTime();
}

void AIUnit::MoveOnce(engine::Vector3 walk) {
    if (!_characterController) return;
    _moved = true;
    _characterController->Move({walk.x, walk.y + _groundCorrection, walk.z});
    _groundCorrection = 0;
}

void AIUnit::UpdateLookRotation(engine::Vector3 position) {
    engine::Transform* self = Transform();
    if (!self) return;
    engine::Vector3 direction = (position - self->position()).Normalized();
    // Standing on the point itself gives no direction to face; keep the current one.
    if (direction == engine::Vector3::Zero()) return;
    engine::Quaternion current = self->rotation();
    engine::Quaternion desired = engine::Quaternion::LookRotation(direction, self->up());
    float angle = AngleBetween(current, desired);
    if (angle == 0) return;
    engine::Quaternion turned = engine::Quaternion::Slerp(current, desired, std::min(1.0f, kTurnDegreesPerSecond * DeltaTime() / angle));
    engine::Vector3 euler = self->eulerAngles();
    self->SetEulerAngles({euler.x, turned.EulerAngles().y, euler.z});
}

void AIUnit::RefreshPositionAndWaypointNetworked(int waypoint, engine::Vector3 position) {
    // A peer's index beyond this unit's list would make it walk to a point it does not have.
    _curentWaypoint = std::clamp(waypoint, 0, static_cast<int>(_waypoints.size()));
    engine::Transform* self = Transform();
    if (self && engine::Vector3::Distance(self->position(), position) > kNetworkCorrectionDistance) self->SetLocalPosition(position);
}

void AIUnit::SyncTransform() {
    _syncTransformTimer -= DeltaTime();
    if (_syncTransformTimer > 0) return;
    _syncTransformTimer = _syncTransformDelay;
    engine::Transform* self = Transform();
    engine::Vector3 p = self ? self->localPosition() : engine::Vector3{};
    char position[96];
    std::snprintf(position, sizeof position, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    // The record goes to the peer through the online mode, which is not built.
    engine::Log::Warning("the online mode is not available in this build: SyncUnitTransform " + std::to_string(Id()) + " waypoint " +
                         std::to_string(_curentWaypoint) + " at " + position + " not sent");
}

bool AIUnit::CheckOnEnemiesInRange() {
    engine::Transform* self = Transform();
    if (!self) return false;
    engine::Vector3 position = self->position();
    auto mode = _battle->modes ? _battle->modes->CurrentMode() : nullptr;
    if (auto temple = mode ? mode->GetTempleByObject(*this) : nullptr) {
        // The temple counts whatever its state, and before any unit.
        engine::Transform* templeTransform = temple->Transform();
        if (templeTransform && GroundDistance(templeTransform->position(), position) < TempleRadius()) {
            Target = temple;
            return true;
        }
    }
    if (!_battle->ai) return false;
    const float viewRange = GetCharacterInfoConfig().viewRange;
    // Farther than this along either ground axis, the distance cannot come out below the range,
    // rounding included: most units are ruled out before the square root.
    const float across = viewRange * 1.001f + 1e-6f;
    const Player* owner = Owner().get();
    // None of these tests changes anything, so the order they are asked in does not matter.
    auto sees = [&](const AIUnit& unit) {
        if (unit.IsOwnedBy(owner) || unit.IsDead() || unit.IsInvisible()) return false;
        engine::Transform* other = unit.Transform();
        if (!other) return false;
        engine::Vector3 at = other->position();
        // Farther than `across` along either ground axis, the distance cannot come out below the
        // range: most units are ruled out before the square root.
        if (std::fabs(at.x - position.x) > across || std::fabs(at.z - position.z) > across) return false;
        return GroundDistance(at, position) < viewRange;
    };
    const auto& inPlay = _battle->ai->AIUnitsInPlay();
    std::shared_ptr<AIUnit> found;
    if (!NearestInPlayOrder(position, across, inPlay.size(), sees, found)) {
        for (const auto& unit : inPlay)
            if (sees(*unit)) {
                found = unit;
                break;
            }
    }
    if (!found) return false;
    Target = found;
    return true;
}

template <class Sees>
bool AIUnit::NearestInPlayOrder(engine::Vector3 position, float across, std::size_t inPlay, Sees sees, std::shared_ptr<AIUnit>& found) const {
    if (!_roster || !_roster->Covers(inPlay, *_battle->world)) return false;
    // Kept between searches: every unit searches every frame, and a search calls nothing that searches.
    static thread_local std::vector<engine::CharacterSpots::Spot> near;
    near.clear();
    // A margin beyond `across`, so that the rounding of the rectangle's edges cannot leave out a
    // unit the tests below would take.
    float reach = across + 1.0f;
    auto& scene = _battle->world->Subsystem<engine::PhysicsScene>();
    if (!scene.CharactersIn(position.x - reach, position.z - reach, position.x + reach, position.z + reach, near)) return false;
    // The earliest listed qualifying unit. The spot's position and group are the unit's own, as
    // they are now: the cheap tests of `sees` come before anything is looked up, and then the spots are
    // taken earliest listed first, so that the search ends at the first unit that qualifies.
    // A spot of the searcher's own group is one of its owner's units, which `sees` turns down.
    const std::uint64_t own = GroupOf(Owner().get());
    std::size_t kept = 0;
    for (const auto& spot : near)
        if (spot.group != own && std::fabs(spot.position.x - position.x) <= across && std::fabs(spot.position.z - position.z) <= across)
            near[kept++] = spot;
    near.resize(kept);
    auto later = [](const engine::CharacterSpots::Spot& a, const engine::CharacterSpots::Spot& b) { return a.serial > b.serial; };
    std::make_heap(near.begin(), near.end(), later);
    const AIUnitRoster::Entry* best = nullptr;
    for (auto end = near.end(); end != near.begin() && !best; --end) {
        std::pop_heap(near.begin(), end, later);
        const AIUnitRoster::Entry* entry = _roster->Find((end - 1)->controller);
        if (entry && sees(*entry->unit)) best = entry;
    }
    if (best) found = std::static_pointer_cast<AIUnit>(best->unit->shared_from_this());
    return true;
}

bool AIUnit::Move(engine::Vector3 target) {
    engine::Transform* self = Transform();
    if (!self || !_characterController) return false;
    UpdateLookRotation(target);
    bool arrived = GroundDistance(self->position(), target) < ArrivalRadius();
    engine::Vector3 motion = arrived ? engine::Vector3::Zero() : self->forward() * DeltaTime() * GetCharacterInfoConfig().moveSpeed;
    MoveOnce(motion);
    if (auto* animator = Animator()) animator->SetBool("Walk", !arrived);
    return !arrived;
}

void AIUnit::Behave(float attackInterval) {
    Engage(attackInterval);
    // Standing still (no target to reach, the last waypoint passed) still settles on the ground
    // and out of the neighbours that pressed in.
    if (!_moved) MoveOnce(engine::Vector3::Zero());
}

void AIUnit::Engage(float attackInterval) {
    IsMoving = false;
    if (CheckOnEnemiesInRange()) {
        auto target = Target.lock();
        engine::Transform* targetTransform = target ? TransformOf(*target) : nullptr;
        if (!targetTransform) return;
        engine::Vector3 at = targetTransform->position();
        UpdateLookRotation(at);
        // The interval restarts through every frame of approach, so the first hit comes one full
        // interval after arrival, and an invisible unit never hits.
        if (Move(at) || IsInvisible()) {
            _attackDelay = attackInterval;
            return;
        }
        _attackDelay -= DeltaTime();
        if (_attackDelay <= 0) {
            _attackDelay = attackInterval;
            Attack();
        }
        return;
    }
    const int count = static_cast<int>(_waypoints.size());
    if (_curentWaypoint >= count) return;
    engine::Transform* waypoint = _waypoints[static_cast<std::size_t>(_curentWaypoint)].transform.Get();
    if (waypoint && Move(waypoint->position())) {
        IsMoving = true;
        return;
    }
    _curentWaypoint = std::min(_curentWaypoint + 1, count);
}

void AIUnit::PlayDeathAndScheduleRemoval() {
    if (auto* animator = Animator()) animator->SetTrigger("Death");
    std::weak_ptr<CharacterBase> weakSelf = weak_from_this();
    Helpers::InternalTools::DoActionDelayed([weakSelf] {
        auto self = std::static_pointer_cast<AIUnit>(weakSelf.lock());
        if (!self || !self->_battle->ManagerAlive() || !self->_battle->ai) return;
        if (!self->_battle->ai->DisposeUnit(self.get())) return;
        // Out of play for good: what the unit still holds (a ranged unit's shots) goes with it.
        self->Dispose();
        if (engine::Transform* body = self->Transform()) {
            if (self->_battle->vfx) self->_battle->vfx->SpawnVfxAtPoint("CharacterDeath", body->position() + kEffectLift);
            self->_battle->world->Destroy(self->SelfObject());
        }
    }, kRemovalDelay);
}

float AIUnit::TempleRadius() const { return GetCharacterInfoConfig().viewRange; }

float AIUnit::ArrivalRadius() const { return GetCharacterInfoConfig().interactRange; }

std::shared_ptr<IObject> AIUnit::SpecialSkillTarget() const {
    auto target = Target.lock();
    if (!target || target->IsDead() || target->IsInvisible()) return nullptr;
    return target;
}

engine::Transform* AIUnit::TransformOf(const IObject& object) {
    auto* identifiable = dynamic_cast<const IIdentifiableObject*>(&object);
    return identifiable ? identifiable->Transform() : nullptr;
}

}  // namespace Quillmoor::Lanefall
