// The device settings kept in the local data: music and effects volumes, push notifications and
// vibration, the graphics quality and the language, plus the social, logout and support buttons. Changes apply at once but
// reach the file only when the popup is closed (its close button or the back button), or when
// the game shuts down.
#pragma once
#include <string>

#include "game/Settings/Enumerators.h"
#include "game/UI/Popup/UIPopup.h"

namespace engine {
class Button;
class Slider;
class Text;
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
    void OnLanguageChanged() override;

    // --- quality and language
    // The quality levels in the order the Minus and Plus buttons step through them.
    static constexpr Common::QualityLevel kQualityOrder[] = {Common::QualityLevel::Recommend, Common::QualityLevel::Low,
                                                             Common::QualityLevel::Medium, Common::QualityLevel::High,
                                                             Common::QualityLevel::Ultra};
    // The level's name as the player reads it ("Auto (High)" for Recommend), in the current language.
    static std::string QualityName(Common::QualityLevel level);
    // Each language named in itself: "English", "Русский".
    static std::string LanguageName(Common::Language language);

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
    // --- quality and language
    void BindQualityAndLanguage();
    void FillQualityAndLanguage();
    void QualityButtonOnClickHandler(int step);
    void LanguageButtonOnClickHandler();

    // Puts the switch's knob at the end its state shows.
    static void PlaceKnob(engine::Toggle& toggle);

    PlayerController* _playerController = nullptr;
    engine::Slider* _musicSlider = nullptr;
    engine::Slider* _soundSlider = nullptr;
    engine::Toggle* _notificationSwitch = nullptr;
    engine::Toggle* _vibrationSwitch = nullptr;
    engine::Toggle* _adsNoFillSwitch = nullptr;
    // --- quality and language
    engine::Text* _qualityValueText = nullptr;
    engine::Button* _qualityLowerButton = nullptr;
    engine::Button* _qualityHigherButton = nullptr;
    engine::Text* _languageText = nullptr;
};

}  // namespace Quillmoor::Lanefall
