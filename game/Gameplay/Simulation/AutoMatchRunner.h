// Drives a whole training match with nobody at the controls: once the menu is up with a user and a
// configuration, it picks the training mode and enters the game; the local side is played by the
// automatic player (AutoPlayer, switched on by whoever creates the runner); after the end it answers
// the result popups as a player would, and it is finished when the app is back in the menu. Called
// once after every frame; it never steps the battle itself.
#pragma once
#include <cstddef>
#include <memory>
#include <ostream>

#include "game/Gameplay/Simulation/MatchLog.h"

namespace Quillmoor::Lanefall {

class AutoMatchRunner {
public:
    // Event lines go to `events` when given.
    explicit AutoMatchRunner(std::ostream* events = nullptr);
    ~AutoMatchRunner();

    // Advances the flow by what the last frame allowed; true once the match is over and the app is
    // back in the menu.
    bool Step();
    bool Finished() const { return _phase == Phase::Done; }
    // The match log, once the App is up; null before.
    const MatchLog* Log() const { return _log.get(); }

private:
    enum class Phase { Booting, Playing, Rewards, Done };
    bool ReadyToStart() const;
    void AnswerResultPopups();

    std::ostream* _events = nullptr;
    std::unique_ptr<MatchLog> _log;
    Phase _phase = Phase::Booting;
    // UI requests seen when the match ended; the result popups come after it.
    std::size_t _requestsAtEnd = 0;
};

}  // namespace Quillmoor::Lanefall
