// The public board: every global message once (by Id), oldest first, whatever order the answers
// come in; the list scrolls to the newest. Sending trims trailing spaces and refuses a text of
// only spaces; the text stays in the field until the server has stored it, so a failed send loses
// nothing, and Send waits for the answer before it can be pressed again.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/UI/Elements/ChatTab.h"
#include "game/UI/Elements/GlobalChatMessageItem.h"
#include "engine/core/Event.h"
#include "engine/core/Tween.h"

namespace engine {
class Button;
class InputField;
class ScrollRect;
class Transform;
}  // namespace engine

namespace Quillmoor::Lanefall {

class PlayerController;

class GlobalChatTab : public ChatTab {
public:
    static constexpr float ScrollDelaySeconds = 0.25f;

    GlobalChatTab(engine::GameObject& root, PlayerController& player);
    ~GlobalChatTab() override;

    void SendMessageSuccessEventHandler(const MessageData& message) override;
    void Show() override;
    void Dispose() override;
    void RefreshMessages(const GetMessagesResponseData& data) override;
    void SendMessage(const std::string& message, const std::string& target) override;
    void Clear() override;
    int ItemCount() const override { return static_cast<int>(_items.size()); }
    const std::vector<std::unique_ptr<GlobalChatMessageItem>>& Items() const { return _items; }
    // The text without its trailing spaces; empty when nothing else is left.
    static std::string Trimmed(const std::string& text);

private:
    void SendButtonOnClickHandler();
    void SendMessageFailedEventHandler();
    bool Has(int id) const;
    void Add(const MessageData& message);
    void ScrollToNewest();
    void RefreshEmptyNote();

    PlayerController& _player;
    engine::Transform* _group = nullptr;
    engine::GameObject* _emptyNote = nullptr;
    engine::Button* _sendButton = nullptr;
    engine::InputField* _inputField = nullptr;
    engine::ScrollRect* _scroll = nullptr;
    std::vector<engine::Subscription> _subscriptions;
    engine::TweenHandle _scrollCall;
    std::vector<std::unique_ptr<GlobalChatMessageItem>> _items;
    bool _sending = false;
    std::string _sentText;
};

}  // namespace Quillmoor::Lanefall
