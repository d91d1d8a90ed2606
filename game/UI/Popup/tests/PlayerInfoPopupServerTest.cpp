// The player info screen against the real server: purchases at the price and one coin short,
// a loadout saved and one discarded, a save the server refuses, and a purchase amid unsaved edits.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "game/UI/Popup/tests/LoadoutFixture.h"

namespace Quillmoor::Lanefall::test {
namespace {

// Checks the player info screen through three states: the popup's own copy of the user, which
// holds unsaved edits, the signed-in user, and what the server stored. Tapping an owned skill
// edits the copy, while tapping a locked one leads to a purchase question or a refusal. Saving
// sends the copy, and a reload or restart afterwards shows what the server really kept. Tests
// prepare coins and owned skills before opening the screen, and attach event recorders before the
// action that raises the event.
class PlayerInfoPopupServerTest : public LoadoutFixture {
protected:
    static constexpr const char* kLimitNote = "Text_LimitNote";
    // Rewrites the server's game configuration, which it reads again at its next request.
    void SetServerLoadoutLimit(int limit) {
        // Works on the file in this server's data directory.
        const auto file = server.dataDir() / "config" / "game.json";
        nlohmann::json game = nlohmann::json::parse(std::ifstream(file));
        // Stops before anything is written if the starting limit is different, since the tests
        // that select six skills rely on it.
        ASSERT_EQ(game["maxLoadoutSkills"], 6) << "the repository's limit";
        game["maxLoadoutSkills"] = limit;
        // The temporary stream is closed at the end of this statement, so the whole file is on
        // disk before the server's next request.
        std::ofstream(file) << game.dump(4);
    }
    bool NoteShown() { return Part("PlayerInfoPopup", kLimitNote).activeSelf(); }
};

struct PurchaseCase {
    // Becomes the last part of the test's name, so it must be unique and hold only characters
    // GoogleTest accepts there.
    const char* name;
    // Added to the starter 500 coins; the Champion costs 600.
    int grant;
    // The expected outcome, which also picks the branch of the test to run.
    bool bought;
};

class PlayerInfoPurchase : public PlayerInfoPopupServerTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(PlayerInfoPurchase, IsOfferedOnlyWhenTheBalanceCoversThePrice) {
    const PurchaseCase c = GetParam();
    BootSignedIn(kEmail);
    Grant(c.grant, 0);
    // The two cases give 500 + 100 = 600, exactly the price, and 500 + 99 = 599, one short.
    ASSERT_EQ(player().User().Coins, 500 + c.grant);
    Open();
    ASSERT_TRUE(Shown(Item(Champion), "Image_BackgroundLocked"));
    ASSERT_TRUE(Shown(Item(Champion), "Panel_Price"));
    // Popups may have been drawn before this point, so the checks compare with these counts
    // instead of with zero.
    const auto questions = TimesDrawn("QuestionPopup");
    const auto busy = TimesDrawn("ProcessingPopup");
    TapItem(Champion);
    if (!c.bought) {
        EXPECT_EQ(TimesDrawn("QuestionPopup"), questions);
        // A request would have drawn the busy popup at once.
        EXPECT_EQ(TimesDrawn("ProcessingPopup"), busy);
        ASSERT_TRUE(ui().IsPopupShown<InfoPopup>());
        EXPECT_EQ(LastMessage("InfoPopup"),
                  (std::vector<std::string>{"Buy item", "Not enough funds: Champion costs 600 Coin(s), you have 599."}));
        EXPECT_TRUE(Shown(Item(Champion), "Image_BackgroundLocked"));
        return;
    }
    ASSERT_EQ(TimesDrawn("QuestionPopup"), questions + 1);
    EXPECT_EQ(LastMessage("QuestionPopup"), (std::vector<std::string>{"Buy item", "Buy Champion for 600 Coin(s)?"}));
    // Attached before the answer, which is what starts the purchase.
    auto bought = Record(player().BuySkillSuccessEvent());
    Answer(true);
    // While the purchase is under way the busy popup lies over the screen.
    ASSERT_TRUE(Busy());
    const auto drawn = ui().ActiveScreens();
    EXPECT_EQ(drawn.back(), "ProcessingPopup");
    ASSERT_TRUE(FramesUntil([&] { return bought->count == 1; }));
    // 600 coins less the price of 600.
    EXPECT_EQ(player().User().Coins, 0);
    EXPECT_NE(std::find(player().User().AvailableSkills.begin(), player().User().AvailableSkills.end(), Champion),
              player().User().AvailableSkills.end());
    ASSERT_TRUE(ui().IsPopupShown<PlayerInfoPopup>());
    EXPECT_FALSE(Shown(Item(Champion), "Image_BackgroundLocked"));
    EXPECT_FALSE(Shown(Item(Champion), "Image_Mask/Image_Locked"));
    EXPECT_EQ(Figure("Panel_MainInfo/Panel_Coins/Text_Number"), "0");
    // The number after the slash grows with the skills owned: the two starters and now the
    // Champion.
    EXPECT_EQ(Figure("Panel_SkillsCount/Text_MaxAvailableCount"), "/3");
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerInfoPurchase,
                         ::testing::Values(PurchaseCase{"AtExactlyThePrice", 100, true}, PurchaseCase{"OneCoinShort", 99, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerInfoPopupServerTest, DecliningThePurchaseQuestionBuysNothing) {
    BootSignedIn(kEmail);
    Open();
    const auto busy = TimesDrawn("ProcessingPopup");
    TapItem(Spearman);
    // The busy popup's count stands in for the request: if it was not drawn again, no purchase was
    // started.
    Answer(false);
    EXPECT_EQ(TimesDrawn("ProcessingPopup"), busy);
    EXPECT_EQ(player().User().Coins, 500);
    EXPECT_TRUE(Shown(Item(Spearman), "Image_BackgroundLocked"));
}

TEST_F(PlayerInfoPopupServerTest, APurchaseKeepsTheLoadoutEditsNotYetSaved) {
    BootSignedIn(kEmail);
    Open();
    ASSERT_EQ(Selected(), (std::vector<int>{Knight, Archer}));
    // Knight is owned, so the tap deselects it. This is the unsaved edit that the purchase must
    // not undo.
    TapItem(Knight);
    ASSERT_EQ(Selected(), (std::vector<int>{Archer}));
    auto bought = Record(player().BuySkillSuccessEvent());
    TapItem(Spearman);
    Answer(true);
    ASSERT_TRUE(FramesUntil([&] { return bought->count == 1; }));
    ASSERT_TRUE(ui().IsPopupShown<PlayerInfoPopup>());
    // The purchase brings a changed user with one more skill and fewer coins. Taking the loadout
    // from it as well would bring Knight back.
    EXPECT_EQ(Ids(popup().UserCopy()->Skills), (std::vector<int>{Archer}));
    EXPECT_EQ(Selected(), (std::vector<int>{Archer}));
    EXPECT_EQ(Figure("Panel_SkillsCount/Text_ActiveCount"), "1");
    EXPECT_FALSE(Shown(Item(Spearman), "Image_BackgroundLocked"));
    // The starting 500 less 150 for the Spearman.
    EXPECT_EQ(Figure("Panel_MainInfo/Panel_Coins/Text_Number"), "350");
    // The bought skill can join the loadout at once, and the edit is saved as a whole.
    TapItem(Spearman);
    // Saving and reading back proves that both the edit made before the purchase and the skill
    // added after it reached the server.
    Save();
    Reload();
    EXPECT_EQ(Ids(player().User().Skills), (std::vector<int>{Archer, Spearman}));
}

TEST_F(PlayerInfoPopupServerTest, ASavedLoadoutAndAvatarReachTheServerAndTheMainPageOnlyAfterSave) {
    BootSignedIn(kEmail);
    // The figures are sums over the selected skills: power 10 + 9 = 19 and health 160 + 85 = 245.
    // Without Knight only the Archer's 9 and 85 are left.
    Open();
    // Knight (power 10, health 160) and Archer (9, 85); the starting energy of the configuration.
    EXPECT_EQ(Figure("Panel_MainInfo/Panel_Power/Text_Number"), "19");
    EXPECT_EQ(Figure("Panel_MainInfo/Panel_Defense/Text_Number"), "245");
    EXPECT_EQ(Figure("Panel_MainInfo/Panel_Energy/Text_Number"), "10");
    EXPECT_EQ(Figure("Panel_MainInfo/Panel_Profile/Text_Name"), "ann");
    EXPECT_EQ(Figure("Panel_MainInfo/Panel_Profile/Text_Rank"), "RANK: 0");
    EXPECT_EQ(Figure("Panel_SkillsCount/Text_ActiveCount"), "2");
    EXPECT_EQ(Figure("Panel_SkillsCount/Text_MaxAvailableCount"), "/2");
    TapItem(Knight);
    EXPECT_EQ(Figure("Panel_SkillsCount/Text_ActiveCount"), "1");
    EXPECT_EQ(Figure("Panel_MainInfo/Panel_Power/Text_Number"), "9");
    EXPECT_EQ(Figure("Panel_MainInfo/Panel_Defense/Text_Number"), "85");

    Tap("PlayerInfoPopup", "Panel_MainInfo/Panel_Profile/Button_ChangeAvatar");
    ASSERT_TRUE(Ready("SelectAvatarPopup"));
    auto& avatars = ui().GetPopup<SelectAvatarPopup>()->Items();
    ASSERT_EQ(avatars.size(), 13u);
    // Each item's id equals its place in the list, so index 3 below is also avatar 3.
    for (std::size_t i = 0; i < avatars.size(); ++i) EXPECT_EQ(avatars[i]->AvatarId(), static_cast<int>(i));
    EXPECT_TRUE(avatars[0]->Checked());
    TapObject(*avatars[3]->Self());
    // Checking every item shows that the choice is exclusive: the earlier check on avatar 0 has to
    // go.
    for (std::size_t i = 0; i < avatars.size(); ++i) EXPECT_EQ(avatars[i]->Checked(), i == 3) << i;
    Tap("SelectAvatarPopup", "Panel_Content/Button_Close");
    EXPECT_EQ(SpriteName("PlayerInfoPopup", "Panel_MainInfo/Panel_Profile/Image_Avatar/Image"), "Avatar_3");
    // Closing the avatar popup changes only the edited copy. The main page and the signed-in user
    // keep avatar 0 until the save.
    EXPECT_EQ(SpriteName("MainPage", "Panel_UserInfo/Button_Avatar/Image_Avatar/Image"), "Avatar_0");
    EXPECT_EQ(player().User().Avatar, 0);

    Save();
    EXPECT_EQ(Ids(player().User().Skills), (std::vector<int>{Archer}));
    EXPECT_EQ(SpriteName("MainPage", "Panel_UserInfo/Button_Avatar/Image_Avatar/Image"), "Avatar_3");
    // What the server stored, read back by a new start.
    Restart();
    // The kept user comes first, the server's answer after it: wait for the answer's loadout.
    ASSERT_TRUE(FramesUntil([&] { return Ids(player().User().Skills) == std::vector<int>{Archer}; }))
        << "still " << ::testing::PrintToString(Ids(player().User().Skills));
    EXPECT_EQ(player().User().Avatar, 3);
}

// Close, Back and Reset each drop the edits; nothing reaches the server.
TEST_F(PlayerInfoPopupServerTest, ADiscardedLoadoutLeavesTheUserAndTheServerAsTheyWere) {
    BootSignedIn(kEmail);
    struct Way {
        const char* name;
        std::function<void()> discard;
    };
    const std::vector<Way> ways = {
        {"Close", [&] { Tap("PlayerInfoPopup", "Panel_Background/Button_Close"); }},
        {"Back", [&] { PressBack(); }},
    };
    // One recorder covers all the ways of leaving, and it must still read zero at the end.
    auto saves = Record(player().SetUserDataSuccessEvent());
    // Each round starts from the saved state, so edits that survived the first way would also fail
    // the second.
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        Open();
        TapItem(Archer);
        Tap("PlayerInfoPopup", "Panel_MainInfo/Panel_Profile/Button_ChangeAvatar");
        ASSERT_TRUE(Ready("SelectAvatarPopup"));
        TapObject(*ui().GetPopup<SelectAvatarPopup>()->Items()[5]->Self());
        Tap("SelectAvatarPopup", "Panel_Content/Button_Close");
        // Makes sure there really is an edit to lose; without it the checks after the discard
        // would pass for nothing.
        ASSERT_EQ(Ids(popup().UserCopy()->Skills), (std::vector<int>{Knight}));
        // The avatar popup was on top, so the screen below has to be ready before it can take the
        // tap or Back.
        ASSERT_TRUE(Ready("PlayerInfoPopup"));
        way.discard();
        ASSERT_TRUE(FramesUntil([&] { return !Part("PlayerInfoPopup", "").activeSelf(); }));
        EXPECT_EQ(Ids(player().User().Skills), (std::vector<int>{Knight, Archer}));
        EXPECT_EQ(player().User().Avatar, 0);
        // Opening again shows that the copy is made anew from the user and not kept from the last
        // visit.
        Open();
        EXPECT_EQ(Selected(), (std::vector<int>{Knight, Archer}));
        EXPECT_EQ(SpriteName("PlayerInfoPopup", "Panel_MainInfo/Panel_Profile/Image_Avatar/Image"), "Avatar_0");
        Tap("PlayerInfoPopup", "Panel_Background/Button_Close");
        ASSERT_TRUE(FramesUntil([&] { return !Part("PlayerInfoPopup", "").activeSelf(); }));
    }
    Open();
    TapItem(Knight);
    TapItem(Archer);
    EXPECT_EQ(Figure("Panel_SkillsCount/Text_ActiveCount"), "0");
    Tap("PlayerInfoPopup", "Button_Reset");
    // Unlike the other two ways, Reset leaves the screen open and puts the selection back in
    // place.
    EXPECT_TRUE(ui().IsPopupShown<PlayerInfoPopup>());
    EXPECT_EQ(Selected(), (std::vector<int>{Knight, Archer}));
    EXPECT_EQ(Figure("Panel_SkillsCount/Text_ActiveCount"), "2");
    EXPECT_EQ(saves->count, 0);
    Reload();
    EXPECT_EQ(Ids(player().User().Skills), (std::vector<int>{Knight, Archer}));
}

TEST_F(PlayerInfoPopupServerTest, ARefusedSaveIsReportedAndTheServersLoadoutComesBack) {
    BootSignedIn(kEmail);
    Grant(1000, 60);
    // Four bought skills and the two starters make the six that the screen still allows.
    for (int id : {Mage, Brute, Spearman, Healer}) Own(id);
    Open();
    for (int id : {Mage, Brute, Spearman, Healer}) TapItem(id);
    ASSERT_EQ(Figure("Panel_SkillsCount/Text_ActiveCount"), "6");
    // The operator lowers the limit meanwhile: the six this screen allowed are one too many now.
    SetServerLoadoutLimit(5);
    // Both are attached before the save, because the refusal is followed by a reload of the user.
    auto refused = Record(player().SetUserDataFailedEvent());
    auto reloaded = Record(player().GetUserDataSuccessEvent());
    Save();
    ASSERT_EQ(refused->count, 1);
    ASSERT_TRUE(ui().IsPopupShown<InfoPopup>());
    const auto message = LastMessage("InfoPopup");
    ASSERT_EQ(message.size(), 2u);
    EXPECT_EQ(message[0], "Save Error");
    EXPECT_NE(message[1].find("too many skills selected"), std::string::npos) << message[1];
    // Checked before the reload arrives: a refused save must not have put the six skills into the
    // signed-in user.
    EXPECT_EQ(Ids(player().User().Skills), (std::vector<int>{Knight, Archer}));
    ASSERT_TRUE(FramesUntil([&] { return reloaded->count == 1; }));
    // Checked again after the reload, now with the server's own answer.
    EXPECT_EQ(Ids(player().User().Skills), (std::vector<int>{Knight, Archer}));
    ASSERT_TRUE(Ready("InfoPopup"));
    // The error has to be closed before the screen is opened again.
    Tap("InfoPopup", "Popup/Button_Ok");
    Open();
    EXPECT_EQ(Selected(), (std::vector<int>{Knight, Archer}));
    EXPECT_EQ(Figure("Panel_SkillsCount/Text_ActiveCount"), "2");
}

// The configuration the server sends holds the limit it enforces: six skills.
TEST_F(PlayerInfoPopupServerTest, ASeventhSkillIsNotSelectedButExplainedAndSixAreSaved) {
    BootSignedIn(kEmail);
    // The screen takes its limit from this configuration, so the rest of the test means nothing
    // with another number.
    ASSERT_EQ(App::Get<IGameplayManager>().GetGameConfig()->maxLoadoutSkills, 6);
    Grant(1000, 60);
    // Five more and the two starters make seven owned skills, one above the limit.
    for (int id : {Mage, Brute, Spearman, Healer, Archmage}) Own(id);
    Open();
    for (int id : {Mage, Brute, Spearman, Healer}) TapItem(id);
    ASSERT_EQ(Figure("Panel_SkillsCount/Text_ActiveCount"), "6");
    EXPECT_FALSE(NoteShown());

    TapItem(Archmage);
    EXPECT_EQ(Selected(), (std::vector<int>{Knight, Archer, Mage, Brute, Spearman, Healer})) << "the seventh is not taken";
    EXPECT_EQ(Figure("Panel_SkillsCount/Text_ActiveCount"), "6");
    // The edited copy is checked as well as the display, since it is the copy that gets saved.
    EXPECT_EQ(popup().UserCopy()->Skills.size(), 6u);
    ASSERT_TRUE(NoteShown());
    EXPECT_EQ(Figure(kLimitNote), "A loadout holds at most 6 skills. Deselect one first.");
    // The skill is owned, so the refused tap must not be taken for a purchase.
    EXPECT_FALSE(ui().IsPopupShown<QuestionPopup>());

    // Deselecting Brute leaves five, which makes room for the Archmage as the sixth.
    TapItem(Brute);
    EXPECT_FALSE(NoteShown()) << "the loadout changed";
    TapItem(Archmage);
    EXPECT_EQ(Selected(), (std::vector<int>{Knight, Archer, Mage, Spearman, Healer, Archmage}));
    EXPECT_FALSE(NoteShown());

    // Attached before the save, so that a count of zero means the server did not refuse.
    auto refused = Record(player().SetUserDataFailedEvent());
    Save();
    EXPECT_EQ(refused->count, 0);
    Reload();
    EXPECT_EQ(Ids(player().User().Skills), (std::vector<int>{Knight, Archer, Mage, Spearman, Healer, Archmage})) << "the server took the six";
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
