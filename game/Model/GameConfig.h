// The game configuration: all balance data, sent by the API server as one JSON document, parsed
// once and then shared read-only (std::shared_ptr<const GameConfig>) until a new one replaces it.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/Model/AIPlayerConfig.h"
#include "game/Model/CharacterInfoConfig.h"
#include "game/Model/Json/JsonFields.h"
#include "game/Model/Json/ParseResult.h"
#include "game/Model/Level.h"
#include "game/Model/PowerUpConfig.h"
#include "game/Model/SkillConfig.h"
#include "game/Model/SpellInfoConfig.h"
#include "game/Model/UnitSkillConfig.h"
#include "game/Model/Vector3Model.h"
#include "game/Model/WheelFortuneConfig.h"

namespace Quillmoor::Lanefall {

struct GameConfig {
    // Seconds during which all of a player's actions are blocked after any action.
    float globalCooldown = 0;
    // Energy per second while below the maximum.
    float chargingEnergySpeed = 0;
    float startEnergy = 0;
    int startTempleHealth = 0;
    float maxZoomLevel = 0;
    float minZoomLevel = 0;
    float zoomSpeed = 0;
    float mobileZoomSpeed = 0;
    Vector3Model leftPlayerCameraPosition;
    Vector3Model rightPlayerCameraPosition;
    int waveSpawnDelay = 0;
    // Seconds of a training match; the key is spelled so in the document.
    int trainigModeMatchTime = 0;
    int pvpModeMatchTime = 0;
    std::vector<Level> levels;
    std::vector<CharacterInfoConfig> characters;
    std::vector<SpellInfoConfig> spells;
    // Skills a loadout may hold, as the API server enforces it; 0: as many as are owned.
    int maxLoadoutSkills = 0;
    std::vector<SkillConfig> skills;
    std::vector<UnitSkillConfig> unitSkills;
    WheelFortuneConfig wheelFortune;
    // Seconds after an ad-paid wheel spin before the next one.
    int adSpinWheelDelay = 0;
    // Screen pixels a minimap drag travels before the camera moves again.
    float minimapTouchMinMagnitude = 0;
    std::vector<PowerUpConfig> powerups;
    int refreshPowerupsDelay = 0;
    std::string appVersion;
    bool gameUnderMaintenance = false;
    bool checkForAppVersion = false;
    std::vector<AIPlayerConfig> aiPlayers;
    // Character ids of every automatic wave, each spawned once per line and side.
    std::vector<int> defaultModeWaves;

    // The first record with this id, or nullptr. The pointer lives as long as this configuration;
    // keep it past a configuration change with std::shared_ptr's aliasing constructor.
    const CharacterInfoConfig* GetCharacterConfigById(int id) const;
    const SpellInfoConfig* GetSpellConfigById(int id) const;
    const UnitSkillConfig* GetUnitSkillConfigById(int id) const;

    // Reads the configuration document; keys in any letter case, unknown keys ignored.
    static ParseResult<GameConfig> FromJson(std::string_view text);
    // The document with every field under its exact name, in field order.
    std::string ToJson(bool indented = false) const;

    static const JsonFields<GameConfig>& Fields();
};

}  // namespace Quillmoor::Lanefall
