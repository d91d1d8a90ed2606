/*
 * Shows the player's local settings and carries each change back into LocalData. Fill and
 * FillQualityAndLanguage load the widgets without firing their handlers; the handlers go the other
 * way, and those for volume, quality, language and vibration also apply the value at once. Until
 * Close asks the data manager to save, this popup changes LocalData in memory only. Bind must run
 * first, since it stores the player controller and the widgets that the other methods use.
 */
#include "game/UI/Popup/SettingsPopup.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "game/App.h"
#include "game/Gameplay/Controllers/PlayerController.h"
#include "game/Managers/Interfaces/IDataManager.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/Managers/Interfaces/ILoadObjectsManager.h"
#include "game/Managers/Interfaces/ILocalizationManager.h"
#include "game/Managers/Interfaces/INotificationsManager.h"
#include "game/Managers/Interfaces/IQualityManager.h"
#include "game/Managers/Interfaces/ISoundManager.h"
#include "game/Managers/Interfaces/IUIManager.h"
#include "game/Managers/LocalizationExtension.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace Quillmoor::Lanefall {

namespace {
// The prefixes end in a slash because paths are simply joined: Setting(kQuality) + "Text_Value"
// gives "Popup/Panel_Settings/Object_Quality/Text_Value".
constexpr const char* kSettings = "Popup/Panel_Settings/";
constexpr const char* kAboutText = "Data/about";
constexpr const char* kKnob = "Image_Knob";
constexpr const char* kQuality = "Object_Quality/";
constexpr const char* kLanguageButton = "Popup/Panel_Bottom/Button_Language";
// The knob's gap to the track's end, in canvas units.
constexpr float kKnobInset = 4;

std::string Setting(const char* path) { return std::string(kSettings) + path; }
}  // namespace

void SettingsPopup::Bind() {
    // Data() goes through this pointer, so it has to be set before any handler or Fill can run.
    _playerController = App::Get<IGameplayManager>().GetController<PlayerController>();
    _musicSlider = &Parts().OnSlide(Setting("Object_Bgm/Slider"), [this](float v) { MusicSliderOnValueChanged(v); });
    _soundSlider = &Parts().OnSlide(Setting("Object_Sfx/Slider"), [this](float v) { SoundSliderOnValueChanged(v); });
    _notificationSwitch = &Parts().OnToggle(Setting("Object_Notification/Object_Switch"), [this](bool on) { NotificationSwitchOnValueChanged(on); });
    _vibrationSwitch = &Parts().OnToggle(Setting("Object_Vibration/Object_Switch"), [this](bool on) { VibrationSwitchOnValueChanged(on); });
    Parts().Rect(Setting("Object_Notification/Object_Switch/") + kKnob);
    Parts().Rect(Setting("Object_Vibration/Object_Switch/") + kKnob);
    BindButtons();
    BindAdsNoFillSwitch();
    BindQualityAndLanguage();
}

void SettingsPopup::BindButtons() {
    auto comingSoon = [] {
        App::SoundClick();
        App::Get<IUIManager>().DrawPopup<ComingSoonPopup>();
    };
    Parts().OnClick("Popup/Button_Close", [this] { CloseButtonOnClickHandler(); });
    Parts().OnClick("Popup/Panel_Social/Button_GameCenter", comingSoon);
    Parts().OnClick("Popup/Panel_Social/Button_Achievements", comingSoon);
    Parts().OnClick("Popup/Panel_Social/Button_Leaderboard", [] {
        App::SoundClick();
        App::Get<IUIManager>().DrawPopup<LeaderboardPopup>();
    });
    Parts().OnClick("Popup/Panel_Bottom/Button_Logout", [this] { LogoutButtonOnClickHandler(); });
    Parts().OnClick("Popup/Panel_Bottom/Button_Support", [this] { SupportButtonOnClickHandler(); });
}

// Hands out a reference, not a copy, so an assignment through it changes the data that the player
// controller gives out.
LocalData& SettingsPopup::Data() const { return _playerController->LocalData(); }

void SettingsPopup::Fill() {
    const LocalData& data = Data();
    // The calls without notify matter here: a plain set would run the handlers, which write the
    // data back, play clicks and, for notifications, ask for permission.
    _musicSlider->SetValueWithoutNotify(data.musicVolume);
    _soundSlider->SetValueWithoutNotify(data.soundVolume);
    // What this device can do, not the account's stored wish: off until permission was given here.
    // Only shown: the stored value changes when the player turns the switch.
    _notificationSwitch->SetIsOnWithoutNotify(App::Get<INotificationsManager>().Permitted());
    _vibrationSwitch->SetIsOnWithoutNotify(data.vibration);
    // The knobs are otherwise moved by the switch handlers, which a silent set does not run, so
    // each one is placed by hand.
    PlaceKnob(*_notificationSwitch);
    PlaceKnob(*_vibrationSwitch);
    _adsNoFillSwitch->SetIsOnWithoutNotify(data.adsNoFill);
    PlaceKnob(*_adsNoFillSwitch);
    FillQualityAndLanguage();
}

void SettingsPopup::OnLanguageChanged() { FillQualityAndLanguage(); }

// --- quality and language

void SettingsPopup::BindQualityAndLanguage() {
    _qualityValueText = &Parts().Get<engine::Text>(Setting(kQuality) + "Text_Value");
    _qualityLowerButton = &Parts().OnClick(Setting(kQuality) + "Button_Lower", [this] { QualityButtonOnClickHandler(-1); });
    _qualityHigherButton = &Parts().OnClick(Setting(kQuality) + "Button_Higher", [this] { QualityButtonOnClickHandler(1); });
    _languageText = &Parts().Get<engine::Text>(std::string(kLanguageButton) + "/Text");
    Parts().OnClick(kLanguageButton, [this] { LanguageButtonOnClickHandler(); });
}

std::string SettingsPopup::QualityName(Common::QualityLevel level) {
    using Common::QualityLevel;
    switch (level) {
        case QualityLevel::Low: return LocalizationExtension::Localize("Low");
        case QualityLevel::Medium: return LocalizationExtension::Localize("Medium");
        case QualityLevel::High: return LocalizationExtension::Localize("High");
        case QualityLevel::Ultra: return LocalizationExtension::Localize("Ultra");
        // Leaves the switch for the line below, which puts the recommended level's name in
        // brackets, as in "Auto (High)". That is a call to this same method, so RecommendedLevel
        // has to return one of the four concrete levels for it to end.
        case QualityLevel::Recommend: break;
    }
    return LocalizationExtension::Localize("Auto ({0})", {QualityName(App::Get<IQualityManager>().RecommendedLevel())});
}

std::string SettingsPopup::LanguageName(Common::Language language) {
    // Not localized: each language is written in its own words, whichever one is in use. The
    // button shows the current language, not the one a press turns to.
    return language == Common::Language::Russian ? "Русский" : "English";
}

void SettingsPopup::FillQualityAndLanguage() {
    const Common::QualityLevel level = App::Get<IQualityManager>().QualityLevel();
    _qualityValueText->SetText(QualityName(level));
    // Each arrow is switched off at its end of kQualityOrder; index -1 from the end pointer is the
    // last entry.
    _qualityLowerButton->SetInteractable(level != std::begin(kQualityOrder)[0]);
    _qualityHigherButton->SetInteractable(level != std::end(kQualityOrder)[-1]);
    _languageText->SetText(LanguageName(App::Get<ILocalizationManager>().CurrentLanguage()));
}

void SettingsPopup::QualityButtonOnClickHandler(int step) {
    App::SoundClick();
    auto& quality = App::Get<IQualityManager>();
    const auto* at = std::find(std::begin(kQualityOrder), std::end(kQualityOrder), quality.QualityLevel());
    // At index 0 a step of -1 gives -1 and is clamped to 0; the signed type keeps it from wrapping
    // to a huge number. A level that is not in the list is found at the end, so either step lands
    // on the last entry.
    const auto index = std::clamp<std::ptrdiff_t>((at - std::begin(kQualityOrder)) + step, 0, std::size(kQualityOrder) - 1);
    const Common::QualityLevel level = kQualityOrder[index];
    Data().qualityLevel = level;
    quality.SetQualityLevel(level);
    // Reads the level back from the quality manager, so it has to follow SetQualityLevel.
    FillQualityAndLanguage();
}

// Two languages: the button turns to the other one, and every shown text follows at once.
void SettingsPopup::LanguageButtonOnClickHandler() {
    App::SoundClick();
    auto& localization = App::Get<ILocalizationManager>();
    const Common::Language next =
        localization.CurrentLanguage() == Common::Language::English ? Common::Language::Russian : Common::Language::English;
    // Stored before the change is made, so code that runs during the change already finds the new
    // language in LocalData. This popup's own rows are refilled by OnLanguageChanged.
    Data().language = next;
    localization.ChangeLanguage(next);
}

void SettingsPopup::MusicSliderOnValueChanged(float volume) {
    // Runs for each value the slider reports, so the sound follows the finger during a drag.
    App::Get<ISoundManager>().SetMusicVolume(volume);
    Data().musicVolume = volume;
}

void SettingsPopup::SoundSliderOnValueChanged(float volume) {
    App::Get<ISoundManager>().SetSoundVolume(volume);
    Data().soundVolume = volume;
}

void SettingsPopup::VibrationSwitchOnValueChanged(bool on) {
    App::SoundClick();
    PlaceKnob(*_vibrationSwitch);
    Data().vibration = on;
    auto& haptics = engine::Haptics::Current();
    // Must come before the pulse, which would otherwise be asked for while haptics are still off.
    haptics.SetEnabled(on);
    // A pulse shows the player what was just switched on.
    if (on) haptics.RegularPulse();
}

void SettingsPopup::NotificationSwitchOnValueChanged(bool on) {
    App::SoundClick();
    PlaceKnob(*_notificationSwitch);
    // Switching off needs no permission, so it takes effect at once and also forgets the stored
    // user id.
    if (!on) {
        Data().pushNotifications = false;
        Data().pushNotificationUserId = std::string();
        return;
    }
    // The stored values wait for the answer; until then only the switch shows on. The callback
    // captures this, so the popup must still exist when the answer comes.
    App::Get<INotificationsManager>().AskForNotificationPermission(
        [this](bool granted, std::string userId) { NotificationPermissionAnswered(granted, userId); });
}

void SettingsPopup::NotificationPermissionAnswered(bool granted, const std::string& userId) {
    // Permission without a user id counts as a refusal, so notifications are never stored as on
    // with an empty id.
    if (granted && !userId.empty()) {
        Data().pushNotificationUserId = userId;
        Data().pushNotifications = true;
        return;
    }
    // Set without notify, or the handler would run for the player's own refusal and click a second
    // time. The knob then has to be moved back here.
    _notificationSwitch->SetIsOnWithoutNotify(false);
    PlaceKnob(*_notificationSwitch);
    Data().pushNotifications = false;
}

// The house ads' no-fill switch: with it on, every ad load comes back empty, so the paths a
// player takes when there is no ad can be tried.
void SettingsPopup::BindAdsNoFillSwitch() {
    // The handler only stores the choice; nothing is told to the ads from here.
    _adsNoFillSwitch = &Parts().OnToggle("Popup/Object_AdsNoFill/Object_Switch", [this](bool on) {
        App::SoundClick();
        PlaceKnob(*_adsNoFillSwitch);
        Data().adsNoFill = on;
    });
    Parts().Rect(std::string("Popup/Object_AdsNoFill/Object_Switch/") + kKnob);
}

void SettingsPopup::SupportButtonOnClickHandler() {
    App::SoundClick();
    auto about = App::Get<ILoadObjectsManager>().GetObjectByPath<engine::TextAsset>(kAboutText);
    if (!about) engine::Log::Error(std::string(kAboutText) + ": the about text is missing");
    // The popup opens even when the text could not be loaded, with an empty message and the error
    // in the log.
    App::Get<IUIManager>().DrawPopup<AboutPopup>(PopupMessage{about ? about->text : std::string()}, false);
}

void SettingsPopup::LogoutButtonOnClickHandler() {
    App::SoundClick();
    App::Get<IUIManager>().HidePopup<SettingsPopup>();
    _playerController->Logout(false);
}

void SettingsPopup::CloseButtonOnClickHandler() {
    App::SoundClick();
    App::Get<IUIManager>().HidePopup<SettingsPopup>();
    // One save covers all the changes made since the popup was opened.
    App::Get<IDataManager>().SaveData(Common::GameDataType::LocalData);
}

void SettingsPopup::PlaceKnob(engine::Toggle& toggle) {
    auto* track = engine::RectTransform::Of(toggle.gameObject());
    engine::Transform* found = track ? track->Find(kKnob) : nullptr;
    auto* knob = found ? engine::RectTransform::Of(found->gameObject()) : nullptr;
    // A switch without a knob, or without rectangles to measure, is left as it is.
    if (!knob) return;
    // Half the track less half the knob and the gap: a track 100 wide with a knob 40 wide gives 50
    // - 20 - 4 = 26, so the knob sits at 26 when on and -26 when off. This counts on the knob
    // being anchored to the middle of the track and on both having fixed sizes, as sizeDelta is
    // the real size only then.
    const float travel = track->sizeDelta.x / 2 - knob->sizeDelta.x / 2 - kKnobInset;
    knob->anchoredPosition.x = toggle.isOn() ? travel : -travel;
}

}  // namespace Quillmoor::Lanefall
