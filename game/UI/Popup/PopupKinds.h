// The popups by name, in the UI manager's creation order. Each popup class arrives with its screen;
// until then these keys let the rest of the game draw and hide popups by type.
#pragma once

namespace Quillmoor::Lanefall {

#define LANEFALL_POPUP(Name) \
    struct Name {            \
        static constexpr const char* kName = #Name; \
    };
LANEFALL_POPUP(LoadingPopup)
LANEFALL_POPUP(DefeatPopup)
LANEFALL_POPUP(PausePopup)
LANEFALL_POPUP(SettingsPopup)
LANEFALL_POPUP(QuestionPopup)
LANEFALL_POPUP(WonPopup)
LANEFALL_POPUP(SelectModePopup)
LANEFALL_POPUP(FindOpponentPopup)
LANEFALL_POPUP(ComingSoonPopup)
LANEFALL_POPUP(SignInPopup)
LANEFALL_POPUP(ResetPasswordPopup)
LANEFALL_POPUP(SignUpPopup)
LANEFALL_POPUP(InfoPopup)
LANEFALL_POPUP(AboutPopup)
LANEFALL_POPUP(SelectCharacterLinePopup)
LANEFALL_POPUP(ProcessingPopup)
LANEFALL_POPUP(PlayerInfoPopup)
LANEFALL_POPUP(SkillInfoPopup)
LANEFALL_POPUP(SelectAvatarPopup)
LANEFALL_POPUP(LeaderboardPopup)
LANEFALL_POPUP(WheelFortunePopup)
LANEFALL_POPUP(MessagesPopup)
LANEFALL_POPUP(RewardsPopup)
LANEFALL_POPUP(GameUnderMaintenancePopup)
LANEFALL_POPUP(AppVersionUpdatePopup)
LANEFALL_POPUP(NetworkConnectionPopup)
#undef LANEFALL_POPUP

}  // namespace Quillmoor::Lanefall
