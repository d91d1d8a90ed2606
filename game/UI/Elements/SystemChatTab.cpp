/*
 * Keeps a sorted list of announcement items next to a panel for the full text. RefreshMessages
 * sorts the incoming data and hands unknown messages to Add, which creates the item at its place
 * and subscribes to its taps. A tap leads to Select, which marks that item and fills the panel.
 * _items and the objects under _group are meant to stay in the same order, so insertions go
 * through Add.
 */
#include "game/UI/Elements/SystemChatTab.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "game/Managers/LocalizationExtension.h"
#include "game/UI/Elements/GlobalChatMessageItem.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

namespace Quillmoor::Lanefall {

namespace {
// Throws on a missing path, so a changed layout fails when the tab is constructed and not at first
// use.
engine::GameObject& Child(engine::GameObject& root, const char* path) {
    engine::Transform* found = root.transform()->Find(path);
    if (!found) throw std::runtime_error(std::string("SystemChatTab: no \"") + path + "\" under " + root.name());
    return *found->gameObject();
}
engine::Text& TextAt(engine::GameObject& root, const char* path) {
    auto* text = Child(root, path).GetComponent<engine::Text>();
    if (!text) throw std::runtime_error(std::string("SystemChatTab: \"") + path + "\" has no Text");
    return *text;
}
// Sorts later dates first; on equal dates the higher Id comes first, which keeps the order the
// same from one refresh to the next.
bool Newer(const MessageData& a, const MessageData& b) { return a.CreateDate != b.CreateDate ? a.CreateDate > b.CreateDate : a.Id > b.Id; }
}  // namespace

SystemChatTab::SystemChatTab(engine::GameObject& root) : ChatTab(root, Common::MessageTargetType::System) {
    _group = Child(root, "Panel_Messages/Group").transform();
    _emptyNote = &Child(root, "Text_Empty");
    _line = &Child(root, "Panel_FullMessage/Image_Line");
    _fullTitle = &TextAt(root, "Panel_FullMessage/Group/Text_Title");
    _fullContent = &TextAt(root, "Panel_FullMessage/Group/Text_Content");
    Clear();
}

SystemChatTab::~SystemChatTab() { Dispose(); }

// Subscriptions go before the items because the events they belong to live inside the items.
// Unlike Clear, this leaves the note and the panel alone.
void SystemChatTab::Dispose() {
    _subscriptions.clear();
    _items.clear();
}

// Only adds: items missing from the data stay, and a known Id keeps its first text. As Add puts
// each message into _items at once, an Id repeated within the same data is also shown once.
void SystemChatTab::RefreshMessages(const GetMessagesResponseData& data) {
    std::vector<MessageData> messages = data.System;
    std::stable_sort(messages.begin(), messages.end(), Newer);
    for (const auto& message : messages)
        if (std::none_of(_items.begin(), _items.end(), [&](const auto& item) { return item->Message().Id == message.Id; })) {
            Add(message);
            _newMessageEvent.Raise(message);
        }
    _emptyNote->SetActive(_items.empty());
}

void SystemChatTab::Add(const MessageData& message) {
    // Where it belongs among those shown, so a later announcement goes to the top.
    auto at = std::upper_bound(_items.begin(), _items.end(), message, [](const MessageData& m, const auto& item) { return Newer(m, item->Message()); });
    const int index = static_cast<int>(at - _items.begin());
    auto item = std::make_unique<SystemChatMessageItem>(*_group, message);
    item->Self()->transform()->SetSiblingIndex(index);
    _subscriptions.push_back(item->MessageSelectedEvent().Subscribe([this](SystemChatMessageItem* selected) { Select(selected); }));
    _items.insert(_items.begin() + index, std::move(item));
}

// Needs a non-null item, as its message is read after the loop.
void SystemChatTab::Select(SystemChatMessageItem* selected) {
    for (const auto& item : _items) item->SetSelected(item.get() == selected);
    ShowFullMessage(&selected->Message());
}

// Null means nothing is chosen: the line is hidden and the hint takes the place of the content.
void SystemChatTab::ShowFullMessage(const MessageData* message) {
    _line->SetActive(message != nullptr);
    if (!message) {
        _fullTitle->SetText("");
        _fullContent->SetText(LocalizationExtension::Localize(kChooseNote));
        return;
    }
    _fullTitle->SetText(message->SenderName + " - [" + GlobalChatMessageItem::FormatDate(message->CreateDate) + "]");
    _fullContent->SetText(message->Message);
}

void SystemChatTab::Clear() {
    _subscriptions.clear();
    _items.clear();
    _emptyNote->SetActive(true);
    ShowFullMessage(nullptr);
}

}  // namespace Quillmoor::Lanefall
