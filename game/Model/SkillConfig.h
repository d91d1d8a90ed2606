// One game action a player can own and use.
#pragma once
#include <string>

#include "game/Model/Json/JsonFields.h"
#include "game/Settings/Enumerators.h"

namespace Quillmoor::Lanefall {

struct SkillConfig {
    int id = 0;
    int energyCost = 0;
    // Seconds before the same player can use it again.
    float cooldown = 0;
    Common::SkillAction action = Common::SkillAction::Undefined;
    // For SpawnUnit.
    int characterInfoId = 0;
    // For CastSpell.
    int spellInfoId = 0;
    // "Images/Skills/" + icon.
    std::string icon;
    // May hold placeholders.
    std::string description;
    std::string title;
    int price = 0;
    Common::CurrencyType currency = Common::CurrencyType::Coin;

    static const JsonFields<SkillConfig>& Fields();
};

}  // namespace Quillmoor::Lanefall
