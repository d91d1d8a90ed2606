/*
 * Shows one player's name, avatar and energy in a panel, following the energy through a change
 * event. The constructor records the panel's original bar width and text; Set attaches a player,
 * and Unset drops the subscription and puts those originals back.
 */
#include "game/UI/GamePage/PlayerInfoItem.h"

#include <stdexcept>
#include <string>

#include "game/App.h"
#include "game/Gameplay/Objects/Players/Player.h"
#include "game/Managers/Interfaces/ILoadObjectsManager.h"
#include "engine/core/Math.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Quillmoor::Lanefall {

namespace {
constexpr const char* kAvatarPath = "Panel_Avatar/Image_Avatar/Image_Icon";
constexpr const char* kEnergyBarPath = "Panel_Stats/Image_Energy";
constexpr const char* kNamePath = "Panel_Stats/Text_Username";
constexpr const char* kEnergyTextPath = "Panel_Stats/Text_Value";

// Throws both when the path is missing and when the element lacks the component, so a mismatched
// template fails at construction with the path named.
template <class C> C* Part(engine::GameObject& panel, const char* path) {
    engine::Transform* found = panel.transform()->Find(path);
    C* component = found ? found->GetComponent<C>() : nullptr;
    if (!component) throw std::runtime_error(panel.name() + ": the player panel has no element '" + path + "' with a " + C::kTypeName);
    return component;
}
}  // namespace

PlayerInfoItem::PlayerInfoItem(engine::GameObject& selfObject) {
    _selfObject.Reset(&selfObject);
    _loadObjectsManager = &App::Get<ILoadObjectsManager>();
    _avatarImage.Reset(Part<engine::Image>(selfObject, kAvatarPath));
    _energyValueImage.Reset(Part<engine::RectTransform>(selfObject, kEnergyBarPath));
    _playerNameText.Reset(Part<engine::Text>(selfObject, kNamePath));
    _energyValueText.Reset(Part<engine::Text>(selfObject, kEnergyTextPath));
    // Read before anything resizes the bar, as this width stands for full energy in later
    // calculations.
    _initialEnergyValueSize = _energyValueImage->sizeRect().x;
    _initialEnergyText = _energyValueText->text();
}

// Halves go to the even neighbour: 2.5 of 10 reads 2/10, while 3.5 reads 4/10.
std::string PlayerInfoItem::EnergyText(float value, float max) {
    return std::to_string(engine::Mathf::RoundToIntHalfEven(value)) + "/" + std::to_string(engine::Mathf::RoundToIntHalfEven(max));
}

void PlayerInfoItem::Set(std::shared_ptr<Player> player) {
    // Ends the previous player's subscription first; a null player then simply leaves the panel
    // unset.
    Unset();
    if (!player) return;
    _player = std::move(player);
    _playerNameText->SetText(_player->Name);
    _avatarImage->SetSprite(_loadObjectsManager->GetObjectByPath<engine::Sprite>("Images/Avatars/Avatar_" + std::to_string(_player->Avatar)));
    _energyChanged = _player->Energy.ValueChangedEvent().Subscribe([this](float, float) { EnergyValueChangedEventHandler(); });
}

// Rescales from the recorded width, not the current one, so errors do not build up: 3 of 10 on a
// bar 200 wide gives 60. Clamping keeps a value above the maximum from overrunning the bar.
void PlayerInfoItem::EnergyValueChangedEventHandler() {
    if (!_player) return;
    const float value = _player->Energy.Value();
    const float max = _player->Energy.Max();
    _energyValueText->SetText(EnergyText(value, max));
    // A bound of 0 shows an empty bar rather than a division by zero.
    const float fraction = max > 0 ? engine::Mathf::Clamp01(value / max) : 0.0f;
    _energyValueImage->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, _initialEnergyValueSize * fraction);
}

void PlayerInfoItem::Unset() {
    // The subscription goes before the player, so no energy event arrives for a panel without one.
    _energyChanged.Reset();
    _player.reset();
    if (auto* avatar = _avatarImage.Get()) avatar->SetSprite(nullptr);
    // The next match's panel must not show this one's last energy before its own first change.
    if (auto* text = _energyValueText.Get()) text->SetText(_initialEnergyText);
    // The bar returns to its full recorded width, not to empty.
    if (auto* bar = _energyValueImage.Get())
        bar->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, _initialEnergyValueSize);
}

}  // namespace Quillmoor::Lanefall
