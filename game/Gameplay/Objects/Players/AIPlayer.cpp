#include "game/Gameplay/Objects/Players/AIPlayer.h"

#include <stdexcept>
#include <string>

#include "game/App.h"
#include "game/Gameplay/Controllers/AIController.h"
#include "game/Gameplay/Controllers/PowerupsController.h"
#include "game/Gameplay/Controllers/SkillsController.h"
#include "game/Gameplay/Objects/Characters/AIGameUnits/AIUnit.h"
#include "game/Gameplay/Objects/Powerups/PowerUpBase.h"
#include "game/Gameplay/Objects/Skills/SkillBase.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "engine/core/World.h"

namespace Quillmoor::Lanefall {

namespace {
// Percent chances are integer draws in [0, 100) that hit below the percentage.
bool Chance(int percent) { return engine::World::Current().random().Range(0, 100) < percent; }
}  // namespace

AIPlayerConfig AIPlayer::FindConfig(const std::string& name) {
    auto config = App::Get<IGameplayManager>().GetGameConfig();
    if (!config) throw std::logic_error("a computer player cannot be created before the game configuration has arrived");
    for (const auto& record : config->aiPlayers)
        if (record.name == name) return record;
    throw std::runtime_error("the game configuration has no computer opponent (aiPlayers) named '" + name + "'");
}

AIPlayer::AIPlayer(const Quillmoor::Lanefall::User& user) : AIPlayer(user, FindConfig(user.NameTag)) {}

AIPlayer::AIPlayer(const Quillmoor::Lanefall::User& user, AIPlayerConfig config)
    : Player(user),
      _gameplayManager(&App::Get<IGameplayManager>()),
      _skillsController(_gameplayManager->GetController<SkillsController>()),
      _aiController(_gameplayManager->GetController<AIController>()),
      _powerupsController(_gameplayManager->GetController<PowerupsController>()),
      _aiPlayerConfig(std::move(config)) {
    for (const auto& skill : User.Skills) _skillsCooldowns.emplace_back(skill, 0.0f);
}

void AIPlayer::Update() {
    ChargeEnergy();
    Think();
}

void AIPlayer::Think() {
    UseSkills();
    CheckForCharactersSkills();
    CheckForPowerups();
}

void AIPlayer::UseSkills() {
    float dt = _gameplayManager->DeltaTime();
    for (auto& entry : _skillsCooldowns)
        if (entry.second > 0) entry.second -= dt;
    if (_skillUsageGlobalCooldown > 0) _skillUsageGlobalCooldown -= dt;
    if (_skillUsageGlobalCooldown > 0 || !_skillsController) return;

    for (std::size_t i = _skillsCooldowns.size(); i-- > 0;) {
        const auto& [skill, cooldown] = _skillsCooldowns[i];
        if (!skill) continue;
        // A spell action has no effect and never succeeds; choosing it would only waste the turn.
        if (skill->SkillAction() == Common::SkillAction::CastSpell) continue;
        if (cooldown > 0 && !IgnoreSkillCooldowns) continue;
        if (!_skillsController->CanBeUsed(*this, *skill)) continue;
        if (!Chance(_aiPlayerConfig.useSkillChance)) continue;
        _skillUsageGlobalCooldown = kBusyCooldown;
        auto chosen = skill;
        UseSkill(chosen, ChooseLine());
        return;
    }
}

void AIPlayer::UseSkill(const std::shared_ptr<SkillBase>& skill, Common::Direction direction) {
    if (!skill) return;
    auto self = weak_from_this().lock();
    if (!self) throw std::logic_error("a computer player must be owned by a std::shared_ptr to use its actions");
    std::weak_ptr<AIPlayer> weakSelf = self;
    std::weak_ptr<SkillBase> weakSkill = skill;
    skill->DoSkill(self, SkillParameters{direction, 1}, [weakSelf, weakSkill](bool success) {
        // A late answer after the match (and this player) ended changes nothing.
        auto player = weakSelf.lock();
        if (!player) return;
        auto config = player->_gameplayManager->GetGameConfig();
        // A failed action frees the AI as a successful one does, so it can never stay busy.
        player->_skillUsageGlobalCooldown = config ? config->globalCooldown : 0.0f;
        auto used = weakSkill.lock();
        if (!success || !used) return;
        for (auto& entry : player->_skillsCooldowns)
            if (entry.first == used) entry.second = used->Cooldown();
    });
}

Common::Direction AIPlayer::ChooseLine() { return Common::Direction::Forward; }

void AIPlayer::CheckForCharactersSkills() {
    if (!_aiController) return;
    // A copy: a special skill may kill units or spawn effects that change the registry.
    auto units = _aiController->AIUnitsInPlay();
    for (const auto& unit : units) {
        auto owner = unit ? unit->Owner() : nullptr;
        if (!owner || owner->Id != Id || unit->IsDead()) continue;
        // Each use takes the skill off the list, so the walk uses every other waiting skill now
        // and the rest in the next frames.
        for (std::size_t i = 0; i < unit->SpecialSkillsCanBeUsed().size(); ++i) {
            auto skill = unit->SpecialSkillsCanBeUsed()[i];
            unit->UseSpecialSkill(skill);
        }
    }
}

void AIPlayer::CheckForPowerups() {
    if (_checkForPowerupsDelay > 0) {
        _checkForPowerupsDelay -= _gameplayManager->DeltaTime();
        if (_checkForPowerupsDelay > 0) return;
    }
    if (!_powerupsController) return;
    auto self = weak_from_this().lock();
    if (!self) return;
    // A copy: a use may delete the power-up from the controller's list.
    auto powerUps = _powerupsController->PowerUpsInPlay();
    for (const auto& powerUp : powerUps) {
        // A running timed power-up is still in play but can do nothing more; drawing for it
        // would only waste the wait.
        if (powerUp->IsUsed()) continue;
        if (!Chance(_aiPlayerConfig.powerupUseChance)) continue;
        powerUp->Touch(self);
        _checkForPowerupsDelay = static_cast<float>(_aiPlayerConfig.powerupUseDelay);
        return;
    }
}

}  // namespace Quillmoor::Lanefall
