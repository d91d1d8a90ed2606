// One message of the public board: avatar, text and "author - [date]", all shown as written. The
// user's own messages use the "Own" form of the template.
#pragma once
#include "game/Model/Api/MessageData.h"
#include "game/UI/ScreenParts.h"

namespace engine {
class Transform;
}

namespace Quillmoor::Lanefall {

class GlobalChatMessageItem {
public:
    static constexpr const char* kTemplate = "Prefabs/UI/Elements/Item_GlobalMessage";

    GlobalChatMessageItem(engine::Transform& parent, const MessageData& message, bool own);
    ~GlobalChatMessageItem();
    GlobalChatMessageItem(const GlobalChatMessageItem&) = delete;
    GlobalChatMessageItem& operator=(const GlobalChatMessageItem&) = delete;

    const MessageData& Message() const { return _messageData; }
    engine::GameObject* Self() const { return _parts.Root(); }
    // The local time of a message as "MM/dd/yyyy HH:mm:ss".
    static std::string FormatDate(std::int64_t unixSeconds);

private:
    MessageData _messageData;
    ScreenParts _parts;
};

}  // namespace Quillmoor::Lanefall
