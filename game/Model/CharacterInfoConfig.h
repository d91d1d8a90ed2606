// One unit type of the game configuration.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/Model/Json/JsonFields.h"
#include "game/Settings/Enumerators.h"

namespace Quillmoor::Lanefall {

struct CharacterInfoConfig {
    // Unique in the configuration's characters.
    int id = 0;
    Common::CharacterType characterType = Common::CharacterType::Mili;
    // The visual model: "Prefabs/Gameplay/Characters/" + skin.
    std::string skin;
    int rank = 0;
    int maxDamage = 0;
    int maxHealth = 0;
    // Shown in the skill information popup.
    int power = 0;
    // The basic unit skill in unitSkills; -1 means none (also when the key is absent).
    int unitSkillId = -1;
    float viewRange = 0;
    float interactRange = 0;
    float moveSpeed = 0;
    // Shared between a record and its clones; never null.
    std::shared_ptr<const std::vector<int>> unitSpecialSkillsIds = NoIds();
    std::string attackSound;
    std::string deathSound;
    std::string spawnSound;
    std::string hitSound;

    // A copy whose scalar fields are its own while the id array stays shared with this record. The
    // texts are copied, which is the same as sharing them because no one changes a text in place.
    CharacterInfoConfig Clone() const { return *this; }

    static const JsonFields<CharacterInfoConfig>& Fields();

private:
    static std::shared_ptr<const std::vector<int>> NoIds();
};

}  // namespace Quillmoor::Lanefall
