#include "game/UI/Elements/WheelElement.h"

#include <array>

#include "game/App.h"
#include "game/Managers/Interfaces/ILoadObjectsManager.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Quillmoor::Lanefall {

namespace {
// Alternating warm and cool slices; an odd count ends on a colour of its own so that no two
// neighbours match.
constexpr std::array<engine::Color, 4> kSliceColors{
    engine::Color{0.96f, 0.55f, 0.18f}, engine::Color{0.20f, 0.52f, 0.86f}, engine::Color{0.98f, 0.78f, 0.22f},
    engine::Color{0.40f, 0.28f, 0.72f}};
constexpr engine::Color kOddLastColor{0.28f, 0.70f, 0.40f};
// Small rewards get a smaller icon.
constexpr float kSmallIconScale = 0.8f;
}  // namespace

WheelElement::WheelElement(int index, int segments, engine::Transform& wheel, const WheelFortuneElementInfo& info)
    : _index(index), _info(info) {
    _parts.Build(kTemplate, &wheel);
    const float step = 360.0f / static_cast<float>(segments);
    // Clockwise from the pointer by `index` steps.
    _parts.Rect("").SetLocalEulerAngles({0, 0, -step * static_cast<float>(index)});
    // The radial fill starts at the bottom and grows clockwise: half a slice back from the top
    // centres the slice on the segment's axis.
    auto& slice = _parts.Get<engine::Image>("Image_Slice");
    slice.SetFillAmount(1.0f / static_cast<float>(segments));
    _parts.Rect("Image_Slice").SetLocalEulerAngles({0, 0, step * 0.5f - 180.0f});
    const bool oddLast = segments % 2 == 1 && index == segments - 1 && segments > 1;
    slice.color = oddLast ? kOddLastColor : kSliceColors[static_cast<std::size_t>(index) % (segments % 4 == 0 ? 4 : 2)];

    _parts.Get<engine::Text>("Text_Value").SetText(ValueText(info.reward));
    auto& icon = _parts.Get<engine::Image>("Image_Icon");
    const std::string name = IconName(info.reward);
    icon.SetSprite(name.empty() ? nullptr : App::Get<ILoadObjectsManager>().GetObjectByPath<engine::Sprite>(IconPath(name)));
    icon.SetEnabled(!name.empty());
    if (name.ends_with("_small")) _parts.Rect("Image_Icon").SetLocalScale({kSmallIconScale, kSmallIconScale, 1});
}

WheelElement::~WheelElement() {
    if (auto* self = _parts.Root()) engine::World::Current().Destroy(self);
}

std::string WheelElement::ValueText(const RewardInfoConfig& reward) {
    if (reward.rewardType == Common::RewardType::Gift) return "Gift";
    return "x" + std::to_string(reward.amount);
}

std::string WheelElement::IconName(const RewardInfoConfig& reward) {
    switch (reward.rewardType) {
    case Common::RewardType::Gift: return "gift";
    case Common::RewardType::Gem: return reward.amount < 3 ? "gem_small" : "gem_large";
    case Common::RewardType::Coin: return reward.amount <= 100 ? "coin_small" : "coin_large";
    }
    return {};
}

std::string WheelElement::IconPath(const std::string& iconName) {
    // The art kit draws one coin and one gem; the small and large forms differ by size. A gift is
    // the star of the icon set.
    if (iconName.starts_with("coin")) return "Images/Icons/Rewards/coin";
    if (iconName.starts_with("gem")) return "Images/Icons/Rewards/gem";
    return "Sprites/Icons/Star";
}

}  // namespace Quillmoor::Lanefall
