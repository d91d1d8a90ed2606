// The leaderboard's rows: medals for the first three, the rank badge to ten, the bare number after,
// names as plain text.
#include <gtest/gtest.h>

#include "game/Model/Api/LeaderboardInfoModel.h"
#include "game/UI/Popup/LeaderboardPopup.h"
#include "game/tests/BattleFixture.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Quillmoor::Lanefall::test {
namespace {

class LeaderboardPopupTest : public BattleFixture {};

// Feeds the popup by raising the success event itself with twelve made-up rows, then checks each
// row's decorations against its position.
TEST_F(LeaderboardPopupTest, MedalsBadgesAndNumbersFollowThePosition) {
    BootBattle();
    ui().HidePopup<SignInPopup>();
    ui().DrawPopup<LeaderboardPopup>();
    std::vector<LeaderboardInfoModel> rows;
    // The first values fall from 1000 to 989, so the list is already in rank order and row i
    // stands at position i + 1.
    for (int i = 0; i < 12; ++i) rows.push_back({1000 - i, i % 3, "player " + std::to_string(i + 1)});
    // Treated as markup, this would show as a red Eve without the tags.
    rows[0].PlayerName = "<color=red>Eve</color>";
    // The rows are read straight after this, with no frame in between.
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
        // The badge covers 4 to 10 inclusive; 11 is the first position with the bare number.
        EXPECT_EQ(active("Panel_Ranks/ranking4"), position >= 4 && position <= 10);
        EXPECT_EQ(active("Text_Position"), position > 10);
        if (position >= 4 && position <= 10) {
            EXPECT_EQ(row->Find("Panel_Ranks/ranking4/ranking")->gameObject()->GetComponent<engine::Text>()->text(), std::to_string(position));
        }
    }
    // The flag is checked as well as the text, since the stored string alone does not tell whether
    // its tags would be drawn as markup.
    auto* name = group->GetChild(0)->Find("Text_Name")->gameObject()->GetComponent<engine::Text>();
    EXPECT_FALSE(name->richText) << "a name is what the player wrote, never markup";
    EXPECT_EQ(name->text(), "<color=red>Eve</color>");
}

// Raises two answers on one open popup, two rows and then none, to show that the second replaces
// the first.
TEST_F(LeaderboardPopupTest, AnEmptyAnswerLeavesAnEmptyListAndItsNote) {
    BootBattle();
    ui().HidePopup<SignInPopup>();
    ui().DrawPopup<LeaderboardPopup>();
    auto& answered = gameplay().GetController<PlayerController>()->GetLeaderboardSuccessEvent();
    engine::Transform* group = ui().ScreenRoot("LeaderboardPopup")->transform()->Find("Panel_Leaderboard/Group");
    engine::GameObject* note = ui().ScreenRoot("LeaderboardPopup")->transform()->Find("Panel_Leaderboard/Text_Empty")->gameObject();
    answered.Raise({{10, 1, "ann"}, {5, 99, "bob"}});  // an avatar the game does not have is drawn without one
    world.Tick(1.0f / 30);
    ASSERT_EQ(group->childCount(), 2);
    EXPECT_FALSE(note->activeSelf());
    // Row 1 is bob, whose avatar number 99 has no picture; Avatar_0 is expected in its place.
    const auto& avatar = group->GetChild(1)->Find("Panel_Avatar/Image_Avatar/Image")->gameObject()->GetComponent<engine::Image>()->sprite();
    ASSERT_NE(avatar, nullptr) << "an unknown avatar falls back to a picture, not a white square";
    EXPECT_EQ(avatar->name, "Avatar_0");
    answered.Raise({});
    world.Tick(1.0f / 30);  // destroyed rows leave at the end of a frame
    EXPECT_EQ(group->childCount(), 0);
    EXPECT_TRUE(note->activeSelf());
    // The popup's own item list has to be emptied along with the objects under the group.
    EXPECT_TRUE(ui().GetPopup<LeaderboardPopup>()->Items().empty());
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
