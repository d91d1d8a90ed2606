// Drives a whole training (or online) match with nobody at the controls: once the menu is up with a user and a
// configuration, it taps Play and the training mode when those screens are built, and otherwise
// picks the training mode and enters the game directly, as the mode selection does; the local side
// is played by the automatic player (the App's `autoplay` option); after the end it answers the
// result popups as a player would (tapping their buttons when the screens are built), through what
// the UI manager announces of them, and it is finished when the app is back in the menu. An offline runner also signs the built-in user
// in once the configuration is in, and stops when the configuration does not load. Called once
// after every frame; it never steps the battle itself.
// The match log it waits on is its own (made when the match is about to start) unless it is given
// one that watches the whole run (UseLog), as the launcher does whenever it writes an event log.
#pragma once
#include <any>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "game/Gameplay/Simulation/MatchLog.h"
#include "engine/core/Event.h"

namespace Quillmoor::Lanefall {

class AutoMatchRunner {
public:
    // Event lines of its own log go to `events` when given.
    explicit AutoMatchRunner(std::ostream* events = nullptr, bool offline = true);
    // Follows `log` (which outlives the runner) instead of making one; before the match starts.
    void UseLog(const MatchLog* log) { _sharedLog = log; }
    ~AutoMatchRunner();
    AutoMatchRunner(const AutoMatchRunner&) = delete;
    AutoMatchRunner& operator=(const AutoMatchRunner&) = delete;

    // Advances the flow by what the last frame allowed; true once the match is over and the app is
    // back in the menu, or once an offline run's configuration has failed.
    bool Step();
    bool Finished() const { return _phase == Phase::Done; }
    // The match has been started (the runner is past signing in and waiting for the menu).
    bool Started() const { return _phase != Phase::Booting; }
    // Signs in through the sign-in screen's game-services button (the desktop's game-services
    // account) when the screen asks for a sign-in: an automatic match against the API server.
    void SignInThroughGameServices(bool signIn) { _gameServices = signIn; }
    // Signs in with an e-mail account when the screen asks for a sign-in, making the account first
    // when the server does not know it (its user name is the address's local part).
    void SignInWithEmail(std::string email, std::string password) {
        _email = std::move(email);
        _password = std::move(password);
    }
    // Plays an online match (the online mode) instead of a training match; a search that finds
    // nobody ends the run with that reason.
    void PlayOnline(bool online) { _online = online; }
    // Why the run could not start a match: an offline run's configuration did not load, the
    // sign-in was refused, or an online search found nobody; empty otherwise.
    const std::string& ConfigError() const { return _configError; }
    // The match log, once the App is up; null before.
    const MatchLog* Log() const { return _sharedLog ? _sharedLog : _log.get(); }

private:
    enum class Phase { Booting, Playing, Rewards, Done };
    bool ReadyToStart() const;
    void SignInOffline();
    void SignInThroughScreen();
    void SignInWithEmail();
    void StartMatch();
    void AnswerResultPopups();
    // False while the popup cannot be answered yet.
    bool Answer(const std::string& popup, const std::any& message);

    std::ostream* _events = nullptr;
    bool _offline = true;
    bool _signedIn = false;
    bool _gameServices = false;
    bool _signInTapped = false;
    std::string _email;
    std::string _password;
    bool _signedUp = false;
    bool _online = false;
    std::vector<engine::Subscription> _emailSubscriptions;
    engine::Subscription _signInFailed;
    // A game-services run starts once the signed-in user's data (the loadout) has arrived.
    bool _userDataArrived = false;
    engine::Subscription _userData;
    std::string _configError;
    std::unique_ptr<MatchLog> _log;
    const MatchLog* _sharedLog = nullptr;
    Phase _phase = Phase::Booting;
    engine::Subscription _popupDrawn;
    // Popups drawn since the match ended, as (name, message), oldest first.
    std::vector<std::pair<std::string, std::any>> _popups;
};

}  // namespace Quillmoor::Lanefall
