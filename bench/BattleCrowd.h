// The crowd the battle benchmarks measure: `units` units that cannot die, the configuration's
// characters in turn, alternating sides and spread over the three lines. Call once the match has
// started.
#pragma once
#include <memory>

#include "game/App.h"
#include "game/Gameplay/Controllers/BattleController.h"
#include "game/Gameplay/Controllers/ModesController.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/Model/GameConfig.h"

namespace bench {

inline void SpawnToughCrowd(int units) {
    using namespace Quillmoor::Lanefall;
    auto& gameplay = App::Get<IGameplayManager>();
    auto* battle = gameplay.GetController<BattleController>();
    auto mode = gameplay.GetController<ModesController>()->CurrentMode();
    auto game = gameplay.GetGameConfig();
    const Common::Direction lines[] = {Common::Direction::Left, Common::Direction::Forward, Common::Direction::Right};
    for (int i = 0; i < units; ++i) {
        const CharacterInfoConfig& character = game->characters[static_cast<std::size_t>(i) % game->characters.size()];
        auto tough = std::make_shared<CharacterInfoConfig>(character.Clone());
        tough->maxHealth = 1000000000;
        battle->CreateUnit(i % 2 ? mode->SecondPlayer() : mode->FirstPlayer(), tough, lines[(i / 2) % 3], 0);
    }
}

}  // namespace bench
