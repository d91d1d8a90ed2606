/*
 * Picks the configuration record an automatic player plays by and draws the line of its actions,
 * leaving the other decisions to AIPlayer.
 */
#include "game/Gameplay/Objects/Players/AutoPlayer.h"

#include <stdexcept>

#include "game/App.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "engine/core/World.h"

namespace Quillmoor::Lanefall {

AIPlayerConfig AutoPlayer::ChooseConfig(const std::string& name) {
    if (!name.empty()) return FindConfig(name);
    auto config = App::Get<IGameplayManager>().GetGameConfig();
    if (!config) throw std::logic_error("an automatic player cannot be created before the game configuration has arrived");
    // Calling front() on an empty vector is undefined, so an empty list becomes an error first.
    if (config->aiPlayers.empty()) throw std::runtime_error("the game configuration has no computer opponent (aiPlayers) to play by");
    return config->aiPlayers.front();
}

AutoPlayer::AutoPlayer(const Quillmoor::Lanefall::User& user, const std::string& configName)
    : AIPlayer(user, ChooseConfig(configName)) {}

Common::Direction AutoPlayer::ChooseLine() {
    static constexpr Common::Direction kLines[] = {Common::Direction::Left, Common::Direction::Forward, Common::Direction::Right};
    // Range leaves out its upper bound: the draw is 0, 1 or 2, matching the three entries.
    return kLines[engine::World::Current().random().Range(0, 3)];
}

}  // namespace Quillmoor::Lanefall
