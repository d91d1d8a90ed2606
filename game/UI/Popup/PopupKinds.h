// The pages and popups by class, in the UI manager's creation order. Each class lives in its own
// header; this one only names them, so code that draws, hides or asks about a popup needs neither
// the popup's header nor its build.
#pragma once

namespace Quillmoor::Lanefall {

template <class T> struct ScreenName;

#define LANEFALL_SCREEN(Name)                                  \
    class Name;                                                \
    template <> struct ScreenName<Name> {                      \
        static constexpr const char* value = #Name;            \
    };
LANEFALL_SCREEN(MainPage)
LANEFALL_SCREEN(GamePage)

LANEFALL_SCREEN(LoadingPopup)
LANEFALL_SCREEN(DefeatPopup)
LANEFALL_SCREEN(PausePopup)
LANEFALL_SCREEN(SettingsPopup)
LANEFALL_SCREEN(QuestionPopup)
LANEFALL_SCREEN(WonPopup)
LANEFALL_SCREEN(SelectModePopup)
LANEFALL_SCREEN(FindOpponentPopup)
LANEFALL_SCREEN(ComingSoonPopup)
LANEFALL_SCREEN(SignInPopup)
LANEFALL_SCREEN(ResetPasswordPopup)
LANEFALL_SCREEN(SignUpPopup)
LANEFALL_SCREEN(InfoPopup)
LANEFALL_SCREEN(AboutPopup)
LANEFALL_SCREEN(SelectCharacterLinePopup)
LANEFALL_SCREEN(ProcessingPopup)
LANEFALL_SCREEN(PlayerInfoPopup)
LANEFALL_SCREEN(SkillInfoPopup)
LANEFALL_SCREEN(SelectAvatarPopup)
LANEFALL_SCREEN(LeaderboardPopup)
LANEFALL_SCREEN(WheelFortunePopup)
LANEFALL_SCREEN(MessagesPopup)
LANEFALL_SCREEN(RewardsPopup)
LANEFALL_SCREEN(GameUnderMaintenancePopup)
LANEFALL_SCREEN(AppVersionUpdatePopup)
LANEFALL_SCREEN(NetworkConnectionPopup)
LANEFALL_SCREEN(TutorialPopup)
#undef LANEFALL_SCREEN

// The popup classes in creation order.
inline constexpr const char* kPopupOrder[] = {
    "LoadingPopup",     "DefeatPopup",       "PausePopup",         "SettingsPopup",
    "QuestionPopup",    "WonPopup",          "SelectModePopup",    "FindOpponentPopup",
    "ComingSoonPopup",  "SignInPopup",       "ResetPasswordPopup", "SignUpPopup",
    "InfoPopup",        "AboutPopup",        "SelectCharacterLinePopup", "ProcessingPopup",
    "PlayerInfoPopup",  "SkillInfoPopup",    "SelectAvatarPopup",  "LeaderboardPopup",
    "WheelFortunePopup", "MessagesPopup",    "RewardsPopup",       "GameUnderMaintenancePopup",
    "AppVersionUpdatePopup", "NetworkConnectionPopup", "TutorialPopup",
};

}  // namespace Quillmoor::Lanefall
