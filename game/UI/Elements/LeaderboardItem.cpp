/*
 * Builds one row under the parent and fills it once, in the constructor; no later method changes
 * it. The position picks which one of medal, badge or plain number is switched on. ValueText makes
 * the power text from the localized format, and the destructor destroys the row's object along
 * with the item.
 */
#include "game/UI/Elements/LeaderboardItem.h"

#include <string>

#include "game/App.h"
#include "game/UI/Elements/AvatarSprite.h"
#include "game/Managers/LocalizationExtension.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Quillmoor::Lanefall {

LeaderboardItem::LeaderboardItem(engine::Transform& parent, const LeaderboardInfoModel& info, int position, bool isMain) {
    _parts.Build(kTemplate, &parent);
    _parts.Get<engine::Text>("Text_Name").SetText(info.PlayerName);
    _parts.Get<engine::Text>("Text_Value").SetText(ValueText(info.Value));
    _parts.Get<engine::Image>("Panel_Avatar/Image_Avatar/Image")
        .SetSprite(AvatarSprite::For(info.Avatar));
    // Position 2 turns on ranking2 and turns off ranking1 and ranking3; from 4 on, all three are
    // off.
    for (int medal = 1; medal <= 3; ++medal) _parts.Object("Panel_Ranks/ranking" + std::to_string(medal)).SetActive(position == medal);
    const bool badged = position > 3 && position <= BadgedPositions;
    _parts.Object("Panel_Ranks/ranking4").SetActive(badged);
    _parts.Get<engine::Text>("Panel_Ranks/ranking4/ranking").SetText(std::to_string(position));
    auto& positionText = _parts.Get<engine::Text>("Text_Position");
    positionText.SetText(std::to_string(position));
    positionText.gameObject()->SetActive(position > BadgedPositions);
    _parts.Object("Image_Background").SetActive(isMain);
}

LeaderboardItem::~LeaderboardItem() {
    if (auto* self = _parts.Root()) engine::World::Current().Destroy(self);
}

// The format is localized before the number goes in, so the lookup key stays constant. Only the
// first "{0}" is replaced; a translation without one is returned unchanged.
std::string LeaderboardItem::ValueText(int value) {
    std::string text = LocalizationExtension::Localize(kValueFormat);
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(value));
    return text;
}

}  // namespace Quillmoor::Lanefall
