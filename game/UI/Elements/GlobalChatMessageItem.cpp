/*
 * Creates the row for one chat message under a parent transform: the constructor picks the
 * template and fills in the text, the author line and the avatar, and the destructor destroys the
 * built object, so dropping the instance removes the row from the screen.
 */
#include "game/UI/Elements/GlobalChatMessageItem.h"

#include <string>

#include "game/App.h"
#include "game/UI/Elements/AvatarSprite.h"
#include "game/Tools/InternalTools.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Quillmoor::Lanefall {

GlobalChatMessageItem::GlobalChatMessageItem(engine::Transform& parent, const MessageData& message, bool own) : _messageData(message) {
    // Own messages load Item_GlobalMessageOwn, which must hold the same child paths as the plain
    // template, since the lines below serve both.
    _parts.Build(std::string(kTemplate) + (own ? "Own" : ""), &parent);
    _parts.Get<engine::Text>("Panel_Message/Text_Message").SetText(message.Message);
    _parts.Get<engine::Text>("Text_Author").SetText(message.SenderName + " - [" + FormatDate(message.CreateDate) + "]");
    _parts.Get<engine::Image>("Image_Avatar")
        .SetSprite(AvatarSprite::For(message.SenderAvatar));
}

GlobalChatMessageItem::~GlobalChatMessageItem() {
    if (auto* self = _parts.Root()) engine::World::Current().Destroy(self);
}

std::string GlobalChatMessageItem::FormatDate(std::int64_t unixSeconds) {
    return Helpers::InternalTools::UnixToFormatDateTime(unixSeconds, "MM/dd/yyyy HH:mm:ss");
}

}  // namespace Quillmoor::Lanefall
