/*
 * Fires bolts at live targets, flies them frame by frame and reports how each flight ended.
 * DoSkill pairs targets with callbacks, AttackTarget creates the bolt and puts it in
 * `_vfxObjects`, and Update moves the bolts in that list until End removes, reports and destroys
 * them. Callbacks may run game code that fires new bolts or disposes of this skill, so Update
 * works on a copy of the list and End takes a bolt out before reporting it.
 */
#include "game/Gameplay/Objects/UnitSkills/DamageBoltUnitSkill.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "game/Gameplay/Controllers/VFXController.h"
#include "game/Gameplay/Objects/IObject.h"
#include "game/Model/SpellInfoConfig.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Quillmoor::Lanefall {

namespace {
constexpr float kArrivalDistance = 0.2f;
}

void DamageBoltUnitSkill::DoSkill(const UnitSkillTargets& targets, std::vector<Callback> callbacks, bool fromPeer) {
    // The callbacks belong to the bolts, which report each one once; the common list stays empty.
    UnitSkillBase::DoSkill(targets, {}, fromPeer);
    // The index ties a target to its callback, so dead or null targets are skipped in place rather
    // than removed from the list.
    for (std::size_t i = 0; i < targets.size(); ++i) {
        if (!targets[i] || targets[i]->IsDead()) continue;
        AttackTarget(targets[i], i < callbacks.size() ? callbacks[i] : Callback{});
    }
}

void DamageBoltUnitSkill::AttackTarget(const std::shared_ptr<IObject>& target, Callback callback) {
    auto owner = Owner();
    engine::Transform* from = owner ? TransformOf(*owner) : nullptr;
    engine::Transform* to = target ? TransformOf(*target) : nullptr;
    if (!from || !to) {
        // Nothing to fly from or to: the bolt misses at once rather than leaving its caller waiting.
        if (callback) callback(false);
        return;
    }
    engine::Vector3 start = from->position() + engine::Vector3::Up();
    engine::GameObject* effect = nullptr;
    try {
        if (_battle->vfx) effect = _battle->vfx->SpawnVfxAtPoint(GetSpellInfoConfig().vfxBasic, start);
    } catch (const std::runtime_error& error) {
        engine::Log::Error("unit skill " + std::to_string(Id()) + ": " + error.what());
    }
    // The flight is game logic; a missing picture only costs the picture.
    if (!effect) {
        effect = engine::World::Current().CreateObject("Bolt");
        effect->transform()->SetPosition(start);
    }
    // Start and aim point are both raised by 1 unit, so the difference of the plain positions is
    // also the flight direction. It is set once here; Update does not steer.
    engine::Vector3 direction = to->position() - from->position();
    // A zero direction gives no rotation to look along, so the effect then keeps the one it has.
    if (direction.SqrMagnitude() > 0) effect->transform()->SetRotation(engine::Quaternion::LookRotation(direction));

    auto bolt = std::make_shared<MovableObject>();
    bolt->gameObject.Reset(effect);
    bolt->target.Reset(to);
    bolt->actionCallback = std::move(callback);
    _vfxObjects.push_back(std::move(bolt));
}

void DamageBoltUnitSkill::Update() {
    UnitSkillBase::Update();
    // A callback may free the unit that holds this skill.
    auto self = weak_from_this().lock();
    float dt = DeltaTime();
    // Bolts fired by a callback during this pass start moving next frame.
    auto inFlight = _vfxObjects;
    for (auto& bolt : inFlight) {
        // An earlier callback in this pass may have called Dispose, which empties the list. Bolts
        // that are no longer in it must neither move nor report.
        if (std::find(_vfxObjects.begin(), _vfxObjects.end(), bolt) == _vfxObjects.end()) continue;
        engine::GameObject* object = bolt->gameObject.Get();
        // The effect was destroyed by something else, so the flight ends as a miss and the caller
        // still gets its answer.
        if (!object) {
            End(bolt, false);
            continue;
        }
        engine::Transform* transform = object->transform();
        transform->Translate(transform->forward() * (bolt->speed * dt));
        bolt->timer += dt;
        engine::Transform* target = bolt->target.Get();
        // Arrival is tested before the time limit, so a bolt that arrives in its last frame counts
        // as a hit.
        if (target && engine::Vector3::Distance(transform->position(), target->position() + engine::Vector3::Up()) < kArrivalDistance) {
            End(bolt, true);
        } else if (bolt->timer >= bolt->movementTime) {
            // With the default speed of 8 and time of 2 seconds, a bolt gets about 16 units far
            // before it ends here.
            End(bolt, false);
        }
    }
}

void DamageBoltUnitSkill::End(const std::shared_ptr<MovableObject>& bolt, bool success) {
    // `bolt` refers to an entry of Update's copy, so erasing from the member list leaves it valid.
    // Erasing and moving the callback out come before the call, so nested code can't end or report
    // this bolt again.
    _vfxObjects.erase(std::remove(_vfxObjects.begin(), _vfxObjects.end(), bolt), _vfxObjects.end());
    Callback callback = std::move(bolt->actionCallback);
    bolt->actionCallback = nullptr;
    if (callback) callback(success);
    // The object is looked up after the callback, which may already have destroyed it.
    if (engine::GameObject* object = bolt->gameObject.Get()) engine::World::Current().Destroy(object);
}

void DamageBoltUnitSkill::Dispose() {
    for (auto& bolt : _vfxObjects)
        if (engine::GameObject* object = bolt->gameObject.Get()) engine::World::Current().Destroy(object);
    _vfxObjects.clear();
    UnitSkillBase::Dispose();
}

}  // namespace Quillmoor::Lanefall
