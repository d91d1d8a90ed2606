// The leaderboard through its main-page button against the real lanefall-api: twelve players with
// their points set by the operator, listed in the server's order with the position decorations.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "game/UI/Popup/tests/SocialFixture.h"

namespace Quillmoor::Lanefall::test {
namespace {

class LeaderboardPopupServerTest : public SocialFixture {
protected:
    static constexpr const char* kPopup = "LeaderboardPopup";
    static constexpr const char* kGroup = "Panel_Leaderboard/Group";
    struct Player {
        std::string name;
        int points;
    };
};

// Signs twelve players up, sets their points, works out the expected order here and compares the
// board row by row, then changes one player's points and reopens it. Expected from the top: finn,
// bob and ivy with medals, Ольга, kai, cid, hal, eve, joy and ann with badges 4 to 10, gus and
// dora with bare numbers.
TEST_F(LeaderboardPopupServerTest, TwelvePlayersInTheServersOrderWithMedalsBadgesAndNumbers) {
    // Twelve sign-ups from one address are more than the server lets through in an hour.
    server.editServerJson = [](nlohmann::json& json) { json["accountLimits"]["signUpsPerAddress"]["count"] = 0; };
    BootSignedOut();
    // Sign-up order is not points order; two share their points, which the server breaks by age.
    const std::vector<Player> players = {{"ann", 30},  {"bob", 110},  {"cid", 70},  {"dora", 0},  {"Ольга", 90},  {"eve", 50},
                                         {"finn", 120}, {"gus", 10}, {"hal", 70}, {"ivy", 100}, {"joy", 40}, {"kai", 80}};
    // The index becomes part of the address, so p0 is ann and p3 is dora, both used below.
    for (std::size_t i = 0; i < players.size(); ++i) {
        const std::string email = "p" + std::to_string(i) + "@lanefall.test";
        CreateAccount(email, players[i].name);
        // dora starts with no points, so no grant is made for her here, yet she must still be
        // listed.
        if (players[i].points > 0) Admin({"grant", "--user", email, "--rank", std::to_string(players[i].points)});
    }
    std::vector<std::size_t> order(players.size());
    std::iota(order.begin(), order.end(), 0);
    // Stability keeps equal points in sign-up order, which matches the server's order by age: cid,
    // created third, stays ahead of hal, created ninth.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return players[a].points > players[b].points; });

    SignInAs("p0@lanefall.test");
    // Recording starts before the popup opens, so its first answer is counted.
    auto answered = Record(player().GetLeaderboardSuccessEvent());
    Open("Panel_ButtomMenu/Button_Leaderboard", kPopup);
    ASSERT_TRUE(FramesUntil([&] { return answered->count == 1 && !Busy(); }));
    engine::Transform& group = Group(kPopup, kGroup);
    // Fatal on a mismatch, because the loop below dereferences twelve children.
    ASSERT_EQ(group.childCount(), 12);
    EXPECT_FALSE(Part(kPopup, "Panel_Leaderboard/Text_Empty").activeSelf());
    for (int i = 0; i < 12; ++i) {
        const int position = i + 1;
        const Player& expected = players[order[static_cast<std::size_t>(i)]];
        SCOPED_TRACE("position " + std::to_string(position) + ", " + expected.name);
        engine::Transform& row = *group.GetChild(i);
        EXPECT_EQ(TextUnder(row, "Text_Name"), expected.name);
        EXPECT_EQ(TextUnder(row, "Text_Value"), "Power: " + std::to_string(expected.points));
        for (int medal = 1; medal <= 3; ++medal)
            EXPECT_EQ(ActiveUnder(row, ("Panel_Ranks/ranking" + std::to_string(medal)).c_str()), position == medal);
        EXPECT_EQ(ActiveUnder(row, "Panel_Ranks/ranking4"), position >= 4 && position <= 10);
        if (position >= 4 && position <= 10) {
            EXPECT_EQ(TextUnder(row, "Panel_Ranks/ranking4/ranking"), std::to_string(position));
        }
        EXPECT_EQ(ActiveUnder(row, "Text_Position"), position > 10);
        if (position > 10) {
            EXPECT_EQ(TextUnder(row, "Text_Position"), std::to_string(position));
        }
        // ann, the signed-in player, stands tenth, so her own row goes through this check too.
        EXPECT_FALSE(ActiveUnder(row, "Image_Background")) << "no row is highlighted as the user's own";
    }

    // Closed and opened again, the board is built anew, not appended to.
    Tap(kPopup, "Panel_BackgroundPopup/Button_Close");
    ASSERT_TRUE(FramesUntil([&] { return !ui().IsPopupShown<LeaderboardPopup>(); }));
    // Lifts dora from last to first: 500 is above finn's 120.
    Admin({"grant", "--user", "p3@lanefall.test", "--rank", "500"});
    Open("Panel_ButtomMenu/Button_Leaderboard", kPopup);
    ASSERT_TRUE(FramesUntil([&] { return answered->count == 2 && !Busy(); }));
    // The group is the one found before closing; rows appended to it would make 24.
    ASSERT_EQ(group.childCount(), 12);
    EXPECT_EQ(TextUnder(*group.GetChild(0), "Text_Name"), "dora");
    EXPECT_TRUE(ActiveUnder(*group.GetChild(0), "Panel_Ranks/ranking1"));
    EXPECT_EQ(TextUnder(*group.GetChild(1), "Text_Name"), "finn");
}

TEST_F(LeaderboardPopupServerTest, AFailedRequestLeavesTheEmptyNote) {
    BootSignedIn();
    // Stopped only after the sign-in, so that the session exists and it is the leaderboard request
    // that fails.
    server.Stop();
    auto failed = Record(player().GetLeaderboardFailedEvent());
    Open("Panel_ButtomMenu/Button_Leaderboard", kPopup);
    ASSERT_TRUE(FramesUntil([&] { return failed->count == 1 && !Busy(); }));
    EXPECT_EQ(Group(kPopup, kGroup).childCount(), 0);
    // Takes the parents into account too: the note has to be visible, not just switched on.
    EXPECT_TRUE(Part(kPopup, "Panel_Leaderboard/Text_Empty").activeInHierarchy());
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
