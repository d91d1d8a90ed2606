/*
 * Shows the signed-in user's figures and answers its buttons with a click sound and a popup. Bind
 * looks the widgets up once, hooks the buttons and subscribes Refresh to the controller's read and
 * write events; from then on data flows one way, from PlayerController's User into the labels.
 * Bind itself does not call Refresh, so the user's labels are first filled when one of those
 * events is raised.
 */
#include "game/UI/MainPage/MainPage.h"

#include "game/App.h"
#include "game/Gameplay/Controllers/PlayerController.h"
#include "game/Managers/Interfaces/IDataManager.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/Managers/Interfaces/ILoadObjectsManager.h"
#include "game/Managers/Interfaces/ITutorialManager.h"
#include "game/Managers/Interfaces/IUIManager.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Quillmoor::Lanefall {

namespace {
// The tutorial step the main page opens.
constexpr int kMainPageTrigger = 0;

std::string AvatarPath(int avatar) {
    std::string path = MainPage::AvatarPathFormat;
    // Avatar 3 gives "Images/Avatars/Avatar_3"; the literal 3 is the length of "{0}". The format
    // must keep that placeholder, because replace throws std::out_of_range when find comes back
    // with npos.
    path.replace(path.find("{0}"), 3, std::to_string(avatar));
    return path;
}
}  // namespace

void MainPage::Bind() {
    _playerController = App::Get<IGameplayManager>().GetController<PlayerController>();
    _usernameText = &Parts().Get<engine::Text>("Panel_UserInfo/Panel_Data/Text_Username");
    _rankText = &Parts().Get<engine::Text>("Panel_UserInfo/Panel_Data/Text_Rank");
    // Looked up so the template keeps it; nothing fills it yet.
    Parts().Get<engine::Text>("Panel_UserInfo/Panel_Stats/Image_Experience/Text_Value");
    _coinsText = &Parts().Get<engine::Text>("Status_Coin/Text_Coins");
    _gemsText = &Parts().Get<engine::Text>("Status_Gem/Text_Gems");
    _appInfoText = &Parts().Get<engine::Text>("Text_AppInfo");
    _avatarImage = &Parts().Get<engine::Image>("Panel_UserInfo/Button_Avatar/Image_Avatar/Image");
    BindButtons();
    // Refresh dereferences the controller unchecked. That holds because Refresh is reached only
    // through the subscriptions made inside this check.
    if (_playerController) {
        Parts().Keep(_playerController->GetUserDataSuccessEvent().Subscribe([this] { Refresh(); }));
        Parts().Keep(_playerController->SetUserDataSuccessEvent().Subscribe([this] { Refresh(); }));
        // A failed read leaves the page as it was: the last good figures stay.
        Parts().Keep(_playerController->GetUserDataFailedEvent().Subscribe([](const std::string&) {}));
    }
    // Set once here and not in Refresh, since the build line does not depend on the user's data.
    _appInfoText->SetText(App::Get<IDataManager>().GetAppInfo().ToString());
}

// The template can be defined in this source file because its only uses, in BindButtons, are here
// too.
template <class T> void MainPage::Draw() {
    App::SoundClick();
    App::Get<IUIManager>().DrawPopup<T>();
}

void MainPage::BindButtons() {
    Parts().OnClick("Button_Play", [this] { Draw<SelectModePopup>(); });
    Parts().OnClick("Panel_ButtomMenu/Button_Settings", [this] { Draw<SettingsPopup>(); });
    Parts().OnClick("Panel_ButtomMenu/Button_MainInfo", [this] { Draw<PlayerInfoPopup>(); });
    Parts().OnClick("Panel_UserInfo/Button_Avatar", [this] { Draw<PlayerInfoPopup>(); });
    Parts().OnClick("Panel_ButtomMenu/Button_Leaderboard", [this] { Draw<LeaderboardPopup>(); });
    Parts().OnClick("Panel_ButtomMenu/Button_Missions", [this] { Draw<ComingSoonPopup>(); });
    Parts().OnClick("Button_Facebook", [this] { Draw<ComingSoonPopup>(); });
    Parts().OnClick("Button_LuckyBox", [this] { Draw<WheelFortunePopup>(); });
    Parts().OnClick("Button_Messages", [this] { Draw<MessagesPopup>(); });
}

void MainPage::Refresh() {
    const User& user = _playerController->User();
    _usernameText->SetText(user.NameTag);
    _rankText->SetText(std::to_string(user.Rank));
    _avatarImage->SetSprite(App::Get<ILoadObjectsManager>().GetObjectByPath<engine::Sprite>(AvatarPath(user.Avatar)));
    _coinsText->SetText(std::to_string(user.Coins));
    _gemsText->SetText(std::to_string(user.Gems));
    // Runs after every successful read or write of the user's data, not just the first, and after
    // the labels are set.
    App::Get<ITutorialManager>().CheckForTrigger(kMainPageTrigger);
}

}  // namespace Quillmoor::Lanefall
