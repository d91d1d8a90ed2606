#include "Gameplay/Objects/Characters/Base/CharacterBase.h"

#include <stdexcept>

namespace Quillmoor::Lanefall {

// PLACEHOLDER until the characters land.
CharacterBase::CharacterBase(std::shared_ptr<const CharacterInfoConfig> config, std::shared_ptr<Player> owner, Common::CharacterType characterType,
                             const std::string&, engine::Vector3)
    : _config(std::move(config)), _owner(std::move(owner)), _characterType(characterType) {
    throw std::logic_error("characters are not available in this build");
}
CharacterBase::~CharacterBase() = default;
void CharacterBase::CreateSkills() {}
void CharacterBase::Update() {}
void CharacterBase::CheckOnDie() {}
void CharacterBase::Die() {}
void CharacterBase::InvokeAttackedEvent(IUnit* attacker, IObject* defender) { _attackedEvent.Raise(attacker, defender); }
void CharacterBase::InvokeDefendedEvent(IUnit* defender, IObject* attacker) { _defendedEvent.Raise(defender, attacker); }

}  // namespace Quillmoor::Lanefall
