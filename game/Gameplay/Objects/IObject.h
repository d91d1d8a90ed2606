// Something on the battlefield that can be attacked and has an owner: temples and characters.
#pragma once
#include <memory>

#include "game/Settings/Enumerators.h"

namespace Quillmoor::Lanefall {

class IntableStat;
class Player;

class IObject {
public:
    virtual ~IObject() = default;
    virtual std::shared_ptr<Player> Owner() const = 0;
    virtual IntableStat& Health() = 0;
    virtual bool IsDead() const = 0;
    // While true, hits do not lower the health.
    virtual bool Invulnerability() const = 0;
    virtual void SetInvulnerability(bool value) = 0;
    // While true, enemies do not pick it as a target.
    virtual bool IsInvisible() const = 0;
    virtual void SetIsInvisible(bool value) = 0;
    virtual Common::ObjectType ObjectType() const = 0;
};

}  // namespace Quillmoor::Lanefall
