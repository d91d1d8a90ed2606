// The leaderboard's rows: medals for the first three, the rank badge to ten, the bare number after,
// names as plain text.
#include <gtest/gtest.h>

#include "game/Model/Api/LeaderboardInfoModel.h"
#include "game/tests/BattleFixture.h"
#include "engine/ui/Text.h"

namespace Quillmoor::Lanefall::test {
namespace {

class LeaderboardPopupTest : public BattleFixture {};

TEST_F(LeaderboardPopupTest, MedalsBadgesAndNumbersFollowThePosition) {
    BootBattle();
    ui().HidePopup<SignInPopup>();
    ui().DrawPopup<LeaderboardPopup>();
    std::vector<LeaderboardInfoModel> rows;
    for (int i = 0; i < 12; ++i) rows.push_back({1000 - i, i % 3, "player " + std::to_string(i + 1)});
    rows[0].PlayerName = "<color=red>Eve</color>";
    gameplay().GetController<PlayerController>()->GetLeaderboardSuccessEvent().Raise(rows);
    engine::Transform* group = ui().ScreenRoot("LeaderboardPopup")->transform()->Find("Panel_Leaderboard/Group");
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->childCount(), 12);
    for (int i = 0; i < 12; ++i) {
        const int position = i + 1;
        SCOPED_TRACE(position);
        engine::Transform* row = group->GetChild(i);
        auto active = [&](const char* path) { return row->Find(path)->gameObject()->activeSelf(); };
        for (int medal = 1; medal <= 3; ++medal) EXPECT_EQ(active(("Panel_Ranks/ranking" + std::to_string(medal)).c_str()), position == medal);
        EXPECT_EQ(active("Panel_Ranks/ranking4"), position >= 4 && position <= 10);
        EXPECT_EQ(active("Text_Position"), position > 10);
        if (position >= 4 && position <= 10) {
            EXPECT_EQ(row->Find("Panel_Ranks/ranking4/ranking")->gameObject()->GetComponent<engine::Text>()->text(), std::to_string(position));
        }
    }
    auto* name = group->GetChild(0)->Find("Text_Name")->gameObject()->GetComponent<engine::Text>();
    EXPECT_FALSE(name->richText) << "a name is what the player wrote, never markup";
    EXPECT_EQ(name->text(), "<color=red>Eve</color>");
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
