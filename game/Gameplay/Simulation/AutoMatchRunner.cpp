#include "game/Gameplay/Simulation/AutoMatchRunner.h"

#include <functional>

#include "game/App.h"
#include "game/Gameplay/Controllers/ModesController.h"
#include "game/Gameplay/Controllers/PlayerController.h"
#include "game/Gameplay/Simulation/AutoMatchScreens.h"
#include "game/Managers/Interfaces/IAppStateManager.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/Managers/Interfaces/IUIManager.h"
#include "game/UI/Popup/PopupKinds.h"

namespace Quillmoor::Lanefall {

namespace {
PlayerController* Players() { return App::HasInstance() ? App::Get<IGameplayManager>().GetController<PlayerController>() : nullptr; }
}  // namespace

AutoMatchRunner::AutoMatchRunner(std::ostream* events, bool offline) : _events(events), _offline(offline) {}
AutoMatchRunner::~AutoMatchRunner() = default;

bool AutoMatchRunner::ReadyToStart() const {
    if (!App::HasInstance()) return false;
    auto& gameplay = App::Get<IGameplayManager>();
    if (App::Get<IAppStateManager>().AppState() != Common::AppState::Main || !gameplay.GetGameConfig()) return false;
    // The user's data (the loadout) may have arrived before the runner listened: a remembered
    // session can be resumed within the first frame. The name tag comes only with it.
    if ((_gameServices || !_email.empty()) && !_userDataArrived && gameplay.GetController<PlayerController>()->User().NameTag.empty()) return false;
    return !gameplay.GetController<PlayerController>()->User().Id.empty();
}

// Offline there is no account to sign in to: the built-in user plays once the configuration is in,
// and a configuration that does not load ends the run at once.
void AutoMatchRunner::SignInOffline() {
    PlayerController* players = Players();
    if (!players) return;
    _configError = players->GameConfigError();
    if (!_configError.empty() || _signedIn || !App::Get<IGameplayManager>().GetGameConfig()) return;
    players->SignInOffline();
    _signedIn = true;
}

// The sign-in screen is answered as a player would: its game-services button, once. The screen
// signs up an account it does not know yet and signs in again; what it finally shows as a failure
// ends the run with that text.
void AutoMatchRunner::SignInThroughScreen() {
    PlayerController* players = Players();
    if (!players) return;
    // A remembered session signs in without the screen: the user's data arrives all the same.
    if (!_userData.Active() && !_userDataArrived)
        _userData = players->GetUserDataSuccessEvent().Subscribe([this] { _userDataArrived = true; });
    if (_signInTapped || !App::Get<IUIManager>().IsPopupShown<SignInPopup>()) return;
    // A notice before the sign-in (a remembered session the server no longer knows) is read and
    // put away first, as a player would.
    if (App::Get<IUIManager>().IsPopupShown<InfoPopup>()) {
        AutoMatchScreens::TapIfReachable("Canvas/InfoPopup/Popup/Button_Ok");
        return;
    }
    if (!AutoMatchScreens::TapIfReachable("Canvas/SignInPopup/Button_SignWithGoogleServices")) return;
    _signInTapped = true;
    _signInFailed = App::Get<IUIManager>().PopupDrawnEvent().Subscribe([this](const std::string& popup, const std::any& message) {
        const auto* parts = std::any_cast<PopupMessage>(&message);
        if (_phase != Phase::Booting || popup != ScreenName<InfoPopup>::value || !parts || parts->size() < 2) return;
        const auto* text = std::any_cast<std::string>(&(*parts)[1]);
        _configError = "the game-services sign-in failed: " + (text ? *text : std::string("no reason given"));
    });
}

// The sign-in screen's form is left alone: the account's sign-in, and its sign-up when the server
// does not know it, go to the player controller as the form would send them. The form's notice
// of the first refusal is put away before the match.
void AutoMatchRunner::SignInWithEmail() {
    PlayerController* players = Players();
    if (!players) return;
    if (!_userData.Active() && !_userDataArrived)
        _userData = players->GetUserDataSuccessEvent().Subscribe([this] { _userDataArrived = true; });
    auto& ui = App::Get<IUIManager>();
    if (_phase == Phase::Booting && ui.IsPopupShown<InfoPopup>()) AutoMatchScreens::TapIfReachable("Canvas/InfoPopup/Popup/Button_Ok");
    if (_signInTapped || !ui.IsPopupShown<SignInPopup>()) return;
    _signInTapped = true;
    _emailSubscriptions.push_back(players->SignInFailedEvent().Subscribe([this, players](const std::string& error) {
        if (_phase != Phase::Booting) return;
        if (_signedUp) {
            _configError = "the sign-in failed: " + error;
            return;
        }
        _signedUp = true;
        players->SignUp(_email, _email.substr(0, _email.find('@')), _password);
    }));
    _emailSubscriptions.push_back(players->SignUpSuccessEvent().Subscribe([this, players] { players->SignIn(_email, _password, false); }));
    _emailSubscriptions.push_back(players->SignUpFailedEvent().Subscribe([this](const std::string& error) {
        _configError = "the sign-up failed: " + error;
    }));
    players->SignIn(_email, _password, false);
}

void AutoMatchRunner::StartMatch() {
    Common::MatchType mode = _online ? Common::MatchType::Pvp : Common::MatchType::Training;
    // Through the main page and the mode selection when both are built; directly otherwise.
    if (AutoMatchScreens::StartMode(mode)) return;
    App::Get<IGameplayManager>().GetController<ModesController>()->SetMode(mode);
    App::Get<IAppStateManager>().ChangeAppState(Common::AppState::Game);
}

bool AutoMatchRunner::Step() {
    if (_offline) {
        SignInOffline();
        if (!_configError.empty()) return true;
    } else if (_gameServices) {
        SignInThroughScreen();
        if (!_configError.empty()) return true;
    } else if (!_email.empty()) {
        SignInWithEmail();
        if (!_configError.empty()) return true;
    }
    switch (_phase) {
        case Phase::Booting: {
            if (!ReadyToStart()) break;
            if (!_sharedLog && !_log) _log = std::make_unique<MatchLog>(_events);
            _popupDrawn = App::Get<IUIManager>().PopupDrawnEvent().Subscribe([this](const std::string& popup, const std::any& message) {
                if (_phase == Phase::Rewards) _popups.emplace_back(popup, message);
            });
            StartMatch();
            _phase = Phase::Playing;
            _signInFailed.Reset();
            _userData.Reset();
            _emailSubscriptions.clear();
            break;
        }
        case Phase::Playing:
            // An online search that found nobody is back in the menu without a match.
            if (_online && !Log()->MatchEnded() && App::Get<IAppStateManager>().AppState() == Common::AppState::Main) {
                _configError = "no opponent was found";
                return true;
            }
            if (!Log()->MatchEnded()) break;
            _phase = Phase::Rewards;
            break;
        case Phase::Rewards:
            AnswerResultPopups();
            if (App::Get<IAppStateManager>().AppState() == Common::AppState::Main) {
                _phase = Phase::Done;
                _popupDrawn.Reset();
            }
            break;
        case Phase::Done:
            break;
    }
    return Finished();
}

// A player closes whatever the end of the match shows: the won or lost screen leads back to the menu
// through its Menu button, an error notice runs its button's action. A screen whose button cannot
// be reached yet is answered on a later frame.
void AutoMatchRunner::AnswerResultPopups() {
    std::vector<std::pair<std::string, std::any>> waiting;
    // An answer may draw another popup: that one is answered in the same pass.
    while (!_popups.empty()) {
        std::vector<std::pair<std::string, std::any>> popups;
        popups.swap(_popups);
        for (const auto& [popup, message] : popups)
            if (!Answer(popup, message)) waiting.emplace_back(popup, message);
    }
    _popups = std::move(waiting);
}

bool AutoMatchRunner::Answer(const std::string& popup, const std::any& message) {
    if (popup == ScreenName<WonPopup>::value || popup == ScreenName<DefeatPopup>::value) return AutoMatchScreens::LeaveResult(popup);
    if (popup == ScreenName<InfoPopup>::value) {
        const auto* parts = std::any_cast<PopupMessage>(&message);
        if (!parts) return true;
        for (const std::any& part : *parts)
            if (const auto* action = std::any_cast<std::function<void()>>(&part); action && *action) (*action)();
    }
    return true;
}

}  // namespace Quillmoor::Lanefall
