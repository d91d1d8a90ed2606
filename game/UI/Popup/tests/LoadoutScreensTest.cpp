// The skill card and the unit-skill descriptions, and the player info screen over a user whose
// data names skills and avatars the game does not have. Offline, over the repository's
// configuration.
#include <gtest/gtest.h>

#include "game/Gameplay/Controllers/PlayerController.h"
#include "game/Gameplay/Objects/Skills/SkillBase.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/UI/Elements/PlaceholderText.h"
#include "game/UI/Popup/PlayerAvatarItem.h"
#include "game/UI/Popup/PlayerInfoPopup.h"
#include "game/UI/Popup/SelectAvatarPopup.h"
#include "game/UI/Popup/SkillInfoPopup.h"
#include "game/UI/Popup/UnitSkillInfoItem.h"
#include "game/tests/AppFixture.h"
#include "engine/platform/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestDriver.h"

namespace Quillmoor::Lanefall::test {
namespace {

// Boots the app straight from a configuration file and signs in offline, so no server takes part.
// The names, prices and ids expected below come from that file and change with it.
class LoadoutScreensTest : public AppFixture {
protected:
    void SetUp() override {
        LaunchOptions options;
        options.config = std::string(LANEFALL_RESOURCES_DIR) + "/../server/config/game.json";
        Boot(options);
        // Skill() reads the configuration without a null check, so set-up waits here until it is
        // loaded.
        ASSERT_TRUE(FramesUntil([] { return App::Get<IGameplayManager>().GetGameConfig() != nullptr; }));
        player().SignInOffline();
        // Only skills 1 and 2 are owned, which leaves skill 3 for sale and gives its card a price
        // line.
        player().User().AvailableSkills = {1, 2};
        ui().HidePopup<SignInPopup>();
    }
    PlayerController& player() { return *App::Get<IGameplayManager>().GetController<PlayerController>(); }
    const SkillConfig& Skill(int id) {
        for (const auto& s : App::Get<IGameplayManager>().GetGameConfig()->skills)
            if (s.id == id) return s;
        throw std::runtime_error("no skill " + std::to_string(id));
    }
    engine::GameObject* At(const std::string& path) { return engine::UITestDriver::Find(world, "Canvas/" + path); }
    std::string Text(const std::string& path) { return At(path)->GetComponent<engine::Text>()->text(); }
    SkillInfoPopup& card() { return *ui().GetPopup<SkillInfoPopup>(); }
    // Taps the middle of a part built at run time; true when the press landed on it.
    bool TapObject(engine::GameObject& object) {
        // The layout runs first because a part built at run time may not have its final rectangle
        // yet, and the centre is worked out from that rectangle.
        const auto& size = world.Subsystem<engine::Screen>();
        engine::LayoutSystem::Run(world, {static_cast<float>(size.width), static_cast<float>(size.height)});
        const engine::Rect r = engine::RectTransform::Of(&object)->ScreenRect();
        const engine::Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
        // The hits are taken before the tap, since the tap itself may open a popup over the
        // object. The tap is sent even when something else is in front; only the result tells the
        // caller. A hit on a child, such as a label, counts as a hit on the object.
        auto hits = world.Subsystem<engine::EventSystem>().RaycastUI(world, at);
        engine::UITestDriver::TapAt(world, at);
        return !hits.empty() && hits.front()->transform()->IsChildOf(object.transform());
    }
    void ShowCard(int skillId) {
        // The message carries the skill's whole configuration rather than its id. The frames
        // afterwards give the popup time to settle before it is read or tapped.
        ui().DrawPopup<SkillInfoPopup>(PopupMessage{Skill(skillId)});
        Frames(10);
    }
};

TEST_F(LoadoutScreensTest, TheCardShowsTheUnitsFiguresAndThePriceOnlyWhileNotOwned) {
    ShowCard(3);  // the Mage: damage 20, health 95, power 16; 6 energy, 6 s; 300 coins, not owned
    EXPECT_EQ(Text("SkillInfoPopup/Panel_SkillOverview/Text_Title"), "Mage");
    EXPECT_EQ(Text("SkillInfoPopup/Panel_SkillOverview/Text_Description"), "Hurls fire bolts and calls down lightning.");
    EXPECT_EQ(At("SkillInfoPopup/Panel_SkillOverview/Image_Preview")->GetComponent<engine::Image>()->sprite()->name, "Mage");
    // The whole text is compared, so the order of the lines and the colour tags are part of what
    // the card must keep.
    EXPECT_EQ(Text("SkillInfoPopup/Panel_SkillOverview/Text_DetailedInfo"),
              "Damage: <color=orange>20</color>\nHealth: <color=orange>95</color>\nPower: <color=orange>16</color>\n"
              "Energy cost: <color=orange>6</color>\nCooldown: <color=orange>6</color>s\nPrice: <color=orange>300</color> Coin(s)");
    // The basic skill first, then the special ones in the configured order.
    std::vector<int> ids;
    for (const auto& item : card().Items()) ids.push_back(item->UnitSkill().id);
    EXPECT_EQ(ids, (std::vector<int>{2, 7, 9, 12}));
    EXPECT_FALSE(At("SkillInfoPopup/Panel_SkillOverview/ScrollRect_Skills/Text_Empty")->activeSelf());

    // The skill becomes owned while the app runs, and the same card is drawn again: ownership has
    // to be looked up at each draw, not remembered from the first one.
    player().User().AvailableSkills.push_back(3);
    ShowCard(3);
    EXPECT_EQ(Text("SkillInfoPopup/Panel_SkillOverview/Text_DetailedInfo").find("Price"), std::string::npos);
    ShowCard(1);  // the Knight: no basic skill, two special ones
    // The same popup showed the Mage's four unit skills a moment ago. A card that added items
    // without removing the old ones would hold six here.
    EXPECT_EQ(card().Items().size(), 2u);
}

TEST_F(LoadoutScreensTest, ATappedUnitSkillExplainsItselfWithItsFiguresFilledIn) {
    ShowCard(1);  // the Knight: Stone Shield (3 s) and Battle Rage (damage 1.0)
    struct Case {
        std::size_t item;
        std::vector<std::string> message;
    };
    // The first index is the item's place on the card. The figures are filled in differently: a
    // time of 3 appears as it is, while a damage of 1.0 is a fraction and appears as 100%.
    for (const Case& c : {Case{0, {"Stone Shield", "No damage gets through for 3 seconds."}},
                          Case{1, {"Battle Rage", "The next blow deals 100% more damage."}}}) {
        SCOPED_TRACE(c.message[0]);
        ASSERT_TRUE(TapObject(*card().Items()[c.item]->Self()));
        ASSERT_TRUE(ui().IsPopupShown<InfoPopup>());
        EXPECT_EQ(Text("InfoPopup/Popup/Text_Title"), c.message[0]);
        EXPECT_EQ(Text("InfoPopup/Popup/Text_Description"), c.message[1]);
        // The popup must go before the next pass. Left open, it would satisfy the IsPopupShown
        // check even if the second tap did nothing.
        ui().HidePopup<InfoPopup>();
        Frames(10);
    }
}

TEST_F(LoadoutScreensTest, ShowWithoutTheSkillIsRefusedWithTheGamesOwnMessage) {
    try {
        ui().DrawPopup<SkillInfoPopup>();
        // Reached only when the draw did not throw. An exception that is not a logic_error passes
        // the handler below and fails the test as well.
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        // The message is compared letter by letter, so its spelling must stay as it is.
        EXPECT_STREQ(e.what(), "Cant fill data for skill info popup! please use parametrized Show(object) function.");
    }
}

struct PlaceholderCase {
    std::string description;
    UnitSkillConfig unitSkill;
    SpellInfoConfig spell;
    std::string expected;
};

// Health and defense are fractions shown as percentages, so 0.3 becomes 30 and 0.5 becomes 50.
// Damage has two forms: {damage} gives 0.25 and {damage-percent} gives 25. Time and cooldown are
// written as they stand.
TEST(PrepareSkillDescription, FillsEachPlaceholderFromTheUnitSkillAndItsSpell) {
    UnitSkillConfig quick;
    quick.cooldown = 1.6f;
    SpellInfoConfig spell;
    spell.damage = 0.25f;
    spell.health = 0.3f;
    spell.defense = 0.5f;
    spell.time = 4;
    // The cases also fix the edges: a placeholder used twice is filled both times, an unknown one
    // stays in the text, and a backslash followed by the letter n turns into a real line break.
    const std::vector<PlaceholderCase> cases = {
        {"+{damage-percent}%", quick, spell, "+25%"},
        {"{damage} x", quick, spell, "0.25 x"},
        {"{damage-percent}% and {damage}", quick, spell, "25% and 0.25"},
        {"heals {health}%", quick, spell, "heals 30%"},
        {"{defense}% for {time} s", quick, spell, "50% for 4 s"},
        {"every {cooldown} s", quick, spell, "every 1.6 s"},
        {"{time}/{time}", quick, spell, "4/4"},
        {"one\\ntwo", quick, spell, "one\ntwo"},
        {"no {placeholder}", quick, spell, "no {placeholder}"},
    };
    for (const auto& c : cases) EXPECT_EQ(SkillInfoPopup::PrepareSkillDescription(c.description, c.unitSkill, &c.spell), c.expected) << c.description;
    // Without its spell only the unit skill's own figure is filled.
    EXPECT_EQ(SkillInfoPopup::PrepareSkillDescription("{cooldown} {time}", quick, nullptr), "1.6 {time}");
}

TEST(PlaceholderText, FillsEachNumberedPlaceholderOnceAndKeepsTheRest) {
    struct Case {
        std::string format;
        std::vector<std::string> arguments;
        std::string expected;
    };
    // Filling has to be a single pass over the format. With the arguments "{1}" and "x", replacing
    // {0} first and then {1} across the result would give "x and x" instead of "{1} and x". A
    // number without an argument, such as {3} here, stays in the text.
    for (const Case& c : std::vector<Case>{
             {"Buy {0} for {1} {2}(s)?", {"Mage", "300", "Coin"}, "Buy Mage for 300 Coin(s)?"},
             {"{1} before {0}", {"a", "b"}, "b before a"},
             // An argument is never read as a format.
             {"{0} and {1}", {"{1}", "x"}, "{1} and x"},
             {"{0} {3} {x} {}", {"a"}, "a {3} {x} {}"},
             {"RANK: {0}", {"12"}, "RANK: 12"},
         })
        EXPECT_EQ(PlaceholderText::Format(c.format, c.arguments), c.expected) << c.format;
}

// Ids and avatars the game does not have, as a server could send them: shown safely, one log line
// each, never a crash.
TEST_F(LoadoutScreensTest, UnknownSkillsAndAnAvatarOutOfRangeAreLeftOutOfThePlayerInfo) {
    auto& user = player().User();
    // A null entry is how a loadout skill missing from the configuration appears here. It is not
    // counted as active, hence the size less one below.
    user.Skills.push_back(nullptr);
    // Skills 1 and 2 exist, 99 and -4 do not, so the maximum reads "/2" and the log speaks of two
    // ids.
    user.AvailableSkills = {1, 2, 99, -4};
    user.Avatar = 57;
    ui().DrawPopup<PlayerInfoPopup>();
    Frames(10);
    auto& popup = *ui().GetPopup<PlayerInfoPopup>();
    // There is one item for each configured skill, owned or not, so the unknown ids neither add
    // nor remove any.
    EXPECT_EQ(popup.Items().size(), App::Get<IGameplayManager>().GetGameConfig()->skills.size());
    EXPECT_EQ(Text("PlayerInfoPopup/Panel_SkillsCount/Text_ActiveCount"), std::to_string(user.Skills.size() - 1));
    EXPECT_EQ(Text("PlayerInfoPopup/Panel_SkillsCount/Text_MaxAvailableCount"), "/2");
    auto* avatar = At("PlayerInfoPopup/Panel_MainInfo/Panel_Profile/Image_Avatar/Image")->GetComponent<engine::Image>();
    ASSERT_TRUE(avatar->sprite());
    // Avatar 57 has no picture, so the first one, Avatar_0, takes its place.
    EXPECT_EQ(avatar->sprite()->name, "Avatar_0");
    EXPECT_TRUE(Logged("there is no picture for avatar 57; the first one shows"));
    EXPECT_TRUE(Logged("the loadout holds 1 skill(s) the configuration does not know; left out"));
    EXPECT_TRUE(Logged("2 owned skill id(s) are not in the configuration; not shown"));

    ui().DrawPopup<SelectAvatarPopup>(popup.UserCopy());
    Frames(10);
    // The first picture is only a substitute on the profile and not the user's choice, so the
    // selection must not mark it, or any other, as chosen.
    for (const auto& item : ui().GetPopup<SelectAvatarPopup>()->Items()) EXPECT_FALSE(item->Checked()) << item->AvatarId();
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
