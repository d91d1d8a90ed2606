#include "game/Gameplay/Objects/Characters/AIGameUnits/AIUnitRoster.h"

#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"

namespace Quillmoor::Lanefall {

namespace {
struct RosterSlot {
    std::shared_ptr<AIUnitRoster> roster = std::make_shared<AIUnitRoster>();
};
}  // namespace

std::shared_ptr<AIUnitRoster> AIUnitRoster::Of(engine::World& world) { return world.Subsystem<RosterSlot>().roster; }

void AIUnitRoster::Join(AIUnit& unit, engine::CharacterController* controller) {
    if (!controller) return;
    // A controller at the address of one whose unit outlives its body takes the entry over: that
    // unit is out of play, its body gone.
    _units[controller] = Entry{&unit, controller->listingSerial(), engine::Ref<engine::CharacterController>(controller)};
    _checkedFrame = -1;
}

void AIUnitRoster::Leave(const AIUnit& unit, const engine::CharacterController* controller) {
    auto it = _units.find(controller);
    if (it != _units.end() && it->second.unit == &unit) _units.erase(it);
}

const AIUnitRoster::Entry* AIUnitRoster::Find(const engine::CharacterController* controller) const {
    auto it = _units.find(controller);
    return it == _units.end() ? nullptr : &it->second;
}

bool AIUnitRoster::Covers(std::size_t inPlay, engine::World& world) {
    // Every unit in play is alive, hence here: equal counts mean the same units.
    if (_units.size() != inPlay) return false;
    std::int64_t frame = world.time().frameCount();
    if (frame != _checkedFrame) {
        _checkedFrame = frame;
        _allListed = true;
        for (const auto& [key, entry] : _units) {
            const engine::CharacterController* controller = entry.controller.Get();
            if (!controller || !controller->listed() || controller->listingSerial() != entry.serial) _allListed = false;
        }
    }
    return _allListed;
}

}  // namespace Quillmoor::Lanefall
