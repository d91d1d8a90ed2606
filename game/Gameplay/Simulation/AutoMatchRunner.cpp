#include "game/Gameplay/Simulation/AutoMatchRunner.h"

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "game/App.h"
#include "game/Gameplay/Controllers/ModesController.h"
#include "game/Gameplay/Controllers/PlayerController.h"
#include "game/Managers/Interfaces/IAppStateManager.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/Managers/Interfaces/IUIManager.h"
#include "game/Managers/UIManager.h"
#include "game/UI/Popup/PopupKinds.h"

namespace Quillmoor::Lanefall {

AutoMatchRunner::AutoMatchRunner(std::ostream* events) : _events(events) {}
AutoMatchRunner::~AutoMatchRunner() = default;

bool AutoMatchRunner::ReadyToStart() const {
    if (!App::HasInstance()) return false;
    auto& gameplay = App::Get<IGameplayManager>();
    if (App::Get<IAppStateManager>().AppState() != Common::AppState::Main || !gameplay.GetGameConfig()) return false;
    return !gameplay.GetController<PlayerController>()->User().Id.empty();
}

bool AutoMatchRunner::Step() {
    switch (_phase) {
        case Phase::Booting: {
            if (!ReadyToStart()) break;
            if (!_log) _log = std::make_unique<MatchLog>(_events);
            auto& gameplay = App::Get<IGameplayManager>();
            gameplay.GetController<ModesController>()->SetMode(Common::MatchType::Training);
            App::Get<IAppStateManager>().ChangeAppState(Common::AppState::Game);
            _phase = Phase::Playing;
            break;
        }
        case Phase::Playing:
            if (!_log->MatchEnded()) break;
            if (auto* ui = dynamic_cast<UIManager*>(&App::Get<IUIManager>())) _requestsAtEnd = ui->Requests().size();
            _phase = Phase::Rewards;
            break;
        case Phase::Rewards:
            AnswerResultPopups();
            if (App::Get<IAppStateManager>().AppState() == Common::AppState::Main) _phase = Phase::Done;
            break;
        case Phase::Done:
            break;
    }
    return Finished();
}

// A player closes whatever the end of the match shows: the won or lost screen leads back to the menu,
// an error notice runs its button's action.
void AutoMatchRunner::AnswerResultPopups() {
    auto* ui = dynamic_cast<UIManager*>(&App::Get<IUIManager>());
    if (!ui) return;
    const auto& requests = ui->Requests();
    for (; _requestsAtEnd < requests.size(); ++_requestsAtEnd) {
        const UIManager::PopupRequest request = requests[_requestsAtEnd];
        if (request.hidden) continue;
        if (request.popup == WonPopup::kName || request.popup == DefeatPopup::kName) {
            App::Get<IAppStateManager>().ChangeAppState(Common::AppState::Main);
        } else if (request.popup == InfoPopup::kName) {
            const auto* message = std::any_cast<PopupMessage>(&request.message);
            if (!message) continue;
            for (const std::any& part : *message)
                if (const auto* action = std::any_cast<std::function<void()>>(&part); action && *action) (*action)();
        }
    }
}

}  // namespace Quillmoor::Lanefall
