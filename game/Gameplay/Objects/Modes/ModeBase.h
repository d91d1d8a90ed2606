// What every match mode shares: the two players and temples, the match clock, the automatic unit
// waves and the end conditions. Owned by the modes controller for one match.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/Gameplay/BattleContext.h"
#include "game/Gameplay/Objects/Match/Match.h"
#include "game/Gameplay/Objects/Players/Player.h"
#include "game/Gameplay/Objects/Players/Temple.h"
#include "game/Model/User.h"
#include "game/Settings/Enumerators.h"
#include "engine/core/Event.h"

namespace Quillmoor::Lanefall {

struct CharacterInfoConfig;

class ModeBase {
public:
    // Subscribes to match registration and scene loads (the context's battle controller and scenes
    // manager); std::invalid_argument without a context.
    explicit ModeBase(BattleContextPtr battle);
    virtual ~ModeBase();
    ModeBase(const ModeBase&) = delete;
    ModeBase& operator=(const ModeBase&) = delete;

    // Runs the match while the players and temples exist.
    virtual void Update();
    // Unsubscribes and announces the end of the mode.
    virtual void Dispose();
    // Finishes mode-specific work when the match ends; the base has none.
    virtual void EndMode(bool /*force*/) {}

    Common::MatchType Type() const { return _type; }
    std::shared_ptr<Player> FirstPlayer() const { return _firstPlayer; }
    std::shared_ptr<Player> SecondPlayer() const { return _secondPlayer; }
    std::shared_ptr<Temple> FirstTemple() const { return _firstTemple; }
    std::shared_ptr<Temple> SecondTemple() const { return _secondTemple; }
    // Remaining match time in seconds.
    float MatchTime() const { return _matchTime; }
    // The players and temples exist.
    bool ModeStarted() const { return _modeStarted; }
    // The next id for a unit-skill instance of this match; the skills controller reads and increases it.
    int LastUsedSkillId = 0;

    // Players are compared by id; the local user is the player controller's. Every query that is
    // not about the first side answers with the second side, never "not found".
    std::shared_ptr<Player> GetMainPlayer() const;
    std::shared_ptr<Player> GetOpponentPlayer() const;
    std::shared_ptr<Player> GetPlayerById(const std::string& id) const;
    std::shared_ptr<Temple> GetMainTemple() const;
    std::shared_ptr<Temple> GetOpponentTemple() const;
    std::shared_ptr<Temple> GetTempleByOwner(const Player& owner) const { return GetTempleByOwner(owner.Id); }
    std::shared_ptr<Temple> GetTempleByOwner(const std::string& ownerId) const;
    // The temple an object marches on: the one whose owner is not the object's owner.
    std::shared_ptr<Temple> GetTempleByObject(const IObject& object) const;
    // The automatic player for the local user while AutoPlayer is enabled, the computer opponent
    // for user id "1", otherwise a plain player.
    std::shared_ptr<Player> CreatePlayer(const User& user) const;

protected:
    virtual void MatchRegisteredEventHandler(std::shared_ptr<Match> match);
    // Creates the players and temples when a scene loads while the match is being played.
    virtual void SceneWasLoadedEventHandler(const std::string& scene);
    // Loads the battle scene; called when the match is registered.
    virtual void LoadLevel() = 0;
    // One battle frame: charging, temple checks, the end conditions and the match clock.
    virtual void ProcessMode();
    // Spawns a wave when the whole match time is a multiple of 15 seconds.
    virtual void CheckForAutomaticBattleActions();
    void SpawnUnitsWaves();
    // The configured wave's characters, each a copy without special skills (missing ones logged).
    std::vector<std::shared_ptr<const CharacterInfoConfig>> WaveCharacters() const;
    const std::string& LocalUserId() const;

    // Shared with every battle object of the match (see BattleContext.h).
    BattleContextPtr _battle;

    float _matchTick = 1.0f;
    Common::MatchType _type = Common::MatchType::Training;
    std::shared_ptr<Player> _firstPlayer;
    std::shared_ptr<Player> _secondPlayer;
    std::shared_ptr<Temple> _firstTemple;
    std::shared_ptr<Temple> _secondTemple;
    float _matchTime = 0;
    bool _modeStarted = false;

private:
    engine::Subscription _matchRegistered;
    engine::Subscription _sceneWasLoaded;
};

}  // namespace Quillmoor::Lanefall
