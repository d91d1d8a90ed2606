// The battle's owner: the ten controllers, the game configuration, the battle frame time, and the
// end of a match.
#pragma once
#include <memory>
#include <string>
#include <typeindex>

#include "game/Core/IController.h"
#include "game/Core/IService.h"
#include "game/Model/GameConfig.h"
#include "game/Settings/Enumerators.h"
#include "engine/core/Event.h"

namespace Quillmoor::Lanefall {

class IGameplayManager : public IService {
public:
    virtual engine::Event<>& GameConfigUpdatedEvent() = 0;
    virtual bool GamePlayStarted() const = 0;
    virtual float DeltaTime() const = 0;
    // The last configuration received; none until the first arrives.
    virtual std::shared_ptr<const GameConfig> GetGameConfig() const = 0;
    // The first controller that is a T, or none.
    template <class T> T* GetController() const {
        for (std::size_t i = 0; i < ControllerCount(); ++i)
            if (auto* typed = dynamic_cast<T*>(ControllerAt(i))) return typed;
        return nullptr;
    }
    virtual void EndGame(const std::string& winner, Common::MatchEndType matchEndType) = 0;

protected:
    virtual std::size_t ControllerCount() const = 0;
    virtual IController* ControllerAt(std::size_t index) const = 0;
};

}  // namespace Quillmoor::Lanefall
