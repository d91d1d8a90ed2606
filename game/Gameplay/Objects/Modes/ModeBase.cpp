/*
 * Carries a match from its registration to its end. A registered match makes the mode load the
 * level; once a scene with both temples is up, the players and temples are created and registered,
 * and from then on Update runs the match frame by frame. That step updates the players, looks for
 * a fallen temple and counts the clock down in whole seconds, which also sets when waves leave.
 * The players and temples do not exist before the scene handler has succeeded, and _modeStarted
 * guards the frame step against that.
 */
#include "game/Gameplay/Objects/Modes/ModeBase.h"

#include <cmath>

#include "game/Gameplay/Controllers/BattleController.h"
#include "game/Gameplay/Controllers/LevelController.h"
#include "game/Gameplay/Controllers/ModesController.h"
#include "game/Gameplay/Controllers/PlayerController.h"
#include "game/Gameplay/Controllers/SkillsController.h"
#include "game/Gameplay/Objects/Players/AIPlayer.h"
#include "game/Gameplay/Objects/Players/AutoPlayer.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/Managers/Interfaces/IScenesManager.h"
#include "game/Settings/Constants.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Quillmoor::Lanefall {

using Common::Direction;
using Common::MatchEndType;

ModeBase::ModeBase(BattleContextPtr battle) : _battle(RequireBattleContext(battle)) {
    // Starting at a full second makes the first processed frame count as a tick, so a match time
    // that is a multiple of 15 sends its first wave at once.
    _matchTick = 1.0f;

    // The handlers are virtual: they run the derived mode's version once construction is done,
    // and during a derived constructor (which registers the match) that constructor's class.
    _matchRegistered = _battle->battle->MatchRegisteredEvent().Subscribe([this](std::shared_ptr<Match> match) {
        MatchRegisteredEventHandler(std::move(match));
    });
    _sceneWasLoaded = _battle->scenes->SceneWasLoadedEvent().Subscribe([this](const std::string& scene) { SceneWasLoadedEventHandler(scene); });
}

// A mode dropped without Dispose takes its handlers with it; an event already gone is left alone.
ModeBase::~ModeBase() = default;

void ModeBase::Update() {
    if (_modeStarted) ProcessMode();
}

void ModeBase::Dispose() {
    // Both subscriptions are dropped before the end is announced, so a match or scene that follows
    // from the announcement no longer reaches this mode.
    _matchRegistered.Reset();
    _sceneWasLoaded.Reset();
    _battle->modes->InvokeModeEnded();
}

const std::string& ModeBase::LocalUserId() const { return _battle->players->User().Id; }

// This and GetOpponentPlayer test the same condition in opposite ways, so once the players exist
// they return different ones, even if the local user is neither of them. Before that, both return
// null.
std::shared_ptr<Player> ModeBase::GetMainPlayer() const {
    return _firstPlayer && _firstPlayer->Id == LocalUserId() ? _firstPlayer : _secondPlayer;
}

std::shared_ptr<Player> ModeBase::GetOpponentPlayer() const {
    return _firstPlayer && _firstPlayer->Id != LocalUserId() ? _firstPlayer : _secondPlayer;
}

// Only the first player's id is compared: an id that belongs to neither player also gives the
// second one.
std::shared_ptr<Player> ModeBase::GetPlayerById(const std::string& id) const {
    return _firstPlayer && _firstPlayer->Id == id ? _firstPlayer : _secondPlayer;
}

std::shared_ptr<Temple> ModeBase::GetMainTemple() const { return GetTempleByOwner(LocalUserId()); }

std::shared_ptr<Temple> ModeBase::GetOpponentTemple() const {
    return _firstTemple && _firstTemple->Owner()->Id == LocalUserId() ? _secondTemple : _firstTemple;
}

std::shared_ptr<Temple> ModeBase::GetTempleByOwner(const std::string& ownerId) const {
    return _firstTemple && _firstTemple->Owner()->Id == ownerId ? _firstTemple : _secondTemple;
}

// Returns the temple the object fights against, not its own: a unit of the first player gets the
// second temple. An object without an owner gets the first.
std::shared_ptr<Temple> ModeBase::GetTempleByObject(const IObject& object) const {
    auto owner = object.Owner();
    return _firstTemple && (!owner || _firstTemple->Owner()->Id != owner->Id) ? _firstTemple : _secondTemple;
}

// Autoplay is tested first and replaces just the local user; the other side still becomes an AI or
// a plain player by its id.
std::shared_ptr<Player> ModeBase::CreatePlayer(const User& user) const {
    if (_battle->autoplay && user.Id == LocalUserId()) return std::make_shared<AutoPlayer>(user, AutoPlayer::ConfigName());
    if (user.Id == Constants::AIUserId) return std::make_shared<AIPlayer>(user);
    return std::make_shared<Player>(user);
}

void ModeBase::MatchRegisteredEventHandler(std::shared_ptr<Match>) { LoadLevel(); }

void ModeBase::SceneWasLoadedEventHandler(const std::string& scene) {
    auto match = _battle->battle->CurrentMatch();
    // Runs for each loaded scene, so scenes loaded outside a started match are ignored here
    // without an error.
    if (!_battle->gameplay->GamePlayStarted() || !match || !match->Started) return;
    engine::World& world = *_battle->world;
    engine::GameObject* firstTempleObject = world.Find("Temple_FirstPlayer");
    engine::GameObject* secondTempleObject = world.Find("Temple_SecondPlayer");
    // A scene without the two temples is no battle scene: the mode is left as it is.
    if (match->UsersInMatch.size() < 2 || !firstTempleObject || !secondTempleObject) {
        engine::Log::Error("scene '" + scene + "' cannot host the match: it needs Temple_FirstPlayer, Temple_SecondPlayer and two users");
        return;
    }
    // The order matters: temples need their owners, and both temples are registered before the
    // start is announced. The flag comes last, so Update does nothing while the parts are being
    // put together.
    _firstPlayer = CreatePlayer(match->UsersInMatch[0]);
    _secondPlayer = CreatePlayer(match->UsersInMatch[1]);
    _firstTemple = std::make_shared<Temple>(0, _firstPlayer, firstTempleObject);
    _secondTemple = std::make_shared<Temple>(1, _secondPlayer, secondTempleObject);
    _battle->battle->RegisterObject(_firstTemple);
    _battle->battle->RegisterObject(_secondTemple);
    _battle->modes->InvokeModeStarted();
    _modeStarted = true;
}

void ModeBase::ProcessMode() {
    if (!_battle->battle->MatchStarted()) return;
    _firstPlayer->Update();
    _secondPlayer->Update();
    // Both temples get their death check before either health is read, and before a return below
    // can skip one.
    _firstTemple->CheckOnDie();
    _secondTemple->CheckOnDie();

    // The pointer returned here is temporary, but the reference stays valid because the mode
    // itself still holds the player.
    const std::string& mainId = GetMainPlayer()->Id;
    // The first temple is checked first: when both fall in one frame, its side loses.
    if (_firstTemple->Health().Value() < 1) {
        _battle->gameplay->EndGame(_secondTemple->Owner()->Id,
                                   _firstTemple->Owner()->Id == mainId ? MatchEndType::Lose : MatchEndType::Win);
        return;
    }
    if (_secondTemple->Health().Value() < 1) {
        _battle->gameplay->EndGame(_firstTemple->Owner()->Id,
                                   _secondTemple->Owner()->Id == mainId ? MatchEndType::Lose : MatchEndType::Win);
        return;
    }

    // Reached only while both temples stand, so a temple that falls in the last frame decides the
    // match before the clock can.
    _matchTick += _battle->gameplay->DeltaTime();
    if (_matchTick >= 1.0f) {
        // Keeps the time a whole number, which the exact comparison for waves relies on: 90.5
        // becomes 91, then 90 after this tick.
        _matchTime = std::ceil(_matchTime);
        CheckForAutomaticBattleActions();
        // The fraction above a whole second is dropped.
        _matchTick = 0;
        // Subtracted after the wave check, so a wave due at 90 leaves when the clock still shows
        // 90. At 0.3 s a frame, a tick comes after four frames, or 1.2 s, and the clock runs
        // slower than real time.
        _matchTime -= 1.0f;
    }
    // Running out of time loses the match for the local player, whatever the temples' health.
    if (_matchTime <= 0) _battle->gameplay->EndGame(Constants::UnknownUserId, MatchEndType::Lose);
}

void ModeBase::CheckForAutomaticBattleActions() {
    // From 90, waves leave at 90, 75, 60 and so on, the last one at 15 before time runs out.
    if (std::fmod(_matchTime, 15.0f) == 0) SpawnUnitsWaves();
}

// Builds new copies on each call, in the order of the configured ids; an id listed twice gives two
// entries, and an unknown one is logged and left out without stopping the rest.
std::vector<std::shared_ptr<const CharacterInfoConfig>> ModeBase::WaveCharacters() const {
    std::vector<std::shared_ptr<const CharacterInfoConfig>> wave;
    auto config = _battle->gameplay->GetGameConfig();
    if (!config) return wave;
    for (int id : config->defaultModeWaves) {
        const CharacterInfoConfig* character = config->GetCharacterConfigById(id);
        if (!character) {
            engine::Log::Error("wave character " + std::to_string(id) + " is not in the game configuration");
            continue;
        }
        // The change below must stay out of the shared game configuration, so it is made on a
        // copy.
        auto clone = std::make_shared<CharacterInfoConfig>(character->Clone());
        // Wave units never have special skills.
        clone->unitSpecialSkillsIds = std::make_shared<const std::vector<int>>();
        wave.push_back(std::move(clone));
    }
    return wave;
}

// The online mode sends its own side's wave instead (PvpMode).
void ModeBase::SpawnUnitsWaves() {
    // Without a configuration no wave is announced either. With one, the event below is raised
    // before the units exist, and even if the list turns out empty.
    if (!_battle->gameplay->GetGameConfig()) return;
    auto wave = WaveCharacters();
    const Direction lines[] = {Direction::Left, Direction::Forward, Direction::Right};
    auto mainPlayer = GetMainPlayer();
    auto opponent = GetOpponentPlayer();
    _battle->modes->WaveSpawnedEvent().Raise();
    // Each character gives one unit per line and side: two characters make 2 x 3 x 2 = 12 units.
    // The six units of one character share the same configuration object.
    for (auto& character : wave) {
        for (Direction line : lines) _battle->battle->CreateUnit(mainPlayer, character, line, 0);
        for (Direction line : lines) _battle->battle->CreateUnit(opponent, character, line, 0);
    }
}

}  // namespace Quillmoor::Lanefall
