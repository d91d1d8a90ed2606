/*
 * Turns configuration text into a GameConfig and back, and finds records by id. Reading and
 * writing both go through the one field list at the end, and nested records go through their own
 * lists. Lookups scan the vectors directly, so there is no index to rebuild when a list changes.
 */
#include "game/Model/GameConfig.h"

#include "game/Model/Json/JsonSerializer.h"

namespace Quillmoor::Lanefall {

namespace {
// Scans in document order: with ids 3, 7, 7 a search for 7 gives the second record and the third
// is never reached. The result points into the vector, so growing or replacing that vector can
// leave it dangling.
template <class T> const T* FirstWithId(const std::vector<T>& records, int id) {
    for (const auto& record : records)
        if (record.id == id) return &record;
    return nullptr;
}
}  // namespace

const CharacterInfoConfig* GameConfig::GetCharacterConfigById(int id) const { return FirstWithId(characters, id); }
const SpellInfoConfig* GameConfig::GetSpellConfigById(int id) const { return FirstWithId(spells, id); }
const UnitSkillConfig* GameConfig::GetUnitSkillConfigById(int id) const { return FirstWithId(unitSkills, id); }

// Checks only that the text is a JSON object whose values fit their fields. An id that matches no
// record passes here; GameConfigLoader::FromText catches it afterwards with FindBrokenReference.
ParseResult<GameConfig> GameConfig::FromJson(std::string_view text) { return JsonSerializer::Deserialize<GameConfig>(text); }

// Every listed field is written, so a key absent from the document that was read appears here with
// its default value.
std::string GameConfig::ToJson(bool indented) const { return JsonSerializer::Serialize(*this, indented); }

const JsonFields<GameConfig>& GameConfig::Fields() {
    // A member left out of this list is neither read nor written, and no error tells of it: it
    // just keeps its default.
    static const JsonFields<GameConfig> fields{
        {"globalCooldown", &GameConfig::globalCooldown},
        {"chargingEnergySpeed", &GameConfig::chargingEnergySpeed},
        {"startEnergy", &GameConfig::startEnergy},
        {"startTempleHealth", &GameConfig::startTempleHealth},
        {"maxZoomLevel", &GameConfig::maxZoomLevel},
        {"minZoomLevel", &GameConfig::minZoomLevel},
        {"zoomSpeed", &GameConfig::zoomSpeed},
        {"mobileZoomSpeed", &GameConfig::mobileZoomSpeed},
        {"leftPlayerCameraPosition", &GameConfig::leftPlayerCameraPosition},
        {"rightPlayerCameraPosition", &GameConfig::rightPlayerCameraPosition},
        {"waveSpawnDelay", &GameConfig::waveSpawnDelay},
        {"trainigModeMatchTime", &GameConfig::trainigModeMatchTime},
        {"pvpModeMatchTime", &GameConfig::pvpModeMatchTime},
        {"levels", &GameConfig::levels},
        {"characters", &GameConfig::characters},
        {"spells", &GameConfig::spells},
        {"maxLoadoutSkills", &GameConfig::maxLoadoutSkills},
        {"skills", &GameConfig::skills},
        {"unitSkills", &GameConfig::unitSkills},
        {"wheelFortune", &GameConfig::wheelFortune},
        {"adSpinWheelDelay", &GameConfig::adSpinWheelDelay},
        {"minimapTouchMinMagnitude", &GameConfig::minimapTouchMinMagnitude},
        {"powerups", &GameConfig::powerups},
        {"refreshPowerupsDelay", &GameConfig::refreshPowerupsDelay},
        {"appVersion", &GameConfig::appVersion},
        {"gameUnderMaintenance", &GameConfig::gameUnderMaintenance},
        {"checkForAppVersion", &GameConfig::checkForAppVersion},
        {"aiPlayers", &GameConfig::aiPlayers},
        {"defaultModeWaves", &GameConfig::defaultModeWaves},
    };
    return fields;
}

}  // namespace Quillmoor::Lanefall
