// The automatic player for the local side (`lanefall --autoplay`, AI-versus-AI runs): it takes the
// computer opponent's decisions with the local user's loadout, but spreads its units over all
// three lines. Its chances come from one of the configuration's aiPlayers records: the one named
// by SetConfigName, or the first.
#pragma once
#include <string>
#include <utility>

#include "game/Gameplay/Objects/Players/AIPlayer.h"

namespace Quillmoor::Lanefall {

class AutoPlayer : public AIPlayer {
public:
    // Throws std::runtime_error when a name is given and no record has it, or when the
    // configuration has no computer opponents at all.
    explicit AutoPlayer(const Quillmoor::Lanefall::User& user, const std::string& configName = {});

    // The aiPlayers record the next AutoPlayers play by; empty for the first record.
    static void SetConfigName(std::string name) { _configName = std::move(name); }
    static const std::string& ConfigName() { return _configName; }

protected:
    // Left, centre or right, drawn from the engine's random source for every action.
    Common::Direction ChooseLine() override;

private:
    static AIPlayerConfig ChooseConfig(const std::string& name);

    static inline std::string _configName;
};

}  // namespace Quillmoor::Lanefall
