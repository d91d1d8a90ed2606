// The message board: the global chat, the system announcements and the direct tab. While the
// popup is open it asks for the messages at once and then every 5 seconds; closed, it does not
// poll. Messages are only ever added (by Id); a logout empties every tab. An announcement new to
// the board shows up as the system tab's NewMessageEvent.
#pragma once
#include <map>
#include <memory>

#include "game/UI/Elements/ChatTab.h"
#include "game/UI/Popup/UIPopup.h"

namespace Quillmoor::Lanefall {

class MessagesPopup : public UIPopup {
public:
    static constexpr float DelayToRefreshMessages = 5.0f;

    MessagesPopup() : UIPopup("MessagesPopup") {}
    void Init() override;
    void Update() override;
    void Dispose() override;

    void SwitchTab(Common::MessageTargetType tab);
    void GetMessages();
    void GetMessagesSuccessEventHandler(const GetMessagesResponseData& data);
    Common::MessageTargetType CurrentTab() const { return _currentTabType; }
    ChatTab* Tab(Common::MessageTargetType tab) const;

protected:
    void Bind() override;
    void Fill() override;

private:
    void ToggleOnValueChangedHandler(Common::MessageTargetType tab, bool on);
    void ClearTabs();

    float _refreshMessagesTimer = 0;
    Common::MessageTargetType _currentTabType = Common::MessageTargetType::Unknown;
    std::map<Common::MessageTargetType, std::unique_ptr<ChatTab>> _chatTabs;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace Quillmoor::Lanefall
