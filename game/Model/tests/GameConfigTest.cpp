/*
 * Covers the configuration document from JSON text to records and back. Most tests parse
 * kDocument, which fills every kind of record, and then look at single values, lookups by id,
 * cloning or the written text. Others feed short documents that isolate one rule, such as an
 * absent key or a value of the wrong type. The last test covers the conversion between the
 * document's vectors and the engine's.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "game/Model/ClassTransformation.h"
#include "game/Model/GameConfig.h"

namespace Quillmoor::Lanefall::test {
namespace {

using namespace Common;

// Reports a parse error without ending the calling test, which then goes on with a default
// configuration. Callers therefore check list sizes or use at() before they rely on an element.
GameConfig Parse(const std::string& text) {
    auto result = GameConfig::FromJson(text);
    EXPECT_TRUE(result.ok()) << result.error;
    return result.ok() ? *result : GameConfig{};
}

// A document touching every record and every enumeration-typed field.
constexpr const char* kDocument = R"({
  "globalCooldown": 1.5, "chargingEnergySpeed": 2.5, "startEnergy": 10, "startTempleHealth": 1000,
  "maxZoomLevel": 60, "minZoomLevel": 20, "zoomSpeed": 3, "mobileZoomSpeed": 0.25,
  "leftPlayerCameraPosition": {"x": -10, "y": 20, "z": 5}, "rightPlayerCameraPosition": {"x": 10, "y": 20, "z": 5},
  "waveSpawnDelay": 30, "trainigModeMatchTime": 240, "pvpModeMatchTime": 300,
  "levels": [{"id": 1, "topLeftCorner": {"x": -50, "y": 0, "z": 50}, "bottomRightCorner": {"x": 50, "y": 0, "z": -50}, "name": "Valley"}],
  "characters": [
    {"id": 1, "characterType": "RangeUniversal", "skin": "Archer", "rank": 2, "maxDamage": 12, "maxHealth": 90, "power": 40,
     "unitSkillId": 0, "viewRange": 8.5, "interactRange": 6, "moveSpeed": 2.25, "unitSpecialSkillsIds": [3, 4],
     "attackSound": "bow", "deathSound": "fall", "spawnSound": "horn", "hitSound": "thud"},
    {"id": 2, "characterType": 2, "skin": "Mage"},
    {"id": 1, "skin": "Shadowed duplicate"}],
  "spells": [{"id": 5, "spellType": "FireBolt", "damage": 30, "health": 0, "defense": 0, "time": 3,
              "vfxBasic": "fire", "vfxImpact": "boom", "soundBasic": "whoosh", "soundImpact": "crack"}],
  "skills": [{"id": 7, "energyCost": 4, "cooldown": 2, "action": "SpawnUnit", "characterInfoId": 1, "spellInfoId": 0,
              "icon": "archer", "description": "Summons {0} archers", "title": "Archers", "price": 100, "currency": "Gem"}],
  "unitSkills": [{"id": 3, "spellInfoId": 5, "cooldown": 10, "icon": "fire", "unitSkillType": "Special",
                  "activationChance": 25, "title": "Fire", "description": "Burns"}],
  "wheelFortune": {"elements": [{"id": 1, "chance": 50,
      "reward": {"rewardType": "Gift", "amount": 5, "rewards": [{"rewardType": "Coin", "amount": 100}]}}]},
  "adSpinWheelDelay": 3600, "minimapTouchMinMagnitude": 12.5,
  "powerups": [{"targetType": "AllEnemies", "powerUpType": "DamageCharacter", "amount": 15, "time": 0,
                "soundUse": "zap", "soundAction": ["a", "b"]}],
  "refreshPowerupsDelay": 45, "appVersion": "1.2.3", "gameUnderMaintenance": false, "checkForAppVersion": true,
  "aiPlayers": [{"name": "Bot", "skills": [7], "avatar": 3, "useSkillChance": 40, "powerupUseDelay": 5, "powerupUseChance": 60}],
  "defaultModeWaves": [1, 1, 2],
  "serverOnlyMember": {"ignored": true}
})";

// Takes at least one value from each kind of record, with nested objects and lists among them.
TEST(GameConfig, ReadsTheWholeDocument) {
    GameConfig c = Parse(kDocument);
    EXPECT_FLOAT_EQ(c.globalCooldown, 1.5f);
    EXPECT_EQ(c.startTempleHealth, 1000);
    EXPECT_FLOAT_EQ(c.rightPlayerCameraPosition.x, 10);
    EXPECT_EQ(c.trainigModeMatchTime, 240);
    ASSERT_EQ(c.levels.size(), 1u);
    EXPECT_FLOAT_EQ(c.levels[0].bottomRightCorner.z, -50);
    EXPECT_EQ(c.levels[0].name, "Valley");
    // The second record with id 1 is kept: parsing does not merge or reject duplicate ids.
    ASSERT_EQ(c.characters.size(), 3u);
    EXPECT_EQ(c.characters[0].characterType, CharacterType::RangeUniversal);
    // This record gives its type as the number 2 and the first one gives a name, so an enumeration
    // field accepts both forms.
    EXPECT_EQ(c.characters[1].characterType, CharacterType::Range);
    EXPECT_EQ(*c.characters[0].unitSpecialSkillsIds, (std::vector<int>{3, 4}));
    EXPECT_EQ(c.characters[0].hitSound, "thud");
    // at() throws when the list is empty, which the test framework reports as a failure, where [0]
    // would be undefined behaviour.
    EXPECT_EQ(c.spells.at(0).spellType, SpellType::FireBolt);
    EXPECT_EQ(c.skills.at(0).action, SkillAction::SpawnUnit);
    EXPECT_EQ(c.skills.at(0).currency, CurrencyType::Gem);
    EXPECT_EQ(c.unitSkills.at(0).unitSkillType, UnitSkillType::Special);
    const auto& element = c.wheelFortune.elements.at(0);
    EXPECT_EQ(element.reward.rewardType, RewardType::Gift);
    EXPECT_EQ(element.reward.rewards.at(0).amount, 100);
    EXPECT_EQ(c.powerups.at(0).targetType, TargetType::AllEnemies);
    EXPECT_EQ(c.powerups.at(0).soundAction, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(c.aiPlayers.at(0).powerupUseChance, 60);
    EXPECT_TRUE(c.checkForAppVersion);
    // Order and repeats are part of the meaning here: the same character may appear in several
    // places in the list.
    EXPECT_EQ(c.defaultModeWaves, (std::vector<int>{1, 1, 2}));
}

// Zero is a value a document can give, so absence needs a different mark. The third record also
// shows that key matching ignores case: "UNITSKILLID" still sets the member to 4.
TEST(GameConfig, UnitSkillIdIsMinusOneOnlyWhenTheKeyIsAbsent) {
    GameConfig c = Parse(R"({"characters": [{"id": 1}, {"id": 2, "unitSkillId": 0}, {"id": 3, "UNITSKILLID": 4}]})");
    EXPECT_EQ(c.characters[0].unitSkillId, -1);
    EXPECT_EQ(c.characters[1].unitSkillId, 0);
    EXPECT_EQ(c.characters[2].unitSkillId, 4);
}

TEST(GameConfig, LookupsReturnTheFirstMatchOrNothing) {
    GameConfig empty;
    EXPECT_EQ(empty.GetCharacterConfigById(1), nullptr);
    EXPECT_EQ(empty.GetSpellConfigById(1), nullptr);
    EXPECT_EQ(empty.GetUnitSkillConfigById(1), nullptr);

    GameConfig c = Parse(kDocument);
    ASSERT_NE(c.GetCharacterConfigById(1), nullptr);
    // Compares addresses, not contents: entries 0 and 2 both have id 1, and the lookup must return
    // the earlier one inside the list itself, not a copy.
    EXPECT_EQ(c.GetCharacterConfigById(1), &c.characters[0]);
    EXPECT_EQ(c.GetCharacterConfigById(2)->skin, "Mage");
    EXPECT_EQ(c.GetCharacterConfigById(99), nullptr);
    EXPECT_EQ(c.GetSpellConfigById(5), &c.spells[0]);
    // Id 3 belongs to a unit skill and id 5 to a spell, so this check and the last one prove that
    // each lookup searches only its own list.
    EXPECT_EQ(c.GetSpellConfigById(3), nullptr);
    EXPECT_EQ(c.GetUnitSkillConfigById(3), &c.unitSkills[0]);
    EXPECT_EQ(c.GetUnitSkillConfigById(5), nullptr);
}

TEST(CharacterInfoConfig, CloneHasItsOwnScalarsAndSharesTheIdArray) {
    GameConfig c = Parse(kDocument);
    const CharacterInfoConfig& original = c.characters[0];
    CharacterInfoConfig clone = original.Clone();
    // Changing the clone's numbers must leave the original at 90 health and 2.25 speed.
    clone.maxHealth = 1;
    clone.moveSpeed = 9;
    EXPECT_EQ(original.maxHealth, 90);
    EXPECT_FLOAT_EQ(original.moveSpeed, 2.25f);
    // Equal pointers mean one shared array. Its elements are const, so neither record can change
    // the other's ids through it.
    EXPECT_EQ(clone.unitSpecialSkillsIds.get(), original.unitSpecialSkillsIds.get());
    EXPECT_EQ(clone.skin, original.skin);
    EXPECT_EQ(clone.unitSkillId, original.unitSkillId);
}

TEST(CharacterInfoConfig, DefaultRecordHasAnEmptyIdArray) {
    CharacterInfoConfig character;
    // The pointer is set even when no ids are given, so code can loop over the list without a null
    // check.
    ASSERT_TRUE(character.unitSpecialSkillsIds);
    EXPECT_TRUE(character.unitSpecialSkillsIds->empty());
    EXPECT_EQ(character.unitSkillId, -1);
}

// Writing follows the order of the field table, gives enumerations by name and leaves out keys the
// records do not know.
TEST(GameConfig, WritesEveryFieldAndReadsBackTheSame) {
    GameConfig c = Parse(kDocument);
    std::string written = c.ToJson();
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the text begins with this prefix.
    EXPECT_EQ(written.rfind(R"({"globalCooldown":1.5,"chargingEnergySpeed":2.5,)", 0), 0u) << written;
    EXPECT_NE(written.find(R"("characterType":"RangeUniversal")"), std::string::npos);
    // The key must keep exactly the spelling that the reader accepts; changing it on one side
    // would lose the value on the way back.
    EXPECT_NE(written.find(R"("trainigModeMatchTime":240)"), std::string::npos);
    EXPECT_EQ(written.find("serverOnlyMember"), std::string::npos);
    // Compares the written text with a second pass instead of with kDocument, whose spacing,
    // unknown member and omitted fields make it differ from the output.
    EXPECT_EQ(Parse(written).ToJson(), written);
}

TEST(GameConfig, BadDocumentsFailWithTheFieldPath) {
    // The path counts from zero: the faulty maxHealth sits in the second character, hence
    // characters[1]. Only the start of the message is compared, so the wording after the colon may
    // change freely.
    EXPECT_EQ(GameConfig::FromJson(R"({"characters": [{"id": 1}, {"maxHealth": "lots"}]})").error.rfind("characters[1].maxHealth: ", 0), 0u);
    // An unknown enumeration name deep in the document is reported with its full path through
    // objects and lists.
    EXPECT_EQ(GameConfig::FromJson(R"({"wheelFortune": {"elements": [{"reward": {"rewardType": "Ruby"}}]}})").error.rfind(
                  "wheelFortune.elements[0].reward.rewardType: ", 0),
              0u);
    // An object where a list is expected fails at the list itself, so the path has no index.
    EXPECT_EQ(GameConfig::FromJson(R"({"levels": {"id": 1}})").error.rfind("levels: ", 0), 0u);
    EXPECT_FALSE(GameConfig::FromJson("not json").ok());
}

TEST(GameConfig, ReadsTheOfflineTestConfiguration) {
    std::ifstream in(std::string(LANEFALL_TEST_DATA) + "/small_game_config.json");
    // Without this check a missing file would show up only as a confusing parse error on empty
    // text.
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    GameConfig c = Parse(text.str());
    EXPECT_FLOAT_EQ(c.globalCooldown, 1.5f);
    ASSERT_NE(c.GetCharacterConfigById(1), nullptr);
    EXPECT_EQ(c.GetCharacterConfigById(1)->characterType, CharacterType::Mili);
}

TEST(ClassTransformation, ConvertsBothWays) {
    Vector3Model model{1.5f, -2, 3};
    // Exact comparison works because 1.5, -2 and 3 have exact float representations.
    EXPECT_EQ(ClassTransformation::ToVector3(model), engine::Vector3(1.5f, -2, 3));
    Vector3Model back = ClassTransformation::ToVector3Model({4, 5, -6});
    EXPECT_FLOAT_EQ(back.x, 4);
    EXPECT_FLOAT_EQ(back.y, 5);
    EXPECT_FLOAT_EQ(back.z, -6);
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
