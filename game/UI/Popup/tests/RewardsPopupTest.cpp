/*
 * Checks the popup that lists rewards: how gifts are unpacked into items, how the items appear
 * over time and how they go away. Draw hands a reward list to the popup, Shown reads back each
 * item's title and icon, and LiveItemsInGroup counts the objects under the group independently of
 * the popup's own list. Animation is driven by fixed frame steps, so the time at each check is
 * known exactly enough to compare with the delays. Close has to become interactable before it can
 * be tapped.
 */
#include <gtest/gtest.h>

#include "game/UI/Popup/PopupKinds.h"
#include "game/UI/Popup/RewardsPopup.h"
#include "game/UI/Popup/tests/MatchPopupsFixture.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace Quillmoor::Lanefall::test {
namespace {

using Common::RewardType;

// Builds one reward; the nested list stays empty for a plain one and holds the contents of a gift,
// to whatever depth the calls are nested.
RewardInfoConfig Reward(RewardType type, int amount, std::vector<RewardInfoConfig> rewards = {}) {
    RewardInfoConfig r;
    r.rewardType = type;
    r.amount = amount;
    r.rewards = std::move(rewards);
    return r;
}

class RewardsPopupTest : public MatchPopupsFixture {
protected:
    RewardsPopup& popup() { return *ui().GetPopup<RewardsPopup>(); }
    void Draw(std::vector<RewardInfoConfig> rewards) { ui().DrawPopup<RewardsPopup>(PopupMessage{std::move(rewards)}); }
    // What each item shows: its title and its icon's resource path.
    std::vector<std::string> Shown() {
        // Yields one string per item in display order, such as "x10 Images/Icons/Rewards/coin". An
        // item without a sprite gives "none", so a missing icon shows up as a mismatch instead of
        // a null dereference.
        std::vector<std::string> out;
        for (const auto& item : popup().Items()) {
            auto* self = item->Self()->transform();
            auto* icon = self->Find("Image_Icon")->gameObject()->GetComponent<engine::Image>();
            out.push_back(self->Find("Text_Title")->gameObject()->GetComponent<engine::Text>()->text() + " " +
                          (icon->sprite() ? icon->sprite()->path : std::string("none")));
        }
        return out;
    }
    // Items marked for destruction can still be children of the group, so they are skipped;
    // otherwise a second Draw would count old and new items together.
    int LiveItemsInGroup() {
        int n = 0;
        for (auto& child : At("RewardsPopup/Panel_Rewards/Group").children())
            if (!child->IsDestroying()) ++n;
        return n;
    }
};

TEST_F(RewardsPopupTest, GiftsShowTheirContentsNeverThemselvesNestedOnesToo) {
    struct Case { const char* name; std::vector<RewardInfoConfig> rewards; std::vector<std::string> shown; };
    // Gifts are flattened depth first, in place. In "nested" the outer gift gives 5 coins, its
    // inner gift 2 gems, and the 7 coins after it come last: x5, x2, x7. The gifts' own amount of
    // 9 must not appear anywhere.
    const Case cases[] = {
        {"two coins and a gem", {Reward(RewardType::Gift, 1, {Reward(RewardType::Coin, 10), Reward(RewardType::Coin, 20), Reward(RewardType::Gem, 3)})},
         {"x10 Images/Icons/Rewards/coin", "x20 Images/Icons/Rewards/coin", "x3 Images/Icons/Rewards/gem"}},
        {"nested", {Reward(RewardType::Gift, 9, {Reward(RewardType::Coin, 5), Reward(RewardType::Gift, 9, {Reward(RewardType::Gem, 2)})}), Reward(RewardType::Coin, 7)},
         {"x5 Images/Icons/Rewards/coin", "x2 Images/Icons/Rewards/gem", "x7 Images/Icons/Rewards/coin"}},
        {"plain", {Reward(RewardType::Gem, 1500)}, {"x1500 Images/Icons/Rewards/gem"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Draw(c.rewards);
        EXPECT_EQ(Shown(), c.shown);
        // Drawing again replaces the items rather than adding to them.
        EXPECT_EQ(LiveItemsInGroup(), static_cast<int>(c.shown.size()));
    }
}

// Game time at a fixed step: three items keep Close disabled for 0.45 s, and each item pops in
// 0.15 s after the one before it.
TEST_F(RewardsPopupTest, ThreeItemsPopInOneAfterAnotherAndCloseWorksAfterTheThird) {
    Draw({Reward(RewardType::Coin, 1), Reward(RewardType::Coin, 2), Reward(RewardType::Gem, 3)});
    auto& close = ButtonAt("RewardsPopup/Button_Close");
    auto scale = [&](int i) { return popup().Items()[static_cast<std::size_t>(i)]->Self()->transform()->localScale().x; };
    EXPECT_FALSE(close.interactable());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(scale(i), 0.0f);
    // The checks keep clear of the exact limits, since summed float steps may land slightly off.
    // Close is due at 3 x 0.15 = 0.45 s and is looked at after 8 steps (0.40 s) and 10 steps (0.50
    // s). The last item is done at 0.30 + 0.4 = 0.70 s, well before the final look at 1.00 s.
    const float step = 0.05f;
    Frames(2, step);  // 0.10 s: the first item grows, the second has not begun
    EXPECT_GT(scale(0), 0.0f);
    EXPECT_EQ(scale(1), 0.0f);
    Frames(6, step);  // 0.40 s
    EXPECT_FALSE(close.interactable());
    Frames(2, step);  // 0.50 s
    EXPECT_TRUE(close.interactable());
    Frames(10, step);  // 1.00 s: the last item started at 0.30 s and took 0.4 s
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(scale(i), 1.0f);
}

TEST_F(RewardsPopupTest, ClosingRemovesTheItems) {
    Draw({Reward(RewardType::Gift, 0, {Reward(RewardType::Coin, 1), Reward(RewardType::Gem, 2)})});
    ASSERT_EQ(LiveItemsInGroup(), 2);
    // Close is disabled while the items pop in, so the tap has to wait for it.
    ASSERT_TRUE(FramesUntil([&] { return ButtonAt("RewardsPopup/Button_Close").interactable(); }));
    ASSERT_TRUE(Tap("RewardsPopup/Button_Close"));
    EXPECT_FALSE(ui().IsPopupShown<RewardsPopup>());
    // The popup counts as not shown right after the tap, but its root may stay active for some
    // frames; the items are checked once it is inactive.
    ASSERT_TRUE(FramesUntil([&] { return !At("RewardsPopup").activeSelf(); }));
    EXPECT_TRUE(popup().Items().empty());
    EXPECT_EQ(LiveItemsInGroup(), 0);
}

TEST_F(RewardsPopupTest, WithoutDataItIsAProgrammingError) {
    EXPECT_THROW(ui().DrawPopup<RewardsPopup>(), std::logic_error);
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
