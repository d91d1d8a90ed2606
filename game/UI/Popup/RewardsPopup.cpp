/*
 * Shows a list of rewards as items that pop up one after another, and keeps the close button
 * locked while they appear. FillWith flattens nested gifts, builds one RewardElement per reward
 * and starts a delayed call that unlocks the button. Each element owns its object and its
 * animation, so clearing _items removes both; Hide, Dispose and a new fill all go through
 * RemoveItems for that.
 */
#include "game/UI/Popup/RewardsPopup.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "game/App.h"
#include "game/Managers/Interfaces/ILoadObjectsManager.h"
#include "game/Managers/Interfaces/ISoundManager.h"
#include "game/Managers/Interfaces/IUIManager.h"
#include "game/UI/Popup/AmountText.h"
#include "game/UI/Popup/PopupData.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Quillmoor::Lanefall {

namespace {
constexpr const char* kItemTemplate = "Prefabs/UI/Elements/Item_Reward";
constexpr const char* kIconFolder = "Images/Icons/Rewards/";
constexpr float kAppearSoundVolume = 0.35f;

// Walks depth first and keeps the order. A gift is replaced by its contents and gets no item
// itself: coins, gift(gems, gift(skill)) becomes coins, gems, skill, and an empty gift adds
// nothing.
void FlattenInto(const std::vector<RewardInfoConfig>& rewards, std::vector<RewardInfoConfig>& out) {
    for (const auto& reward : rewards) {
        if (reward.rewardType == Common::RewardType::Gift) FlattenInto(reward.rewards, out);
        else out.push_back(reward);
    }
}

// The icon file is the enum name in lower case, so a new reward type needs a picture of that name.
// The lambda takes unsigned char because tolower is undefined for negative values.
std::string IconPath(Common::RewardType type) {
    std::string name(Common::EnumName(type));
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return kIconFolder + name;
}
}  // namespace

RewardsPopup::RewardElement::RewardElement(engine::Transform& group, const RewardInfoConfig& reward, int index) {
    engine::GameObject* self = _parts.Build(kItemTemplate, &group);
    _parts.Get<engine::Text>("Text_Title").SetText("x" + AmountText::Of(static_cast<double>(reward.amount)));
    const std::string icon = IconPath(reward.rewardType);
    if (auto sprite = App::Get<ILoadObjectsManager>().GetObjectByPath<engine::Sprite>(icon))
        _parts.Get<engine::Image>("Image_Icon").SetSprite(std::move(sprite));
    else
        engine::Log::Warning(icon + ": no such reward icon");
    // Starts invisible at scale zero and stays so until its delay has passed. The delay is the
    // index times ItemDelaySeconds, so item 0 starts at once and item 2 after two steps.
    self->transform()->SetLocalScale({0, 0, 0});
    _animation = engine::World::Current().tweens().Scale(self->transform(), {1, 1, 1}, ItemScaleSeconds);
    _animation.SetDelay(static_cast<float>(index) * ItemDelaySeconds).SetEase(engine::Ease::OutBack).SetTarget(self);
}

RewardsPopup::RewardElement::~RewardElement() {
    // The animation is ended before its object is destroyed, so it does not go on scaling a
    // transform that is gone.
    _animation.Complete();
    if (auto* self = _parts.Root()) engine::World::Current().Destroy(self);
}

std::vector<RewardInfoConfig> RewardsPopup::Flatten(const std::vector<RewardInfoConfig>& rewards) {
    std::vector<RewardInfoConfig> out;
    FlattenInto(rewards, out);
    return out;
}

void RewardsPopup::Bind() {
    _group = Parts().Object("Panel_Rewards/Group").transform();
    _closeButton = &Parts().OnClick("Button_Close", [this] { CloseButtonOnClickHandler(); });
}

void RewardsPopup::FillWith(const std::any& data) {
    PopupData parts(data, ScreenClass());
    const auto& rewards = parts.Get<std::vector<RewardInfoConfig>>(0);
    App::Get<ISoundManager>().PlaySound(Common::SoundType::RewardPopupAppear, kAppearSoundVolume);
    // Clears what an earlier showing left, including its delayed call, which could otherwise
    // unlock the button too early for the new list.
    RemoveItems();
    const auto shown = Flatten(rewards);
    for (std::size_t i = 0; i < shown.size(); ++i)
        _items.push_back(std::make_unique<RewardElement>(*_group, shown[i], static_cast<int>(i)));
    // Whole hundredths, so three items wait 0.45 s and not a float's idea of 3 x 0.15.
    const float closeAfter = static_cast<float>(shown.size() * 15) / 100.0f;
    _closeButton->SetInteractable(false);
    // The call fires later, when the button may no longer exist, so it holds a Ref and checks it
    // instead of keeping the raw pointer.
    engine::Ref<engine::Button> close(_closeButton);
    _closeDelay = engine::World::Current().tweens().DelayedCall(closeAfter, [close] {
        if (auto* button = close.Get()) button->SetInteractable(true);
    });
    _closeDelay.SetTarget(Self());
}

void RewardsPopup::CloseButtonOnClickHandler() {
    App::SoundClick();
    App::Get<IUIManager>().HidePopup<RewardsPopup>();
}

void RewardsPopup::Hide() {
    UIPopup::Hide();
    RemoveItems();
}

void RewardsPopup::Dispose() {
    RemoveItems();
    UIPopup::Dispose();
}

void RewardsPopup::RemoveItems() {
    // Killed rather than completed, so the pending unlock does not run.
    _closeDelay.Kill();
    _items.clear();
}

}  // namespace Quillmoor::Lanefall
