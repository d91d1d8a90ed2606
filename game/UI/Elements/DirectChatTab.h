// The direct-messages tab: its panel shows and hides like the others, but it lists nothing and
// sends nothing yet.
#pragma once
#include "game/UI/Elements/ChatTab.h"

namespace Quillmoor::Lanefall {

class DirectChatTab : public ChatTab {
public:
    explicit DirectChatTab(engine::GameObject& root) : ChatTab(root, Common::MessageTargetType::Direct) {}
};

}  // namespace Quillmoor::Lanefall
