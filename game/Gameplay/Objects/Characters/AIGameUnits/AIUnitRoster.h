// Every walking unit of a world by its character controller, with the order the units came into
// being: a target search asks the physics scene who stands near, then picks the earliest of them,
// which is the one the walk through AIUnitsInPlay (listed in creation order) would have met first.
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
        std::uint64_t order = 0;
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
    // roster holds those units and no others, and every one of them stands in the scene (checked
    // once a frame).
    bool Covers(std::size_t inPlay, engine::World& world);

private:
    std::unordered_map<const engine::CharacterController*, Entry> _units;
    std::uint64_t _nextOrder = 0;
    std::int64_t _checkedFrame = -1;
    bool _allListed = false;
};

}  // namespace Quillmoor::Lanefall
