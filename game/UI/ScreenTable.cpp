/*
 * Creates the game's screens and hands them over as two lists, pages and popups, each behind its
 * own interface. The concrete screen classes are named here, so callers need just the interfaces.
 * Each call builds a fresh set, and the caller owns it through the unique_ptrs. A new screen needs
 * its include and a line in the matching function.
 */
#include "game/UI/ScreenTable.h"

#include "game/UI/GamePage/GamePage.h"
#include "game/UI/MainPage/MainPage.h"
#include "game/UI/Popup/AboutPopup.h"
#include "game/UI/Popup/AppVersionUpdatePopup.h"
#include "game/UI/Popup/ComingSoonPopup.h"
#include "game/UI/Popup/DefeatPopup.h"
#include "game/UI/Popup/FindOpponentPopup.h"
#include "game/UI/Popup/GameUnderMaintenancePopup.h"
#include "game/UI/Popup/InfoPopup.h"
#include "game/UI/Popup/LeaderboardPopup.h"
#include "game/UI/Popup/LoadingPopup.h"
#include "game/UI/Popup/MessagesPopup.h"
#include "game/UI/Popup/NetworkConnectionPopup.h"
#include "game/UI/Popup/PausePopup.h"
#include "game/UI/Popup/PlayerInfoPopup.h"
#include "game/UI/Popup/ProcessingPopup.h"
#include "game/UI/Popup/QuestionPopup.h"
#include "game/UI/Popup/ResetPasswordPopup.h"
#include "game/UI/Popup/RewardsPopup.h"
#include "game/UI/Popup/SelectAvatarPopup.h"
#include "game/UI/Popup/SelectCharacterLinePopup.h"
#include "game/UI/Popup/SelectModePopup.h"
#include "game/UI/Popup/SettingsPopup.h"
#include "game/UI/Popup/SignInPopup.h"
#include "game/UI/Popup/SignUpPopup.h"
#include "game/UI/Popup/SkillInfoPopup.h"
#include "game/UI/Popup/TutorialPopup.h"
#include "game/UI/Popup/WheelFortunePopup.h"
#include "game/UI/Popup/WonPopup.h"

namespace Quillmoor::Lanefall {

namespace {
// Returns the interface pointer, so a class that does not derive from IUIPopup fails to compile at
// its line in the list.
template <class T> std::unique_ptr<IUIPopup> Popup() { return std::make_unique<T>(); }
}  // namespace

std::vector<std::unique_ptr<IUIElement>> CreatePages() {
    // Filled by push_back because unique_ptr cannot be copied, and a braced initializer list would
    // have to copy its elements.
    std::vector<std::unique_ptr<IUIElement>> pages;
    pages.push_back(std::make_unique<MainPage>());
    pages.push_back(std::make_unique<GamePage>());
    return pages;
}

std::vector<std::unique_ptr<IUIPopup>> CreatePopups() {
    std::vector<std::unique_ptr<IUIPopup>> popups;
    // The position in this list matters: LoadingPopup comes first in the initial draw order and
    // TutorialPopup last. Moving a line changes which popup is drawn before which until the order
    // is changed at run time.
    popups.push_back(Popup<LoadingPopup>());
    popups.push_back(Popup<DefeatPopup>());
    popups.push_back(Popup<PausePopup>());
    popups.push_back(Popup<SettingsPopup>());
    popups.push_back(Popup<QuestionPopup>());
    popups.push_back(Popup<WonPopup>());
    popups.push_back(Popup<SelectModePopup>());
    popups.push_back(Popup<FindOpponentPopup>());
    popups.push_back(Popup<ComingSoonPopup>());
    popups.push_back(Popup<SignInPopup>());
    popups.push_back(Popup<ResetPasswordPopup>());
    popups.push_back(Popup<SignUpPopup>());
    popups.push_back(Popup<InfoPopup>());
    popups.push_back(Popup<AboutPopup>());
    popups.push_back(Popup<SelectCharacterLinePopup>());
    popups.push_back(Popup<ProcessingPopup>());
    popups.push_back(Popup<PlayerInfoPopup>());
    popups.push_back(Popup<SkillInfoPopup>());
    popups.push_back(Popup<SelectAvatarPopup>());
    popups.push_back(Popup<LeaderboardPopup>());
    popups.push_back(Popup<WheelFortunePopup>());
    popups.push_back(Popup<MessagesPopup>());
    popups.push_back(Popup<RewardsPopup>());
    popups.push_back(Popup<GameUnderMaintenancePopup>());
    popups.push_back(Popup<AppVersionUpdatePopup>());
    popups.push_back(Popup<NetworkConnectionPopup>());
    popups.push_back(Popup<TutorialPopup>());
    return popups;
}

}  // namespace Quillmoor::Lanefall
