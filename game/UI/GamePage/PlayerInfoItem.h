// One player's panel on the game page: avatar, name, and the energy as "value/max" with a bar whose
// width follows it. A plain object over a panel the page's template already holds.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Quillmoor::Lanefall {

class ILoadObjectsManager;
class Player;

class PlayerInfoItem {
public:
    // Finds the panel's parts; throws std::runtime_error naming a missing one.
    explicit PlayerInfoItem(engine::GameObject& selfObject);
    PlayerInfoItem(const PlayerInfoItem&) = delete;
    PlayerInfoItem& operator=(const PlayerInfoItem&) = delete;

    // Name and avatar at once; the energy from its first change on.
    void Set(std::shared_ptr<Player> player);
    void Unset();

    // "value/max", each rounded to the nearest whole number, halves to the even one.
    static std::string EnergyText(float value, float max);
    const std::shared_ptr<Player>& ShownPlayer() const { return _player; }

private:
    void EnergyValueChangedEventHandler();

    ILoadObjectsManager* _loadObjectsManager = nullptr;
    engine::Ref<engine::GameObject> _selfObject;
    engine::Ref<engine::Image> _avatarImage;
    engine::Ref<engine::RectTransform> _energyValueImage;
    engine::Ref<engine::Text> _playerNameText;
    engine::Ref<engine::Text> _energyValueText;
    std::shared_ptr<Player> _player;
    engine::Subscription _energyChanged;
    // The width of a full bar, as the template lays it out.
    float _initialEnergyValueSize = 0;
    // What the template shows before any player's energy: restored for the next match.
    std::string _initialEnergyText;
};

}  // namespace Quillmoor::Lanefall
