// The device settings kept in the local data: music and effects volumes, push notifications and
// vibration, plus the social, language, logout and support buttons. Changes apply at once but
// reach the file only when the popup is closed (its close button or the back button), or when
// the game shuts down.
#pragma once
#include "game/UI/Popup/UIPopup.h"

namespace engine {
class Slider;
class Toggle;
}  // namespace engine

namespace Quillmoor::Lanefall {

class PlayerController;
struct LocalData;

class SettingsPopup : public UIPopup {
public:
    SettingsPopup() : UIPopup("SettingsPopup") {}
    // Back closes as the close button does, saving what was changed.
    void OnBackButton() override { CloseButtonOnClickHandler(); }

protected:
    void Bind() override;
    void Fill() override;

private:
    void BindButtons();
    void BindAdsNoFillSwitch();
    LocalData& Data() const;
    void MusicSliderOnValueChanged(float volume);
    void SoundSliderOnValueChanged(float volume);
    void VibrationSwitchOnValueChanged(bool on);
    void NotificationSwitchOnValueChanged(bool on);
    void NotificationPermissionAnswered(bool granted, const std::string& userId);
    void SupportButtonOnClickHandler();
    void LogoutButtonOnClickHandler();
    void CloseButtonOnClickHandler();
    // Puts the switch's knob at the end its state shows.
    static void PlaceKnob(engine::Toggle& toggle);

    PlayerController* _playerController = nullptr;
    engine::Slider* _musicSlider = nullptr;
    engine::Slider* _soundSlider = nullptr;
    engine::Toggle* _notificationSwitch = nullptr;
    engine::Toggle* _vibrationSwitch = nullptr;
    engine::Toggle* _adsNoFillSwitch = nullptr;
};

}  // namespace Quillmoor::Lanefall
