// The rewards screen, drawn by the wheel of fortune. Data: [rewards] (a vector of
// RewardInfoConfig). Gifts are opened: their contents are shown, recursively, never the gift
// itself. The items pop in one after another, and Close works once the last one has started to
// appear. Hiding removes the items.
#pragma once
#include <memory>
#include <vector>

#include "game/Model/RewardInfoConfig.h"
#include "game/UI/Popup/UIPopup.h"
#include "engine/core/Tween.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace Quillmoor::Lanefall {

class RewardsPopup : public UIPopup {
public:
    static constexpr float ItemDelaySeconds = 0.15f;
    static constexpr float ItemScaleSeconds = 0.4f;

    // One shown reward: an "Item_Reward" under the rewards group with its amount and icon, and its
    // pop-in animation.
    class RewardElement {
    public:
        RewardElement(engine::Transform& group, const RewardInfoConfig& reward, int index);
        ~RewardElement();
        RewardElement(const RewardElement&) = delete;
        RewardElement& operator=(const RewardElement&) = delete;
        engine::GameObject* Self() const { return _parts.Root(); }

    private:
        ScreenParts _parts;
        engine::TweenHandle _animation;
    };

    RewardsPopup() : UIPopup("RewardsPopup") {}
    void Hide() override;
    void Dispose() override;

    // The rewards as shown: gifts replaced by their contents, in order.
    static std::vector<RewardInfoConfig> Flatten(const std::vector<RewardInfoConfig>& rewards);
    const std::vector<std::unique_ptr<RewardElement>>& Items() const { return _items; }

protected:
    void Bind() override;
    void Fill() override { throw DataRequired("rewards"); }
    void FillWith(const std::any& data) override;

private:
    void CloseButtonOnClickHandler();
    void RemoveItems();

    engine::Transform* _group = nullptr;
    engine::Button* _closeButton = nullptr;
    engine::TweenHandle _closeDelay;
    std::vector<std::unique_ptr<RewardElement>> _items;
};

}  // namespace Quillmoor::Lanefall
