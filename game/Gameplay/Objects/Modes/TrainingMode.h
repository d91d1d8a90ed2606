// A match against the computer opponent. Construction registers the match at once; the level scene
// then loads, and once it has, both sides are ready and the countdown runs.
#pragma once
#include "game/Gameplay/Objects/Modes/ModeBase.h"

namespace Quillmoor::Lanefall {

class TrainingMode : public ModeBase {
public:
    // Needs the game configuration with at least one computer opponent (std::logic_error otherwise).
    explicit TrainingMode(BattleContextPtr battle);

    // The computer opponent's user, drawn uniformly from the configuration's opponents.
    User GetAIUser() const;

protected:
    void LoadLevel() override;
    void SceneWasLoadedEventHandler(const std::string& scene) override;
};

}  // namespace Quillmoor::Lanefall
