#include "game/UI/Elements/LeaderboardItem.h"

#include <string>

#include "game/App.h"
#include "game/Managers/Interfaces/ILoadObjectsManager.h"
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
        .SetSprite(App::Get<ILoadObjectsManager>().GetObjectByPath<engine::Sprite>("Images/Avatars/Avatar_" + std::to_string(info.Avatar)));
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

std::string LeaderboardItem::ValueText(int value) { return "Power: <color=#BC8252>" + std::to_string(value) + "</color>"; }

}  // namespace Quillmoor::Lanefall
