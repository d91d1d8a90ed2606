// The application state (Undefined, Main, Game) and its change notification.
#pragma once
#include "engine/core/Event.h"
#include "game/Settings/Enumerators.h"
#include "game/Core/IService.h"

namespace Quillmoor::Lanefall {

class IAppStateManager : public IService {
public:
    virtual engine::Event<Common::AppState>& AppStateChangedEvent() = 0;
    virtual Common::AppState AppState() const = 0;
    // A plain setter: raises nothing.
    virtual void SetAppState(Common::AppState state) = 0;
    virtual void ChangeAppState(Common::AppState stateTo) = 0;
};

}  // namespace Quillmoor::Lanefall
