// The announcements: every system message once (by Id), newest first, including those that
// arrive later; selecting one shows it whole beside the list.
#pragma once
#include <memory>
#include <vector>

#include "game/UI/Elements/ChatTab.h"
#include "game/UI/Elements/SystemChatMessageItem.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace Quillmoor::Lanefall {

class SystemChatTab : public ChatTab {
public:
    explicit SystemChatTab(engine::GameObject& root);
    ~SystemChatTab() override;

    void Dispose() override;
    void RefreshMessages(const GetMessagesResponseData& data) override;
    void Clear() override;
    int ItemCount() const override { return static_cast<int>(_items.size()); }
    const std::vector<std::unique_ptr<SystemChatMessageItem>>& Items() const { return _items; }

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
};

}  // namespace Quillmoor::Lanefall
