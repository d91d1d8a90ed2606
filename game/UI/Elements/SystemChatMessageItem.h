// One announcement in the system tab: title (its sender), the start of the text and the date; a
// tap selects it, which the tab answers by showing the whole message.
#pragma once
#include "game/Model/Api/MessageData.h"
#include "game/UI/ScreenParts.h"
#include "engine/core/Event.h"

namespace engine {
class Transform;
}

namespace Quillmoor::Lanefall {

class SystemChatMessageItem {
public:
    static constexpr const char* kTemplate = "Prefabs/UI/Elements/Item_Message";

    SystemChatMessageItem(engine::Transform& parent, const MessageData& message);
    ~SystemChatMessageItem();
    SystemChatMessageItem(const SystemChatMessageItem&) = delete;
    SystemChatMessageItem& operator=(const SystemChatMessageItem&) = delete;

    const MessageData& Message() const { return _messageData; }
    engine::GameObject* Self() const { return _parts.Root(); }
    bool IsSelected() const { return _isSelected; }
    void SetSelected(bool selected);
    engine::Event<SystemChatMessageItem*>& MessageSelectedEvent() { return _messageSelectedEvent; }

private:
    MessageData _messageData;
    ScreenParts _parts;
    bool _isSelected = false;
    engine::Event<SystemChatMessageItem*> _messageSelectedEvent;
};

}  // namespace Quillmoor::Lanefall
