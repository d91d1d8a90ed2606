// Every walking unit of a world by its character controller: a target search asks the physics
// scene who stands near and takes the earliest listed controller among them whose unit qualifies,
// which is the unit the walk through AIUnitsInPlay (kept in creation order) would have met first,
// as long as every unit's controller is still in its first listing (checked once a frame).
// One per world (AIUnitRoster::Of); units join in their constructor and leave in their destructor,
// and hold it meanwhile, so that a unit kept past its world can still leave.
#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/physics/CharacterController.h"

namespace engine {
class World;
}  // namespace engine

namespace Quillmoor::Lanefall {

class AIUnit;

class AIUnitRoster {
public:
    struct Entry {
        AIUnit* unit = nullptr;
        // The controller's listing serial when the unit was made: units are made one at a time,
        // each listing its controller as it is made.
        std::uint64_t serial = 0;
        engine::Ref<engine::CharacterController> controller;
    };

    // The roster of the world's units.
    static std::shared_ptr<AIUnitRoster> Of(engine::World& world);

    void Join(AIUnit& unit, engine::CharacterController* controller);
    void Leave(const AIUnit& unit, const engine::CharacterController* controller);
    // The unit whose controller this is; null for any other.
    const Entry* Find(const engine::CharacterController* controller) const;
    std::size_t size() const { return _units.size(); }
    // True when a search through the scene finds what the walk through `inPlay` units would: the
    // roster holds those units and no others, and every one of them stands in the scene with the
    // listing it was made with (checked once a frame).
    bool Covers(std::size_t inPlay, engine::World& world);

private:
    std::unordered_map<const engine::CharacterController*, Entry> _units;
    std::int64_t _checkedFrame = -1;
    bool _allListed = false;
};

}  // namespace Quillmoor::Lanefall
