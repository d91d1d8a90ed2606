/*
 * Switches the tab's panel on and off, doing nothing when Root() is null.
 */
#include "game/UI/Elements/ChatTab.h"

namespace Quillmoor::Lanefall {

void ChatTab::Show() {
    if (auto* root = Root()) root->SetActive(true);
}

void ChatTab::Hide() {
    if (auto* root = Root()) root->SetActive(false);
}

}  // namespace Quillmoor::Lanefall
