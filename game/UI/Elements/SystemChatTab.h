// The announcements: every system message once (by Id), newest first, including those that
// arrive later; selecting one shows it whole beside the list. NewMessageEvent is the one place
// where an announcement not shown before is noticed (the first fill after a sign-in included).
#pragma once
#include <memory>
#include <vector>

#include "game/UI/Elements/ChatTab.h"
#include "game/UI/Elements/SystemChatMessageItem.h"
#include "engine/core/Event.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace Quillmoor::Lanefall {

class SystemChatTab : public ChatTab {
public:
    static constexpr const char* kChooseNote = "Choose an announcement to read it.";

    explicit SystemChatTab(engine::GameObject& root);
    ~SystemChatTab() override;

    void Dispose() override;
    void RefreshMessages(const GetMessagesResponseData& data) override;
    void Clear() override;
    int ItemCount() const override { return static_cast<int>(_items.size()); }
    const std::vector<std::unique_ptr<SystemChatMessageItem>>& Items() const { return _items; }
    // Raised once for each announcement added to the tab, after it is in place.
    engine::Event<const MessageData&>& NewMessageEvent() { return _newMessageEvent; }

private:
    void Select(SystemChatMessageItem* selected);
    void Add(const MessageData& message);
    void ShowFullMessage(const MessageData* message);

    engine::Transform* _group = nullptr;
    engine::GameObject* _emptyNote = nullptr;
    engine::GameObject* _line = nullptr;
    engine::Text* _fullTitle = nullptr;
    engine::Text* _fullContent = nullptr;
    std::vector<std::unique_ptr<SystemChatMessageItem>> _items;
    std::vector<engine::Subscription> _subscriptions;
    engine::Event<const MessageData&> _newMessageEvent;
};

}  // namespace Quillmoor::Lanefall
