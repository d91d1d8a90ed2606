/*
 * Requests the rows each time the popup is filled and builds one item per row when the player
 * controller raises its success event. The subscription lives from Init to Dispose, so an answer
 * that comes after closing still rebuilds the list.
 */
#include "game/UI/Popup/LeaderboardPopup.h"

#include "game/App.h"
#include "game/Gameplay/Controllers/PlayerController.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/Managers/Interfaces/ITutorialManager.h"
#include "game/Managers/Interfaces/IUIManager.h"
#include "engine/ui/RectTransform.h"

namespace Quillmoor::Lanefall {

namespace {
// The leaderboard's tutorial step.
constexpr int kTutorialTrigger = 5;
}  // namespace

void LeaderboardPopup::Init() {
    UIPopup::Init();
    auto* player = App::Get<IGameplayManager>().GetController<PlayerController>();
    _leaderboardSubscription = player->GetLeaderboardSuccessEvent().Subscribe(
        [this](const std::vector<LeaderboardInfoModel>& rows) { GetLeaderboardSuccessEventHandler(rows); });
}

void LeaderboardPopup::Dispose() {
    _leaderboardSubscription.Reset();
    _leaderboardElements.clear();
    UIPopup::Dispose();
}

void LeaderboardPopup::Bind() {
    Parts().OnClick("Panel_BackgroundPopup/Button_Close", [this] { CloseButtonOnClickHandler(); });
    _group = &Parts().Rect("Panel_Leaderboard/Group");
    _emptyNote = &Parts().Object("Panel_Leaderboard/Text_Empty");
}

void LeaderboardPopup::Fill() {
    _leaderboardElements.clear();
    // The old rows are already gone, so the note stands until an answer with at least one row
    // turns it off.
    _emptyNote->SetActive(true);
    App::Get<IGameplayManager>().GetController<PlayerController>()->GetLeaderboard();
    App::Get<ITutorialManager>().CheckForTrigger(kTutorialTrigger);
}

void LeaderboardPopup::GetLeaderboardSuccessEventHandler(const std::vector<LeaderboardInfoModel>& rows) {
    // Cleared again here because two requests can be answered during one opening, which would
    // otherwise list the rows twice.
    _leaderboardElements.clear();
    // Places count from 1: rows[0] gets 1 and rows[9] gets 10.
    for (std::size_t i = 0; i < rows.size(); ++i)
        _leaderboardElements.push_back(std::make_unique<LeaderboardItem>(*_group, rows[i], static_cast<int>(i) + 1, false));
    _emptyNote->SetActive(_leaderboardElements.empty());
}

void LeaderboardPopup::CloseButtonOnClickHandler() {
    App::SoundClick();
    App::Get<IUIManager>().HidePopup<LeaderboardPopup>();
}

}  // namespace Quillmoor::Lanefall
