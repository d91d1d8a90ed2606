/*
 * Keeps a sorted list of chat rows without duplicates, and a send box that waits for its answer.
 * Rows come from RefreshMessages() with a batch from the server, or from
 * SendMessageSuccessEventHandler() with the message just stored; both ask Has() first and insert
 * through Add(). SendMessage() sets _sending and disables the button, and either answer or Clear()
 * releases them. Failures arrive by subscription, while successes have to be passed in by the
 * tab's owner.
 */
#include "game/UI/Elements/GlobalChatTab.h"

#include <algorithm>

#include "game/App.h"
#include "game/Gameplay/Controllers/PlayerController.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"

namespace Quillmoor::Lanefall {

namespace {
engine::GameObject& Child(engine::GameObject& root, const char* path) {
    engine::Transform* found = root.transform()->Find(path);
    // Naming the path makes a template that lacks a child fail at construction, not at first use.
    if (!found) throw std::runtime_error(std::string("GlobalChatTab: no \"") + path + "\" under " + root.name());
    return *found->gameObject();
}
// Oldest first; one second can hold several messages, which the server numbers in order.
bool Earlier(const MessageData& a, const MessageData& b) { return a.CreateDate != b.CreateDate ? a.CreateDate < b.CreateDate : a.Id < b.Id; }
}  // namespace

GlobalChatTab::GlobalChatTab(engine::GameObject& root, PlayerController& player)
    : ChatTab(root, Common::MessageTargetType::Global), _player(player) {
    _group = Child(root, "Panel_Messages/Group").transform();
    _emptyNote = &Child(root, "Text_Empty");
    _sendButton = Child(root, "Panel_SendMessage/Button_Send").GetComponent<engine::Button>();
    _inputField = Child(root, "Panel_SendMessage/InputField_Email").GetComponent<engine::InputField>();
    _scroll = Child(root, "Panel_Messages").GetComponent<engine::ScrollRect>();
    if (!_sendButton || !_inputField || !_scroll) throw std::runtime_error("GlobalChatTab: the send button, input field or scroll view is missing");
    // These callbacks capture this, so the subscriptions must end before the tab does; Dispose()
    // clears them.
    _subscriptions.push_back(_sendButton->onClick.Subscribe([this] { SendButtonOnClickHandler(); }));
    _subscriptions.push_back(_inputField->onSubmit.Subscribe([this](const std::string&) { SendButtonOnClickHandler(); }));
    _subscriptions.push_back(_player.SendMessageFailedEvent().Subscribe([this](const std::string&) { SendMessageFailedEventHandler(); }));
    RefreshEmptyNote();
}

GlobalChatTab::~GlobalChatTab() { Dispose(); }

// Runs from the destructor as well, so it has to tolerate a second call. The pending scroll is
// killed because its callback holds a raw pointer to the scroll view.
void GlobalChatTab::Dispose() {
    _scrollCall.Kill();
    _subscriptions.clear();
    _items.clear();
}

void GlobalChatTab::Show() {
    ChatTab::Show();
    ScrollToNewest();
}

// Leading spaces stay: "  hi \n" becomes "  hi".
std::string GlobalChatTab::Trimmed(const std::string& text) {
    const auto end = text.find_last_not_of(" \t\r\n");
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

void GlobalChatTab::SendButtonOnClickHandler() {
    App::SoundClick();
    // Submitting from the input field also lands here, without passing through the disabled
    // button, so the flag is checked too.
    if (_sending) return;
    const std::string text = Trimmed(_inputField->text());
    if (text.empty()) return;
    SendMessage(text, "");
}

void GlobalChatTab::SendMessage(const std::string& message, const std::string& target) {
    // Set before the request goes out, so that even an answer arriving during the call finds the
    // send pending.
    _sending = true;
    // The raw field text is kept, not the trimmed message, because the success handler compares it
    // with the raw field; "hi " would never equal "hi".
    _sentText = _inputField->text();
    _sendButton->SetInteractable(false);
    _player.SendMessage(Common::MessageTargetType::Global, message, target);
}

void GlobalChatTab::SendMessageFailedEventHandler() {
    if (!_sending) return;
    _sending = false;
    _sendButton->SetInteractable(true);
}

void GlobalChatTab::SendMessageSuccessEventHandler(const MessageData& message) {
    if (_sending) {
        _sending = false;
        _sendButton->SetInteractable(true);
        // Whatever was typed since the send stays.
        if (_inputField->text() == _sentText) _inputField->SetText("");
    }
    // A refresh may have delivered the stored message before this answer came.
    if (Has(message.Id)) return;
    MessageData shown = message;
    // The row shows the current user's own avatar and name, whatever the answer carries.
    shown.SenderAvatar = _player.User().Avatar;
    shown.SenderName = _player.User().NameTag;
    Add(shown);
    RefreshEmptyNote();
    ScrollToNewest();
}

void GlobalChatTab::RefreshMessages(const GetMessagesResponseData& data) {
    std::vector<MessageData> messages = data.Global;
    std::stable_sort(messages.begin(), messages.end(), Earlier);
    bool added = false;
    for (const auto& message : messages)
        if (!Has(message.Id)) {
            Add(message);
            added = true;
        }
    RefreshEmptyNote();
    // A refresh without news leaves the reader's scroll position alone.
    if (added) ScrollToNewest();
}

void GlobalChatTab::Clear() {
    _items.clear();
    // An unsent draft is the last user's too.
    _inputField->SetText("");
    // With the flag down, a late answer to an earlier send no longer clears the field.
    _sending = false;
    _sendButton->SetInteractable(true);
    RefreshEmptyNote();
}

bool GlobalChatTab::Has(int id) const {
    return std::any_of(_items.begin(), _items.end(), [id](const auto& item) { return item->Message().Id == id; });
}

void GlobalChatTab::Add(const MessageData& message) {
    // Finds the first row later than the message. With rows (date 10, Id 1), (10, 4) and (12, 5),
    // a message (10, 3) gets index 1. The same index serves as vector slot and sibling position,
    // which holds only while the group contains just these rows in this order.
    auto at = std::upper_bound(_items.begin(), _items.end(), message,
                               [](const MessageData& m, const auto& item) { return Earlier(m, item->Message()); });
    const int index = static_cast<int>(at - _items.begin());
    auto item = std::make_unique<GlobalChatMessageItem>(*_group, message, message.Sender == _player.User().Id);
    item->Self()->transform()->SetSiblingIndex(index);
    _items.insert(_items.begin() + index, std::move(item));
}

void GlobalChatTab::ScrollToNewest() {
    // Replacing the pending call makes a burst of messages end in one scroll. Position 0 is the
    // end of the list, where the newest row stands.
    _scrollCall.Kill();
    auto* scroll = _scroll;
    _scrollCall = engine::World::Current().tweens().DelayedCall(ScrollDelaySeconds, [scroll] { scroll->SetVerticalNormalizedPosition(0); });
    _scrollCall.SetTarget(Root());
}

void GlobalChatTab::RefreshEmptyNote() { _emptyNote->SetActive(_items.empty()); }

}  // namespace Quillmoor::Lanefall
