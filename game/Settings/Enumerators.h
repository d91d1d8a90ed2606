// The game's shared enumerations. Their numeric values are part of the contract: they travel in the
// game configuration, in API requests and answers, and in online-match messages. Each enumeration
// lists its member names once, right below it, for reading and writing by name (EnumNames.h).
#pragma once
#include <cstdint>

#include "game/Settings/EnumNames.h"
#include "protocol/api/ApiCalls.h"

namespace Quillmoor::Lanefall::Common {

// Application state.
enum class AppState : std::int32_t { Undefined = 0, Main = 1, Game = 2 };
// The pattern for the enumerations below: the specialisation has to follow its enumeration and
// come before any use of the names, and `using enum` lets the entries name members without a
// prefix.
template <> struct EnumNames<AppState> {
    using enum AppState;
    static constexpr std::string_view kName = "AppState";
    // Lookups scan this list from the front. "main" and "1" both give Main, while "3" gives no
    // value because no entry has it. A member left out here would be refused on reading and
    // written as its bare number.
    static constexpr EnumEntry<AppState> entries[] = {
        {Undefined, "Undefined"}, {Main, "Main"}, {Game, "Game"}
    };
};

// Kind of input device.
enum class InputType : std::int32_t { Mouse = 0, Keyboard = 1, Swipe = 2, Touch = 3 };
template <> struct EnumNames<InputType> {
    using enum InputType;
    static constexpr std::string_view kName = "InputType";
    // Zero is a real device here, so a zero-initialised InputType means Mouse and cannot stand for
    // "not set".
    static constexpr EnumEntry<InputType> entries[] = {
        {Mouse, "Mouse"}, {Keyboard, "Keyboard"}, {Swipe, "Swipe"}, {Touch, "Touch"}
    };
};

// Sound or music slot.
enum class SoundType : std::int32_t {
    // New sounds belong at the end with the next free number, 12, since inserting one in the
    // middle would shift the meaning of numbers already stored or sent.
    MainBackground = 0, GameBackground = 1, UIClick = 2, SpinWheel = 3, RewardPopupAppear = 4, MatchWon = 5,
    MatchLose = 6, RewardAppear = 7, ComingSoon = 8, ActionFailed = 9, Gameplay = 10, MatchBegins = 11
};
template <> struct EnumNames<SoundType> {
    using enum SoundType;
    static constexpr std::string_view kName = "SoundType";
    static constexpr EnumEntry<SoundType> entries[] = {
        {MainBackground, "MainBackground"}, {GameBackground, "GameBackground"}, {UIClick, "UIClick"},
        {SpinWheel, "SpinWheel"}, {RewardPopupAppear, "RewardPopupAppear"}, {MatchWon, "MatchWon"},
        {MatchLose, "MatchLose"}, {RewardAppear, "RewardAppear"}, {ComingSoon, "ComingSoon"},
        {ActionFailed, "ActionFailed"}, {Gameplay, "Gameplay"}, {MatchBegins, "MatchBegins"}
    };
};

// Locally stored record.
enum class GameDataType : std::int32_t { LocalData = 0 };
template <> struct EnumNames<GameDataType> {
    using enum GameDataType;
    static constexpr std::string_view kName = "GameDataType";
    // With one entry, only "LocalData" in any letter case or a decimal 0 can be read.
    static constexpr EnumEntry<GameDataType> entries[] = {{LocalData, "LocalData"}};
};

// Direction; the three lines are Left (left), Forward (center) and Right (right).
enum class Direction : std::int32_t {
    // The three lines have the values 1, 5 and 2 from left to right, so a line's position cannot
    // be worked out from the number; it needs an explicit mapping.
    Undefined = 0, Left = 1, Right = 2, Up = 3, Down = 4, Forward = 5, Backward = 6
};
template <> struct EnumNames<Direction> {
    using enum Direction;
    static constexpr std::string_view kName = "Direction";
    static constexpr EnumEntry<Direction> entries[] = {
        {Undefined, "Undefined"}, {Left, "Left"}, {Right, "Right"}, {Up, "Up"}, {Down, "Down"},
        {Forward, "Forward"}, {Backward, "Backward"}
    };
};

// Kind of match.
enum class MatchType : std::int32_t { Training = 0, Pvp = 1 };
template <> struct EnumNames<MatchType> {
    using enum MatchType;
    static constexpr std::string_view kName = "MatchType";
    // Letter case is ignored on reading, so "PVP" and "pvp" are both accepted, but the value is
    // written back as "Pvp".
    static constexpr EnumEntry<MatchType> entries[] = {{Training, "Training"}, {Pvp, "Pvp"}};
};

// Fighting behaviour of a unit: melee, melee and ranged, ranged.
enum class CharacterType : std::int32_t { Mili = 0, RangeUniversal = 1, Range = 2 };
template <> struct EnumNames<CharacterType> {
    using enum CharacterType;
    static constexpr std::string_view kName = "CharacterType";
    // The spelling "Mili" is what is read and written: "Melee" matches no entry and is no number,
    // so it is refused. The numbers follow the order melee, both, ranged.
    static constexpr EnumEntry<CharacterType> entries[] = {
        {Mili, "Mili"}, {RangeUniversal, "RangeUniversal"}, {Range, "Range"}
    };
};

// How a match ended, always seen from the local player.
enum class MatchEndType : std::int32_t { Undefined = 0, Lose = 1, Win = 2, Canceled = 3, NotFound = 4 };
// Because the view is the local player's, one match is a Win on one device and a Lose on the
// other. A value taken from the opponent's device would have to be swapped before use here.
template <> struct EnumNames<MatchEndType> {
    using enum MatchEndType;
    static constexpr std::string_view kName = "MatchEndType";
    static constexpr EnumEntry<MatchEndType> entries[] = {
        {Undefined, "Undefined"}, {Lose, "Lose"}, {Win, "Win"}, {Canceled, "Canceled"},
        {NotFound, "NotFound"}
    };
};

// Phase of a match.
enum class MatchStatusType : std::int32_t { Undefined = 0, Begins = 1, Battle = 2, Ended = 3 };
template <> struct EnumNames<MatchStatusType> {
    using enum MatchStatusType;
    static constexpr std::string_view kName = "MatchStatusType";
    // Undefined is a listed member, so "undefined" and "0" are read successfully. A successful
    // read therefore does not prove that the phase is known.
    static constexpr EnumEntry<MatchStatusType> entries[] = {
        {Undefined, "Undefined"}, {Begins, "Begins"}, {Battle, "Battle"}, {Ended, "Ended"}
    };
};

// Kind of battle object.
enum class ObjectType : std::int32_t { Undefined = 0, Temple = 1, Character = 2, PowerUp = 3 };
template <> struct EnumNames<ObjectType> {
    using enum ObjectType;
    static constexpr std::string_view kName = "ObjectType";
    // Values outside 0 to 3 have no entry: EnumFromNumber returns nothing for 4, and EnumName
    // writes it as "4".
    static constexpr EnumEntry<ObjectType> entries[] = {
        {Undefined, "Undefined"}, {Temple, "Temple"}, {Character, "Character"}, {PowerUp, "PowerUp"}
    };
};

// Gameplay event sent between the two devices of an online match.
enum class NetworkEvent : std::int32_t {
    // Both devices have to agree on these numbers. If one were renumbered, a device with the old
    // numbering would take one event for another, for example DamageTarget for CreatePowerUp.
    CreateUnit = 0, CreatePowerUp = 1, DamageTarget = 2, SyncUnitTransform = 3, UseUnitSkill = 4,
    UsePowerup = 5
};
template <> struct EnumNames<NetworkEvent> {
    using enum NetworkEvent;
    static constexpr std::string_view kName = "NetworkEvent";
    // CreatePowerUp and UsePowerup differ in their capital U. Reading ignores the difference, but
    // the written names keep it, so a receiver that compares letter case must expect both
    // spellings.
    static constexpr EnumEntry<NetworkEvent> entries[] = {
        {CreateUnit, "CreateUnit"}, {CreatePowerUp, "CreatePowerUp"}, {DamageTarget, "DamageTarget"},
        {SyncUnitTransform, "SyncUnitTransform"}, {UseUnitSkill, "UseUnitSkill"}, {UsePowerup, "UsePowerup"}
    };
};

// Call of the API server: the protocol's call table gives the numbers and names.
using APIServerRequest = Protocol::ApiCallId;
// The alias names the protocol's own type, so this specialisation serves Protocol::ApiCallId
// itself, and a second one for that type would not compile.
template <> struct EnumNames<APIServerRequest> {
    static constexpr std::string_view kName = "APIServerRequest";
    // The list is built at compile time from the call table, so a new call is added there and not
    // here. `auto` takes whatever container the table returns; the lookups only need to loop over
    // it.
    static constexpr auto entries = Protocol::ApiCallEntries<EnumEntry<APIServerRequest>>();
};

// Graphics quality preset.
enum class QualityLevel : std::int32_t { Recommend = 0, Low = 1, Medium = 2, High = 3, Ultra = 4 };
// Recommend is 0 but is not a level beneath Low. Comparing presets by number makes sense only
// among Low to Ultra, once Recommend has been dealt with.
template <> struct EnumNames<QualityLevel> {
    using enum QualityLevel;
    static constexpr std::string_view kName = "QualityLevel";
    static constexpr EnumEntry<QualityLevel> entries[] = {
        {Recommend, "Recommend"}, {Low, "Low"}, {Medium, "Medium"}, {High, "High"}, {Ultra, "Ultra"}
    };
};

// What a player's game action does.
enum class SkillAction : std::int32_t { Undefined = 0, SpawnUnit = 1, CastSpell = 2 };
template <> struct EnumNames<SkillAction> {
    using enum SkillAction;
    static constexpr std::string_view kName = "SkillAction";
    // The three entries cover 0 to 2. Text such as "1.0" is refused, because the number must take
    // up the whole text.
    static constexpr EnumEntry<SkillAction> entries[] = {
        {Undefined, "Undefined"}, {SpawnUnit, "SpawnUnit"}, {CastSpell, "CastSpell"}
    };
};

// Effect of a spell or unit skill.
enum class SpellType : std::int32_t {
    // The numbers do not group the effects: attacks occupy 1 and 7 to 10, with the shield, heal,
    // bonuses and invisibility in between. A range check cannot tell an attack from the rest.
    Undefined = 0, FireBolt = 1, InvulnerabilityShield = 2, SelfHeal = 3, PhysicalDamageBonus = 4,
    MagicalDamageBonus = 5, Invisibility = 6, LightingBolt = 7, IcePlaneAttack = 8, FrostWindAttack = 9,
    FireWindAttack = 10
};
template <> struct EnumNames<SpellType> {
    using enum SpellType;
    static constexpr std::string_view kName = "SpellType";
    // "LightingBolt" is the spelling in the data. "LightningBolt" would match no entry and be
    // refused, so the name here and in the configuration must change together.
    static constexpr EnumEntry<SpellType> entries[] = {
        {Undefined, "Undefined"}, {FireBolt, "FireBolt"}, {InvulnerabilityShield, "InvulnerabilityShield"},
        {SelfHeal, "SelfHeal"}, {PhysicalDamageBonus, "PhysicalDamageBonus"},
        {MagicalDamageBonus, "MagicalDamageBonus"}, {Invisibility, "Invisibility"},
        {LightingBolt, "LightingBolt"}, {IcePlaneAttack, "IcePlaneAttack"},
        {FrostWindAttack, "FrostWindAttack"}, {FireWindAttack, "FireWindAttack"}
    };
};

// Basic skills run by themselves, Special ones by chance or by the player.
enum class UnitSkillType : std::int32_t { Undefined = 0, Basic = 1, Special = 2 };
template <> struct EnumNames<UnitSkillType> {
    using enum UnitSkillType;
    static constexpr std::string_view kName = "UnitSkillType";
    // "special" and "2" both read as Special, while an empty text is refused and does not become
    // Undefined.
    static constexpr EnumEntry<UnitSkillType> entries[] = {
        {Undefined, "Undefined"}, {Basic, "Basic"}, {Special, "Special"}
    };
};

// In-game currency.
enum class CurrencyType : std::int32_t { Coin = 0, Gem = 1 };
// There is no member for "no currency": zero is Coin, so a missing currency has to be represented
// outside this type, for example by an empty optional.
template <> struct EnumNames<CurrencyType> {
    using enum CurrencyType;
    static constexpr std::string_view kName = "CurrencyType";
    static constexpr EnumEntry<CurrencyType> entries[] = {{Coin, "Coin"}, {Gem, "Gem"}};
};

// Where a registered event happened.
enum class EventType : std::int32_t { Menu = 0, Game = 1 };
template <> struct EnumNames<EventType> {
    using enum EventType;
    static constexpr std::string_view kName = "EventType";
    // Game is 1 here but 2 in AppState, so a cast from one to the other would give a wrong value;
    // convert by member.
    static constexpr EnumEntry<EventType> entries[] = {{Menu, "Menu"}, {Game, "Game"}};
};

// Registered user action.
enum class ActionType : std::int32_t { FindMatch = 0 };
template <> struct EnumNames<ActionType> {
    using enum ActionType;
    static constexpr std::string_view kName = "ActionType";
    // FindMatch is 0, so a zero-initialised ActionType already names a real action.
    static constexpr EnumEntry<ActionType> entries[] = {{FindMatch, "FindMatch"}};
};

// Kind of reward node; a Gift counts only through its contents.
enum class RewardType : std::int32_t { Coin = 0, Gem = 1, Gift = 2 };
// Coin and Gem have the same numbers as in CurrencyType, but Gift (2) has no counterpart there. A
// conversion by number is valid only after Gift has been ruled out.
template <> struct EnumNames<RewardType> {
    using enum RewardType;
    static constexpr std::string_view kName = "RewardType";
    static constexpr EnumEntry<RewardType> entries[] = {{Coin, "Coin"}, {Gem, "Gem"}, {Gift, "Gift"}};
};

// Audience of a player message.
enum class MessageTargetType : std::int32_t { Unknown = 0, Direct = 1, System = 2, Global = 3 };
template <> struct EnumNames<MessageTargetType> {
    using enum MessageTargetType;
    static constexpr std::string_view kName = "MessageTargetType";
    // Unknown is an ordinary entry and reads like the others; a number such as 4 gives no value
    // instead of falling back to Unknown.
    static constexpr EnumEntry<MessageTargetType> entries[] = {
        {Unknown, "Unknown"}, {Direct, "Direct"}, {System, "System"}, {Global, "Global"}
    };
};

// Whom a power-up affects.
enum class TargetType : std::int32_t {
    // Above zero, odd numbers are the ally side and even ones the enemy side: 3 is AllAllies and 4
    // AllEnemies. New members should keep to this if any code comes to rely on it.
    Unknown = 0, Ally = 1, Enemy = 2, AllAllies = 3, AllEnemies = 4, AllyPlayer = 5, EnemyPlayer = 6
};
template <> struct EnumNames<TargetType> {
    using enum TargetType;
    static constexpr std::string_view kName = "TargetType";
    static constexpr EnumEntry<TargetType> entries[] = {
        {Unknown, "Unknown"}, {Ally, "Ally"}, {Enemy, "Enemy"}, {AllAllies, "AllAllies"},
        {AllEnemies, "AllEnemies"}, {AllyPlayer, "AllyPlayer"}, {EnemyPlayer, "EnemyPlayer"}
    };
};

// Kind of power-up.
enum class PowerUpType : std::int32_t {
    Unknown = 0, HealCharacter = 1, DamageCharacter = 2, EnergyChargingBoost = 3, NoCooldowns = 4
};
template <> struct EnumNames<PowerUpType> {
    using enum PowerUpType;
    static constexpr std::string_view kName = "PowerUpType";
    // The enumeration and this list are kept in step by hand, as the compiler does not report a
    // member that lacks an entry.
    static constexpr EnumEntry<PowerUpType> entries[] = {
        {Unknown, "Unknown"}, {HealCharacter, "HealCharacter"}, {DamageCharacter, "DamageCharacter"},
        {EnergyChargingBoost, "EnergyChargingBoost"}, {NoCooldowns, "NoCooldowns"}
    };
};

// Language of the texts.
enum class Language : std::int32_t { English = 0, Russian = 1 };
template <> struct EnumNames<Language> {
    using enum Language;
    static constexpr std::string_view kName = "Language";
    // The full English names are expected: "russian" or "1" gives Russian, while a language code
    // such as "ru" is refused.
    static constexpr EnumEntry<Language> entries[] = {{English, "English"}, {Russian, "Russian"}};
};

}  // namespace Quillmoor::Lanefall::Common
