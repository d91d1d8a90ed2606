// One tab of the messages screen: its panel, shown while the tab is current, and what it does with
// the server's messages. The base tab shows nothing and ignores every answer.
#pragma once
#include <string>

#include "game/Model/Api/GetMessagesResponseData.h"
#include "game/Settings/Enumerators.h"
#include "engine/core/Object.h"

namespace Quillmoor::Lanefall {

class ChatTab {
public:
    ChatTab(engine::GameObject& root, Common::MessageTargetType tabType) : _root(&root), _tabType(tabType) {}
    virtual ~ChatTab() = default;
    ChatTab(const ChatTab&) = delete;
    ChatTab& operator=(const ChatTab&) = delete;

    Common::MessageTargetType TabType() const { return _tabType; }
    engine::GameObject* Root() const { return _root.Get(); }

    virtual void SendMessageSuccessEventHandler(const MessageData& message) { (void)message; }
    virtual void Show();
    virtual void Hide();
    virtual void Update() {}
    virtual void Dispose() {}
    virtual void RefreshMessages(const GetMessagesResponseData& data) { (void)data; }
    virtual void SendMessage(const std::string& message, const std::string& target) {
        (void)message;
        (void)target;
    }
    // Forgets every message shown (a new session starts from nothing).
    virtual void Clear() {}
    virtual int ItemCount() const { return 0; }

private:
    engine::Ref<engine::GameObject> _root;
    Common::MessageTargetType _tabType;
};

}  // namespace Quillmoor::Lanefall
