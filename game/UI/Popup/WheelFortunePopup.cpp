/*
 * Runs the wheel from a press to the reward. A press sends the request and locks the screen, the
 * server's answer arrives through events subscribed in Init, and the matching segment starts the
 * tween that turns the wheel. _spining is the shared state: it is set in StartSpin, after the
 * request, and cleared when the wheel stops, the spin is abandoned or the popup hides, and the
 * answer handlers ignore what comes while it is false. Fill must run before a spin, since it
 * creates the segments and the angle helper that the turning uses.
 */
#include "game/UI/Popup/WheelFortunePopup.h"

#include <functional>
#include <string>

#include "game/App.h"
#include "game/Gameplay/Controllers/PlayerController.h"
#include "game/Managers/Interfaces/IAdsManager.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/Managers/Interfaces/ISoundManager.h"
#include "game/Managers/Interfaces/ITutorialManager.h"
#include "game/Managers/Interfaces/IUIManager.h"
#include "game/Tools/InternalTools.h"
#include "game/UI/Popup/PopupKinds.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Quillmoor::Lanefall {

namespace {
constexpr int kTutorialTrigger = 4;
}

void WheelFortunePopup::Init() {
    UIPopup::Init();
    _playerController = App::Get<IGameplayManager>().GetController<PlayerController>();
    // The subscriptions last from Init to Dispose, so events reach the popup while it is hidden
    // too.
    _subscriptions.push_back(_playerController->GetUserDataSuccessEvent().Subscribe([this] { RefreshUI(); }));
    _subscriptions.push_back(_playerController->SetUserDataSuccessEvent().Subscribe([this] { RefreshUI(); }));
    _subscriptions.push_back(_playerController->SpinWheelSuccessEvent().Subscribe([this](int id) { SpinWheelSuccessEventHandler(id); }));
    _subscriptions.push_back(_playerController->SpinWheelFailedEvent().Subscribe([this](const std::string&) { SpinWheelFailedEventHandler(); }));
}

void WheelFortunePopup::Dispose() {
    // The tween and the events call back into this object and its widgets, so they are dropped
    // before the base releases the parts.
    _rotation.Kill();
    _wheelElements.clear();
    _subscriptions.clear();
    UIPopup::Dispose();
}

void WheelFortunePopup::Bind() {
    _closeButton = &Parts().OnClick("Button_Close", [this] { CloseButtonOnClickHandler(); });
    _spinButton = &Parts().OnClick("Button_Spin", [this] { SpinButtonOnClickHandler(); });
    _rewardsBoxButton = &Parts().OnClick("Panel_Reward/Button_RewardsBox", [this] { RewardsBoxButtonOnClickHandler(); });
    _spinsAmountText = &Parts().Get<engine::Text>("Text_Spins");
    _gemsCountText = &Parts().Get<engine::Text>("Status_Gem/Text_Gems");
    _coinsCountText = &Parts().Get<engine::Text>("Status_Coin/Text_Coins");
    _delayToNextSpinText = &Parts().Get<engine::Text>("Text_SpinDelay");
    _wheelObject = &Parts().Rect("Panel_Wheel/Image_Wheel");
}

void WheelFortunePopup::Fill() {
    RefreshUI();
    _wheelElements.clear();
    auto config = App::Get<IGameplayManager>().GetGameConfig();
    // The two branches differ in value category, so the conditional makes a copy, and the
    // reference keeps it alive until Fill returns.
    const auto& elements = config ? config->wheelFortune.elements : std::vector<WheelFortuneElementInfo>{};
    const int segments = static_cast<int>(elements.size());
    _spin.emplace(segments);
    for (int i = 0; i < segments; ++i)
        _wheelElements.push_back(std::make_unique<WheelElement>(i, segments, *_wheelObject, elements[static_cast<std::size_t>(i)]));
    App::Get<ITutorialManager>().CheckForTrigger(kTutorialTrigger);
}

void WheelFortunePopup::Hide() {
    // Only a forced hide (a state change) can come mid-spin: the reward is the server's already.
    _rotation.Kill();
    _spining = false;
    // Enables Spin unconditionally; the next Fill decides it again from the free spins and the
    // delay.
    SetLocked(false);
    _wheelElements.clear();
    UIPopup::Hide();
}

void WheelFortunePopup::OnBackButton() {
    if (_spining) return;
    CloseButtonOnClickHandler();
}

// Counted from the last ad spin and floored at zero: with a date of 1000 and a delay of 3600, time
// 4000 leaves 600 seconds, and 4600 or later leaves none. Without a config the delay is zero.
std::int64_t WheelFortunePopup::SecondsToNextAdSpin() const {
    auto config = App::Get<IGameplayManager>().GetGameConfig();
    const std::int64_t delay = config ? config->adSpinWheelDelay : 0;
    const std::int64_t left = _playerController->User().LastAdSpinWheelDate + delay - Helpers::InternalTools::GetTimestamp();
    return left > 0 ? left : 0;
}

void WheelFortunePopup::RefreshUI() {
    const auto& user = _playerController->User();
    _spinsAmountText->SetText(std::to_string(user.FreeSpinWheelAmount));
    _coinsCountText->SetText(std::to_string(user.Coins));
    _gemsCountText->SetText(std::to_string(user.Gems));
    if (user.FreeSpinWheelAmount > 0 || SecondsToNextAdSpin() == 0) {
        _countDelayToNextSpin = false;
        // User data can arrive in the middle of a spin; this keeps such a refresh from unlocking
        // the button.
        _spinButton->SetInteractable(!_spining);
        _delayToNextSpinText->SetText("");
    } else {
        _countDelayToNextSpin = true;
        _spinButton->SetInteractable(false);
    }
}

void WheelFortunePopup::Update() {
    if (!IsShown() || !_countDelayToNextSpin) return;
    const std::int64_t left = SecondsToNextAdSpin();
    // RefreshUI clears _countDelayToNextSpin here, so the switch to an enabled button happens
    // once.
    if (left == 0) RefreshUI();
    else _delayToNextSpinText->SetText(Helpers::InternalTools::SecondsToFormatTime(left));
}

void WheelFortunePopup::SetLocked(bool locked) {
    _spinButton->SetInteractable(!locked);
    _closeButton->SetInteractable(!locked);
    _rewardsBoxButton->SetInteractable(!locked);
}

void WheelFortunePopup::SpinButtonOnClickHandler() {
    if (_spining) return;
    App::SoundClick();
    auto& user = _playerController->User();
    if (user.FreeSpinWheelAmount > 0) {
        _playerController->SpinWheel(false);
        // Taken off locally so that the count drops at once; StartSpin(true) records it so that
        // AbandonSpin can give it back.
        --user.FreeSpinWheelAmount;
        StartSpin(true);
        return;
    }
    auto& ads = App::Get<IAdsManager>();
    auto& ui = App::Get<IUIManager>();
    if (!ads.HasRewarded()) {
        ads.LoadAd();
        ui.DrawPopup<InfoPopup>(PopupMessage{std::string("No Ad Available"), std::string("No Ad available at this moment! Try again.")});
        return;
    }
    // Runs after this method has returned: the captures refer to the managers themselves, not to
    // the local references, and this popup must still exist then.
    std::function<void(bool)> answer = [this, &ads, &ui](bool yes) {
        if (!yes) return;
        ads.WatchRewarded([this, &ui](bool watched) {
            if (!watched) {
                ui.DrawPopup<InfoPopup>(PopupMessage{std::string("Watch Ad Failed"), std::string("Failed to watch ad! Try again.")});
                return;
            }
            // The screen may have been closed while the video played; the spin is the server's anyway.
            if (_spining) return;
            _playerController->SpinWheel(true);
            StartSpin(false);
        });
    };
    // Drawn over the wheel: a popup without the priority keeps its place below screens made after it.
    ui.DrawPopup<QuestionPopup>(PopupMessage{std::string("No spins available"), std::string("Watch ad to make free spin?"), answer}, true);
}

void WheelFortunePopup::StartSpin(bool spentFreeSpin) {
    _spining = true;
    _spentFreeSpin = spentFreeSpin;
    SetLocked(true);
    RefreshUI();
}

void WheelFortunePopup::SpinWheelSuccessEventHandler(int id) {
    // Takes an answer only between the request and the turn; a second one during the turn would
    // start another rotation.
    if (!_spining || _rotation.IsActive()) return;
    for (const auto& element : _wheelElements)
        if (element->Info().id == id) {
            RotateTo(element->Index());
            return;
        }
    engine::Log::Error("Wheel: the server chose element " + std::to_string(id) + ", which no segment shows");
    AbandonSpin();
}

void WheelFortunePopup::SpinWheelFailedEventHandler() {
    // Once the wheel turns, a success is already in, so a late failure must not cancel it.
    if (!_spining || _rotation.IsActive()) return;
    AbandonSpin();
}

void WheelFortunePopup::AbandonSpin() {
    _spining = false;
    // Only a free spin was taken off locally; an ad spin has nothing to give back.
    if (_spentFreeSpin) ++_playerController->User().FreeSpinWheelAmount;
    _spentFreeSpin = false;
    // The order matters: SetLocked enables Spin regardless, and RefreshUI turns it off again if no
    // spin is available.
    SetLocked(false);
    RefreshUI();
    _playerController->GetUserData();
}

void WheelFortunePopup::SetWheelAngle(float angle) {
    _wheelAngle = angle;
    _wheelObject->SetLocalEulerAngles({0, 0, angle});
    const int ticks = _spin->Ticks(angle);
    auto& sound = App::Get<ISoundManager>();
    for (int i = 0; i < ticks; ++i) sound.PlaySound(Common::SoundType::SpinWheel, TickVolume);
}

void WheelFortunePopup::RotateTo(int segment) {
    const float from = _wheelAngle;
    const float to = _spin->TargetAngle(from, segment);
    _spin->BeginTicks(from);
    _rotation = engine::World::Current().tweens().Value(from, to, SpinSeconds, [this](float angle) { SetWheelAngle(angle); });
    _rotation.SetEase(engine::Ease::InOutSine).SetTarget(_wheelObject->gameObject()).OnComplete([this] { SpinEnded(); });
}

void WheelFortunePopup::SpinEnded() {
    _spining = false;
    _spentFreeSpin = false;
    // Kept small so the angle never drifts far from the last stop.
    int degrees = engine::Mathf::RoundToIntHalfEven(_wheelAngle) % 360;
    // The remainder keeps the sign of the angle, so a negative one gets a full turn added: -30
    // becomes 330, while 1925 leaves 125 and stays as it is.
    _wheelAngle = static_cast<float>(degrees < 0 ? degrees + 360 : degrees);
    // The reward is found from where the wheel stopped, not from the server's id, so TargetAngle
    // and SegmentAt have to agree on the segment numbering.
    const int segment = _spin->SegmentAt(_wheelAngle);
    const WheelElement* won = nullptr;
    for (const auto& element : _wheelElements)
        if (element->Index() == segment) won = element.get();
    if (won) App::Get<IUIManager>().DrawPopup<RewardsPopup>(PopupMessage{std::vector<RewardInfoConfig>{won->Info().reward}});
    else engine::Log::Error("WHEEL ELEMENT NOT FOUND! SOMETHING WRONG WITH CONFIG");
    SetLocked(false);
    // The reward is not added to the user's figures here; a successful reload brings them and,
    // through RefreshUI, the right state of Spin.
    _playerController->GetUserData();
}

void WheelFortunePopup::RewardsBoxButtonOnClickHandler() {
    if (_spining || !App::Get<IUIManager>().ReadyToHandleGesture()) return;
    App::SoundClick();
    for (const auto& element : _wheelElements)
        if (element->Info().reward.rewardType == Common::RewardType::Gift) {
            App::Get<IUIManager>().DrawPopup<RewardsPopup>(PopupMessage{std::vector<RewardInfoConfig>{element->Info().reward}});
            return;
        }
}

void WheelFortunePopup::CloseButtonOnClickHandler() {
    if (_spining) return;
    App::SoundClick();
    App::Get<IUIManager>().HidePopup<WheelFortunePopup>();
}

}  // namespace Quillmoor::Lanefall
