// The leaderboard: the server's rows in the server's order, fetched on every opening. Until rows
// arrive (and after a failed request) the empty note shows.
#pragma once
#include <memory>
#include <vector>

#include "game/UI/Elements/LeaderboardItem.h"
#include "game/UI/Popup/UIPopup.h"

namespace engine {
class Transform;
}

namespace Quillmoor::Lanefall {

class LeaderboardPopup : public UIPopup {
public:
    LeaderboardPopup() : UIPopup("LeaderboardPopup") {}
    void Init() override;
    void Dispose() override;
    const std::vector<std::unique_ptr<LeaderboardItem>>& Items() const { return _leaderboardElements; }

protected:
    void Bind() override;
    void Fill() override;

private:
    void GetLeaderboardSuccessEventHandler(const std::vector<LeaderboardInfoModel>& rows);
    void CloseButtonOnClickHandler();

    engine::Transform* _group = nullptr;
    engine::GameObject* _emptyNote = nullptr;
    engine::Subscription _leaderboardSubscription;
    std::vector<std::unique_ptr<LeaderboardItem>> _leaderboardElements;
};

}  // namespace Quillmoor::Lanefall
