// The configuration document the API server serves (server/config/game.json), read with the
// client's own parser: the balance must hold together and name only content that exists.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "game/Model/GameConfigReferences.h"
#include "game/Settings/EnumNames.h"
#include "game/tests/ContentFixture.h"

namespace Quillmoor::Lanefall::test {
namespace {

namespace fs = std::filesystem;
using Common::CharacterType;
using Common::SkillAction;
using Common::SpellType;

// Returns the first skill with this id, or null. The pointer refers into the configuration's own
// list, so it is good only while that list is alive and unchanged.
const SkillConfig* SkillById(const GameConfig& config, int id) {
    for (const auto& skill : config.skills)
        if (skill.id == id) return &skill;
    return nullptr;
}

TEST(ServedGameConfig, ParsesAndEveryReferenceResolves) {
    const GameConfig& config = ServedGameConfig();
    // An empty list would leave the character loops further down with nothing to check.
    ASSERT_FALSE(config.characters.empty());
    EXPECT_EQ(FindBrokenReference(config), "");
}

// One pass over the characters checks each unit's own numbers and gathers the kinds, skins and
// spell types in sets; the checks on overall coverage follow after the loop.
TEST(ServedGameConfig, CoversBothFightingKindsAndEverySpellType) {
    const GameConfig& config = ServedGameConfig();
    EXPECT_GE(config.characters.size(), 6u);
    std::set<CharacterType> kinds;
    std::set<std::string> skins;
    std::set<SpellType> used;
    for (const auto& character : config.characters) {
        // Adds the skin to failure messages, since the expectations themselves do not say which
        // character they were checking.
        SCOPED_TRACE(character.skin);
        kinds.insert(character.characterType);
        skins.insert(character.skin);
        EXPECT_GT(character.maxHealth, 0);
        EXPECT_GT(character.maxDamage, 0);
        EXPECT_GT(character.moveSpeed, 0);
        // A unit must notice a foe before it is close enough to hit it.
        EXPECT_GT(character.viewRange, character.interactRange);
        if (character.characterType == CharacterType::Range) {
            // The ranged attack is a projectile, and it flies 16 units at most.
            const UnitSkillConfig* basic = config.GetUnitSkillConfigById(character.unitSkillId);
            // Must be a fatal check: the next lines read through the pointer.
            ASSERT_NE(basic, nullptr);
            EXPECT_EQ(basic->unitSkillType, Common::UnitSkillType::Basic);
            EXPECT_EQ(config.GetSpellConfigById(basic->spellInfoId)->spellType, SpellType::FireBolt);
            EXPECT_LT(character.interactRange, 16);
        }
        for (int id : *character.unitSpecialSkillsIds) {
            const UnitSkillConfig* special = config.GetUnitSkillConfigById(id);
            ASSERT_NE(special, nullptr);
            EXPECT_EQ(special->unitSkillType, Common::UnitSkillType::Special);
            // A chance of zero would mean that the skill never wins its roll.
            EXPECT_GT(special->activationChance, 0);
            used.insert(config.GetSpellConfigById(special->spellInfoId)->spellType);
        }
        // Runs for characters of every type. One whose unitSkillId matches no skill gets null here
        // and adds nothing to the set.
        if (const UnitSkillConfig* basic = config.GetUnitSkillConfigById(character.unitSkillId))
            used.insert(config.GetSpellConfigById(basic->spellInfoId)->spellType);
    }
    EXPECT_TRUE(kinds.count(CharacterType::Mili));
    EXPECT_TRUE(kinds.count(CharacterType::Range));
    // The set drops repeats, so this counts distinct skins, not characters.
    EXPECT_GE(skins.size(), 6u) << "every kind looks different";
    // Walks the enumeration's name table, so a spell type added there fails this test until some
    // unit uses it.
    for (const auto& entry : Common::EnumNames<SpellType>::entries)
        if (entry.value != SpellType::Undefined) {
            EXPECT_TRUE(used.count(entry.value)) << entry.name << " is used by no unit";
        }
}

TEST(ServedGameConfig, EveryActionSpawnsAUnitAndHasAPrice) {
    const GameConfig& config = ServedGameConfig();
    EXPECT_GE(config.skills.size(), 8u);
    for (const auto& skill : config.skills) {
        SCOPED_TRACE(skill.id);
        // A spell action does nothing and never reports back: an opponent that picked one would
        // wait for it for the rest of the match.
        EXPECT_EQ(skill.action, SkillAction::SpawnUnit);
        EXPECT_GT(skill.energyCost, 0);
        // The cost is held against the energy a match starts with, so a skill that costs more than
        // startEnergy fails even if it could be afforded later.
        EXPECT_LE(skill.energyCost, config.startEnergy) << "affordable from the first second";
        EXPECT_GE(skill.price, 0);
        EXPECT_FALSE(skill.title.empty());
        // The icon field holds a bare name; the folder and the .png ending are added here.
        EXPECT_TRUE(fs::exists(fs::path(LANEFALL_GENERATED_DIR) / "Images/Skills" / (skill.icon + ".png"))) << skill.icon;
    }
    for (const auto& unitSkill : config.unitSkills)
        EXPECT_TRUE(fs::exists(fs::path(LANEFALL_GENERATED_DIR) / "Images/Skills" / (unitSkill.icon + ".png"))) << unitSkill.icon;
}

TEST(ServedGameConfig, KeepsWhatTheServerAndItsTestsExpect) {
    const GameConfig& config = ServedGameConfig();
    // Reads the server's own settings, so the starter skills and gems are compared with the values
    // in use instead of copies kept in this test.
    auto server = nlohmann::json::parse(ReadFile(fs::path(LANEFALL_API_CONFIG) / "server.json"));
    for (int id : server["starter"]["skills"]) {
        const SkillConfig* skill = SkillById(config, id);
        ASSERT_NE(skill, nullptr) << "starter skill " << id;
        EXPECT_EQ(skill->action, SkillAction::SpawnUnit);
        EXPECT_EQ(skill->price, 0) << "a starter skill is never for sale";
    }
    EXPECT_EQ(config.wheelFortune.elements.size(), 8u);
    // The purchase tests buy skill 3 for 300 coins and cannot afford skill 4's 20 gems.
    ASSERT_NE(SkillById(config, 3), nullptr);
    // Price and currency belong together: 300 means coins here, while skill 4's 20 below means
    // gems.
    EXPECT_EQ(SkillById(config, 3)->price, 300);
    EXPECT_EQ(SkillById(config, 3)->currency, Common::CurrencyType::Coin);
    ASSERT_NE(SkillById(config, 4), nullptr);
    EXPECT_EQ(SkillById(config, 4)->price, 20);
    EXPECT_EQ(SkillById(config, 4)->currency, Common::CurrencyType::Gem);
    // Keeps skill 4 out of reach of a new account, whatever number of starting gems the server
    // settings give.
    EXPECT_GT(SkillById(config, 4)->price, server["starter"]["gems"].get<int>());
}

TEST(ServedGameConfig, OpponentsPowerUpsWavesAndTheLevel) {
    const GameConfig& config = ServedGameConfig();
    EXPECT_GE(config.aiPlayers.size(), 3u);
    for (const auto& ai : config.aiPlayers) {
        SCOPED_TRACE(ai.name);
        EXPECT_GE(ai.avatar, 0);
        // Avatar numbers run from 0 to 12 inclusive.
        EXPECT_LE(ai.avatar, 12);
        EXPECT_FALSE(ai.skills.empty());
        EXPECT_GT(ai.useSkillChance, 0);
    }
    std::set<Common::PowerUpType> powerUps;
    for (const auto& p : config.powerups) powerUps.insert(p.powerUpType);
    EXPECT_EQ(powerUps.size(), 4u);
    // Together with the size check this proves four real kinds; without it Unknown could count as
    // one of the four.
    EXPECT_FALSE(powerUps.count(Common::PowerUpType::Unknown));
    EXPECT_FALSE(config.defaultModeWaves.empty());
    // The list holds character ids, so each must lead to a character record.
    for (int id : config.defaultModeWaves) EXPECT_NE(config.GetCharacterConfigById(id), nullptr) << id;
    EXPECT_GT(config.trainigModeMatchTime, 15) << "at least one wave";
    EXPECT_GT(config.refreshPowerupsDelay, 0);
    EXPECT_LT(config.minZoomLevel, config.maxZoomLevel);

    ASSERT_FALSE(config.levels.empty());
    for (const auto& level : config.levels) {
        SCOPED_TRACE(level.name);
        EXPECT_TRUE(fs::exists(fs::path(LANEFALL_RESOURCES_DIR) / "Scenes" / (level.name + ".json")));
        EXPECT_TRUE(fs::exists(fs::path(LANEFALL_GENERATED_DIR) / "Images/Minimap" / (level.name + ".png")));
        // The build settings are a plain list of scene names, and a level must be in it as well as
        // have a scene file.
        auto order = nlohmann::json::parse(ReadFile(fs::path(LANEFALL_RESOURCES_DIR) / "Scenes/BuildSettings.json"));
        EXPECT_NE(std::find(order.begin(), order.end(), level.name), order.end()) << "not in the build order";
        // The camera reads the corners' first two components as the ground plane, the rest of the
        // game x and z: a square map whose y repeats z reads the same both ways.
        EXPECT_EQ(level.topLeftCorner.y, level.topLeftCorner.z);
        EXPECT_EQ(level.bottomRightCorner.y, level.bottomRightCorner.z);
        // Width must equal depth. For example, corners at x -50 and 50 with z 50 and -50 give 100
        // on both sides.
        EXPECT_EQ(level.bottomRightCorner.x - level.topLeftCorner.x, level.topLeftCorner.z - level.bottomRightCorner.z);
        // With the equality above, a positive width also puts the top corner's z above the bottom
        // corner's.
        EXPECT_LT(level.topLeftCorner.x, level.bottomRightCorner.x);
    }
}

TEST(ServedGameConfig, EverySoundItNamesIsGenerated) {
    const GameConfig& config = ServedGameConfig();
    std::set<std::string> names{"TempleExplosion"};  // named by the temple itself
    // Gathering the names in a set means that a sound shared by several records is looked up once.
    for (const auto& c : config.characters) names.insert({c.attackSound, c.deathSound, c.spawnSound, c.hitSound});
    for (const auto& s : config.spells) names.insert({s.soundBasic, s.soundImpact});
    for (const auto& p : config.powerups) {
        names.insert(p.soundUse);
        names.insert(p.soundAction.begin(), p.soundAction.end());
    }
    // A record without a sound adds an empty name, which would otherwise be looked up as a file
    // called ".wav".
    names.erase("");
    for (const auto& name : names)
        EXPECT_TRUE(fs::exists(fs::path(LANEFALL_GENERATED_DIR) / "Sounds/Gameplay" / (name + ".wav"))) << name;
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
