// A fighting unit for battle tests that need one before (or without) the real characters: a real
// scene object under the battlefield, the unit stats of a character, and an owner. Its hit events
// are raised by the test where a character would raise them itself.
#pragma once
#include <memory>
#include <string>

#include "game/Gameplay/Objects/IIdentifiableObject.h"
#include "game/Gameplay/Objects/IObject.h"
#include "game/Gameplay/Objects/IUnit.h"
#include "game/Gameplay/Objects/Stats/IntableStat.h"
#include "engine/core/World.h"

namespace Quillmoor::Lanefall::test {

class TestUnit : public IUnit, public IObject, public IIdentifiableObject {
public:
    TestUnit(std::shared_ptr<Player> owner, int id, engine::Vector3 position, int health = 100, int damage = 30)
        : health(health, health), damage(damage, damage), owner(std::move(owner)), id(id) {
        object.Reset(engine::World::Current().CreateObject("TestUnit_" + std::to_string(id)));
        object->transform()->SetPosition(position);
    }

    // IUnit
    UnitHitEvent& AttackedEvent() override { return attacked; }
    UnitHitEvent& DefendedEvent() override { return defended; }
    IntableStat& Damage() override { return damage; }
    IntableStat& PhysicalDamageModificator() override { return physical; }
    IntableStat& MagicalDamageModificator() override { return magical; }
    IntableStat& RestoreHealthModificator() override { return restore; }
    // IObject
    std::shared_ptr<Player> Owner() const override { return owner; }
    IntableStat& Health() override { return health; }
    bool IsDead() const override { return dead; }
    bool Invulnerability() const override { return invulnerable; }
    void SetInvulnerability(bool value) override { invulnerable = value; }
    bool IsInvisible() const override { return invisible; }
    void SetIsInvisible(bool value) override { invisible = value; }
    Common::ObjectType ObjectType() const override { return Common::ObjectType::Character; }
    // IIdentifiableObject
    int Id() const override { return id; }
    engine::GameObject* SelfObject() const override { return object.Get(); }
    engine::Transform* Transform() const override { return object ? object->transform() : nullptr; }
    void Update() override {}
    void Dispose() override {}

    IntableStat health, damage, physical{0, 9999}, magical{0, 9999}, restore{0, 9999};
    UnitHitEvent attacked, defended;
    std::shared_ptr<Player> owner;
    int id = 0;
    bool dead = false, invulnerable = false, invisible = false;
    engine::Ref<engine::GameObject> object;
};

}  // namespace Quillmoor::Lanefall::test
