// The lucky wheel: one segment per configured wheel element, the user's free spins, coins and gems,
// and the countdown to the next ad-paid spin. The server picks the winning element; the wheel
// turns to it, the reward is shown and the user's figures are reloaded from the server. While a
// spin runs (from the request until the wheel stops) Spin, Close, the gift preview and Back do
// nothing. A failed spin, or an answer naming no segment, ends the spin the same way, without a
// reward: the free spin spent locally is given back and the figures are reloaded.
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "game/UI/Elements/WheelElement.h"
#include "game/UI/Elements/WheelSpin.h"
#include "game/UI/Popup/UIPopup.h"
#include "engine/core/Tween.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

namespace Quillmoor::Lanefall {

class PlayerController;

class WheelFortunePopup : public UIPopup {
public:
    static constexpr float SpinSeconds = 6.0f;
    static constexpr float TickVolume = 0.5f;

    WheelFortunePopup() : UIPopup("WheelFortunePopup") {}
    void Init() override;
    void Update() override;
    void Hide() override;
    void Dispose() override;
    // Ignored while the wheel spins; otherwise closes, as Close does.
    void OnBackButton() override;

    bool Spining() const { return _spining; }
    // The wheel's angle in degrees as it turns (not brought into 0..359).
    float WheelAngle() const { return _wheelAngle; }
    const std::vector<std::unique_ptr<WheelElement>>& Elements() const { return _wheelElements; }

protected:
    void Bind() override;
    void Fill() override;

private:
    void RefreshUI();
    void SpinButtonOnClickHandler();
    void CloseButtonOnClickHandler();
    void RewardsBoxButtonOnClickHandler();
    void StartSpin(bool spentFreeSpin);
    void SpinWheelSuccessEventHandler(int id);
    void SpinWheelFailedEventHandler();
    void RotateTo(int segment);
    void SetWheelAngle(float angle);
    void SpinEnded();
    // Unlocks the screen after a spin that gives nothing and asks the server for the figures.
    void AbandonSpin();
    void SetLocked(bool locked);
    std::int64_t SecondsToNextAdSpin() const;

    PlayerController* _playerController = nullptr;
    engine::Button* _closeButton = nullptr;
    engine::Button* _spinButton = nullptr;
    engine::Button* _rewardsBoxButton = nullptr;
    engine::Text* _spinsAmountText = nullptr;
    engine::Text* _gemsCountText = nullptr;
    engine::Text* _coinsCountText = nullptr;
    engine::Text* _delayToNextSpinText = nullptr;
    engine::Transform* _wheelObject = nullptr;
    std::vector<engine::Subscription> _subscriptions;

    bool _spining = false;
    // A free spin taken off the shown count before the server's answer.
    bool _spentFreeSpin = false;
    bool _countDelayToNextSpin = false;
    float _wheelAngle = 0;
    std::optional<WheelSpin> _spin;
    engine::TweenHandle _rotation;
    std::vector<std::unique_ptr<WheelElement>> _wheelElements;
};

}  // namespace Quillmoor::Lanefall
