// One leaderboard row: avatar, name (shown as written, never as markup), power and the position:
// a medal for the first three, the rank badge with the number up to ten, the bare number after.
#pragma once
#include "game/Model/Api/LeaderboardInfoModel.h"
#include "game/UI/ScreenParts.h"

namespace engine {
class Transform;
}

namespace Quillmoor::Lanefall {

class LeaderboardItem {
public:
    static constexpr const char* kTemplate = "Prefabs/UI/Elements/Item_Leaderboard";
    static constexpr int BadgedPositions = 10;
    static constexpr const char* kValueFormat = "Power: <color=#BC8252>{0}</color>";

    // `position` counts from 1; `isMain` highlights the signed-in user's own row.
    LeaderboardItem(engine::Transform& parent, const LeaderboardInfoModel& info, int position, bool isMain);
    ~LeaderboardItem();
    LeaderboardItem(const LeaderboardItem&) = delete;
    LeaderboardItem& operator=(const LeaderboardItem&) = delete;

    engine::GameObject* Self() const { return _parts.Root(); }
    // kValueFormat in the current language with the value in it.
    static std::string ValueText(int value);

private:
    ScreenParts _parts;
};

}  // namespace Quillmoor::Lanefall
