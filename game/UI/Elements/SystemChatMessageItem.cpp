/*
 * Shows one message as a list entry, keeping its own copy of the data for later reading through
 * Message(). A tap plays the click sound and raises the event with this item, but leaves the
 * selection to the subscriber, which calls SetSelected.
 */
#include "game/UI/Elements/SystemChatMessageItem.h"

#include "game/App.h"
#include "game/UI/Elements/GlobalChatMessageItem.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"

namespace Quillmoor::Lanefall {

SystemChatMessageItem::SystemChatMessageItem(engine::Transform& parent, const MessageData& message) : _messageData(message) {
    _parts.Build(kTemplate, &parent);
    _parts.Get<engine::Text>("Text_Message").SetText(message.Message);
    _parts.Get<engine::Text>("Text_Title").SetText(message.SenderName);
    _parts.Get<engine::Text>("Text_Date").SetText(GlobalChatMessageItem::FormatDate(message.CreateDate));
    _parts.OnClick("", [this] {
        App::SoundClick();
        _messageSelectedEvent.Raise(this);
    });
    // Brings the selection image in line with _isSelected from the start.
    SetSelected(false);
}

SystemChatMessageItem::~SystemChatMessageItem() {
    if (auto* self = _parts.Root()) engine::World::Current().Destroy(self);
}

void SystemChatMessageItem::SetSelected(bool selected) {
    _isSelected = selected;
    _parts.Object("Image_Selection").SetActive(selected);
}

}  // namespace Quillmoor::Lanefall
