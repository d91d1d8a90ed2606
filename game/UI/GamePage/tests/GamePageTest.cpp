// The game page on the booted App with a real match: the texts before and during the battle, the
// floating health bars and special-skill buttons as objects come and go, the player panels, and
// the page's two buttons.
#include "game/UI/GamePage/GamePage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cmath>
#include <functional>
#include <string>

#include "game/Gameplay/Objects/UnitSkills/UnitSkillBase.h"
#include "game/Managers/TutorialManager.h"
#include "game/UI/GamePage/HudAnchor.h"
#include "game/UI/GamePage/MinimapMarkers.h"
#include "game/UI/GamePage/PlayerInfoItem.h"
#include "game/UI/GamePage/SpecialSkillButton.h"
#include "game/UI/GamePage/UISpecialSkill.h"
#include "game/UI/GamePage/UIStatBar.h"
#include "game/UI/GamePage/tests/HudFixture.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Quillmoor::Lanefall::test {
namespace {

TEST(GamePageTexts, TheCountdownShowsTheWholeSecondsLeftRoundedUp) {
    struct Case { float left; const char* text; };
    // Rounding up makes 4.2 read as 5 and 0.2 as 1. Taken plainly it would turn 3.0000002 into 4,
    // so the text needs a little slack just above a whole second; 2.9999998 reaches 3 by itself.
    const Case cases[] = {
        {5.0f, "Match will start in 5 seconds"},        {4.2f, "Match will start in 5 seconds"},
        {3.0f, "Match will start in 3 seconds"},        {0.2f, "Match will start in 1 seconds"},
        // A countdown of many small frames lands beside the whole second; it still reads as that second.
        {3.0000002f, "Match will start in 3 seconds"}, {2.9999998f, "Match will start in 3 seconds"},
    };
    for (const Case& c : cases) EXPECT_EQ(GamePage::CountdownText(c.left), c.text) << c.left;
}

TEST(GamePageTexts, TheMatchTimerShowsMinutesAndSecondsWithoutHours) {
    struct Case { float time; const char* text; };
    // 180.25 stays at three minutes, but 2.9999998 must read as 3, where dropping the fraction
    // would give 2. 3600 seconds is one hour, no minutes and no seconds, and as the hour is not
    // shown it reads 00:00. A negative time is held at zero.
    const Case cases[] = {
        {180.25f, "03:00"}, {181.0f, "03:01"}, {59.0f, "00:59"}, {0.0f, "00:00"},
        {3599.0f, "59:59"}, {3600.0f, "00:00"}, {2.9999998f, "00:03"}, {-1.0f, "00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(GamePage::MatchTimerText(c.time), c.text) << c.time;
}

TEST(GamePageTexts, EnergyIsRoundedToWholeNumbersHalvesToEven) {
    struct Case { float value, max; const char* text; };
    // Ties tell the rule apart from rounding half up: 2.5 and 4.5 go down to 2 and 4, while 3.5
    // goes up to 4. The maximum follows the same rule, so 12.5 becomes 12.
    const Case cases[] = {
        {2.5f, 10, "2/10"}, {3.5f, 10, "4/10"}, {0.1f + 0.2f, 10, "0/10"}, {9.9999f, 10, "10/10"}, {4.5f, 12.5f, "4/12"},
    };
    for (const Case& c : cases) EXPECT_EQ(PlayerInfoItem::EnergyText(c.value, c.max), c.text) << c.value << "/" << c.max;
}

TEST(GamePageTexts, MinimapDotsSitWhereATouchWouldSendTheCamera) {
    // The camera reads a touch's left edge as the far end of z and its top as the far end of x.
    const engine::Rect field{-44, -44, 88, 88};
    struct Case { engine::Vector3 world; engine::Vector2 map; };
    // The expected points fit map x = (44 - z) / 88 and map y = (x + 44) / 88. For z = 44 that
    // gives 0, for x = 44 it gives 1, and the origin lands on 0.5 both ways. An x of 90 would give
    // about 1.52 and is held at the edge, 1.
    const Case cases[] = {{{0, 0, 44}, {0, 0.5f}}, {{44, 0, 0}, {0.5f, 1}}, {{-44, 0, -44}, {1, 0}}, {{0, 0, 0}, {0.5f, 0.5f}}, {{90, 0, 0}, {0.5f, 1}}};
    for (const Case& c : cases) {
        const engine::Vector2 at = MinimapMarkers::MapPoint(c.world, field);
        EXPECT_FLOAT_EQ(at.x, c.map.x) << c.world.x << "," << c.world.z;
        EXPECT_FLOAT_EQ(at.y, c.map.y) << c.world.x << "," << c.world.z;
    }
}

using GamePageTest = HudFixture;

TEST_F(GamePageTest, TheBeginPanelWaitsThenCountsDownThenMakesWayForTheTimer) {
    auto& panel = *world.Find("Canvas")->transform()->Find("GamePage/Panel_MatchBegin");
    auto& info = *panel.Find("Text_TimeToStartMatch")->GetComponent<engine::Text>();
    auto& timer = *world.Find("Canvas")->transform()->Find("GamePage/Panel_MatchTimer/Text_Title")->GetComponent<engine::Text>();
    ASSERT_TRUE(page().Self()->activeSelf());
    ASSERT_TRUE(FramesUntil([&] { return battle().MatchPendingToStart(); }, kFrame));
    Frames(1, kFrame);
    EXPECT_TRUE(panel.gameObject()->activeSelf());
    EXPECT_EQ(info.text(), GamePage::CountdownText(battle().TimeToStartMatch()));
    ASSERT_TRUE(RunToBattle());
    Frames(1, kFrame);
    EXPECT_FALSE(panel.gameObject()->activeSelf());
    EXPECT_EQ(timer.text(), GamePage::MatchTimerText(mode->MatchTime()));
    auto* tutorial = dynamic_cast<TutorialManager*>(&App::Get<ITutorialManager>());
    ASSERT_TRUE(tutorial);
    EXPECT_EQ(std::count(tutorial->Triggers().begin(), tutorial->Triggers().end(), 6), 1);
    // Shown again for the next match, the page waits first.
    page().Hide();
    // No frame runs between Show and the checks, so Show itself has to bring the panel back and
    // reset the text, although the battle is still going on.
    page().Show();
    EXPECT_TRUE(panel.gameObject()->activeSelf());
    EXPECT_EQ(info.text(), "Waiting for opponent");
}

TEST_F(GamePageTest, EveryObjectInViewCarriesABarAndOnlyTheLocalSideSkillViews) {
    ASSERT_TRUE(RunToBattle());
    auto ours = Spawn(local(), 10, kInView);
    auto theirs = Spawn(opponent(), 10, {4, 0, 0});
    Frames(1, kFrame);
    struct Case { const IObject* object; bool local; };
    // Both temples and one unit of each side, which is also why the count below is 4. The local
    // temple gets a skill view too, although it is no character and so has no button to show.
    const Case cases[] = {{mode->GetMainTemple().get(), true}, {mode->GetOpponentTemple().get(), false}, {ours.get(), true}, {theirs.get(), false}};
    for (const Case& c : cases) {
        const UIStatBar* bar = page().StatBarOf(c.object);
        ASSERT_TRUE(bar) << c.local;
        EXPECT_EQ(bar->Fill()->color, c.local ? (engine::Color{0, 1, 0, 1}) : (engine::Color{1, 0, 0, 1}));
        EXPECT_EQ(page().SpecialSkillOf(c.object) != nullptr, c.local);
    }
    EXPECT_EQ(page().StatBarCount(), 4u);
    // Max() / 4 is a whole-number division, so the exact 0.25 below needs a maximum that is a
    // multiple of 4; a maximum of 10 would give 2 and a fill of 0.2.
    ours->Health().SetValue(ours->Health().Max() / 4);
    Frames(1, kFrame);
    EXPECT_FLOAT_EQ(page().StatBarOf(ours.get())->Fill()->fillAmount(), 0.25f);
    const auto id = std::to_string(ours->Id());
    EXPECT_TRUE(world.Find("Canvas")->transform()->Find("GamePage/SpecialSkills/SpecialSkills_" + id));
}

TEST_F(GamePageTest, AUnitLeavingTheViewLosesItsViewsAtOnceAndGetsNewOnesOnItsReturn) {
    ASSERT_TRUE(RunToBattle());
    auto unit = Spawn(local(), 10, kInView);
    Frames(1, kFrame);
    const UIStatBar* first = page().StatBarOf(unit.get());
    ASSERT_TRUE(first && page().SpecialSkillOf(unit.get()));
    // Watches the scene object itself, because `first` must not be followed once the page has
    // dropped the bar. The reference turns false when the object is destroyed.
    engine::Ref<engine::GameObject> firstObject(first->SelfObject());

    unit->Transform()->SetPosition(kOutOfView);
    Frames(1, kFrame);
    EXPECT_FALSE(page().StatBarOf(unit.get()));
    EXPECT_FALSE(page().SpecialSkillOf(unit.get()));
    EXPECT_FALSE(firstObject) << "the bar's object is destroyed";

    unit->Transform()->SetPosition(kInView);
    Frames(1, kFrame);
    ASSERT_TRUE(page().StatBarOf(unit.get()));
    EXPECT_TRUE(page().SpecialSkillOf(unit.get()));
}

// The page reads the camera and the canvas once per frame for all its bars: each frame's bar sits
// where that frame's camera, lens and screen put the unit, however they changed since the last one.
TEST_F(GamePageTest, TheBarsFollowTheCameraAndTheScreenFromFrameToFrame) {
    ASSERT_TRUE(RunToBattle());
    // A temple: it stays where it is while the frame runs.
    auto unit = mode->GetMainTemple();
    engine::Camera& lens = *camera().GameplayCamera();
    auto& screen = world.Subsystem<engine::Screen>();
    const engine::RectTransform& canvas = *engine::RectTransform::Of(world.Find("Canvas"));
    struct Case { const char* change; std::function<void()> apply; };
    // The changes add up: each case leaves its own in place, so the widened lens is seen from the
    // moved and turned camera. The first case changes nothing and sets the point the next one is
    // compared with.
    const Case cases[] = {
        {"nothing", [] {}},
        {"the camera moved", [&] { lens.transform()->SetPosition({3, 50, -2}); }},
        {"the camera turned", [&] { lens.transform()->SetRotation(engine::Quaternion::Euler({88, 2, 0})); }},
        {"the lens widened", [&] { lens.fieldOfView = 80; }},
        {"the screen resized", [&] { screen.width = 900; screen.height = 700; }},
    };
    engine::Vector2 last{-1e9f, -1e9f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        c.apply();
        Frames(1, kFrame);
        const UIStatBar* bar = page().StatBarOf(unit.get());
        ASSERT_TRUE(bar);
        UISpecialSkill* skills = page().SpecialSkillOf(unit.get());
        ASSERT_TRUE(skills);
        // A fresh anchor built after the frame gives the point for the current camera and canvas.
        // The comparison is exact: the page must do the same arithmetic on the same inputs, and a
        // bar placed with the last frame's values would miss.
        const engine::Vector2 expected = HudAnchor(lens, canvas).CanvasPoint(unit->Transform()->position());
        const engine::Vector2 at = engine::RectTransform::Of(bar->SelfObject())->anchoredPosition;
        EXPECT_EQ(at, expected);
        EXPECT_EQ(engine::RectTransform::Of(skills->SelfObject())->anchoredPosition, (engine::Vector2{expected.x, expected.y + UISpecialSkill::kRaise}));
        // The first case has no earlier point to differ from, only the made-up start value of
        // `last`.
        if (std::string(c.change) != "nothing") {
            EXPECT_FALSE(at == last) << "the bar moved with the change";
        }
        last = at;
    }
}

TEST_F(GamePageTest, ADeadObjectLosesItsViewsAtOnceAndAnUnregisteredOneInTheNextSweep) {
    ASSERT_TRUE(RunToBattle());
    auto dying = Spawn(local(), 10, kInView);
    auto leaving = Spawn(local(), 10, {3, 0, 0});
    Frames(1, kFrame);
    ASSERT_TRUE(page().StatBarOf(dying.get()) && page().StatBarOf(leaving.get()));

    dying->Health().SetValue(0);
    Frames(1, kFrame);
    ASSERT_TRUE(dying->IsDead());
    // A body still listed (the registry has no duplicate check) shows nothing either.
    battle().RegisterObject(dying);
    // The dead unit is in the list again and still in view, so only its being dead keeps the views
    // away.
    Frames(1, kFrame);
    EXPECT_FALSE(page().StatBarOf(dying.get()));
    EXPECT_FALSE(page().SpecialSkillOf(dying.get()));

    // This unit is alive and in view, so its missing entry in the registry is the only reason to
    // drop its views. The test's own shared pointer keeps it alive, which keeps the lookup by
    // address valid.
    battle().UnregisterObject(leaving.get());
    EXPECT_TRUE(page().StatBarOf(leaving.get())) << "nothing goes before the sweep";
    Frames(1, kFrame);
    EXPECT_FALSE(page().StatBarOf(leaving.get()));
    EXPECT_FALSE(page().SpecialSkillOf(leaving.get()));
}

TEST_F(GamePageTest, TheModeEndRemovesEveryFloatingView) {
    ASSERT_TRUE(RunToBattle());
    Spawn(local(), 10, kInView);
    Frames(1, kFrame);
    ASSERT_GT(page().StatBarCount(), 0u);
    // The counts are read with no frame in between: ending the game must empty the page's lists
    // within the call. Only the scene's children get a frame before they are counted.
    gameplay().EndGame(opponent()->Id, Common::MatchEndType::Canceled);
    EXPECT_EQ(page().StatBarCount(), 0u);
    EXPECT_EQ(page().SpecialSkillCount(), 0u);
    Frames(1, kFrame);
    EXPECT_EQ(world.Find("Canvas")->transform()->Find("GamePage/StatBars")->childCount(), 0);
}

TEST_F(GamePageTest, ASkillButtonAppearsOncePerTriggeredSkillAndATapFiresItThenClicks) {
    ASSERT_TRUE(RunToBattle());
    auto unit = Spawn(local(), 14, kInView);
    // The unit has two skills but one button is expected, so a view that showed every skill,
    // triggered or not, would fail.
    ASSERT_EQ(unit->SpecialSkills().size(), 2u);
    auto skill = unit->SpecialSkills()[0];
    unit->CheckChancesForSpecialSkills();
    // The view is updated over several frames and finds the skill still waiting each time; without
    // the check for a button already shown, each update would add another.
    Frames(3, kFrame);
    UISpecialSkill* view = page().SpecialSkillOf(unit.get());
    ASSERT_TRUE(view);
    ASSERT_EQ(view->Buttons().size(), 1u) << "one button for the one triggered skill, however many frames pass";
    EXPECT_EQ(view->Buttons()[0]->UnitSkill(), skill);
    EXPECT_EQ(view->Buttons()[0]->Character(), unit);

    Settle();
    // Marks where the tap's sounds begin, so earlier ones are not mistaken for them.
    const std::size_t before = sound().History().size();
    const std::string path = "GamePage/SpecialSkills/SpecialSkills_" + std::to_string(unit->Id()) + "/Item_SpecialSkillButton";
    ASSERT_TRUE(Tap(path));
    EXPECT_TRUE(view->Buttons().empty());
    const auto& waiting = unit->SpecialSkillsCanBeUsed();
    EXPECT_EQ(std::find(waiting.begin(), waiting.end(), skill), waiting.end()) << "the skill was used";
    // -1 stands for a sound not heard. `used` keeps the first gameplay sound parented to the unit
    // and `click` the last interface click, so a skill at 7 and a click at 8 pass.
    std::ptrdiff_t used = -1, click = -1;
    for (std::size_t i = before; i < sound().History().size(); ++i) {
        const auto& played = sound().History()[i];
        if (played.type == Common::SoundType::Gameplay && played.parameters.Parent == unit->Transform() && used < 0) used = static_cast<std::ptrdiff_t>(i);
        if (played.type == Common::SoundType::UIClick) click = static_cast<std::ptrdiff_t>(i);
    }
    // Needed beside the order check: with no skill sound, `used` stays at -1 and any click would
    // count as later.
    EXPECT_GE(used, 0);
    EXPECT_GT(click, used) << "the click sounds after the skill";

    // Triggered again, the same skill gets a new button.
    unit->CheckChancesForSpecialSkills();
    Frames(1, kFrame);
    EXPECT_EQ(view->Buttons().size(), 1u);
}

TEST_F(GamePageTest, ThePanelsShowNameAvatarAndEnergyFromItsFirstChange) {
    auto& panel = *world.Find("Canvas")->transform()->Find("GamePage/Panel_MainPlayerInfo");
    auto& name = *panel.Find("Panel_Stats/Text_Username")->GetComponent<engine::Text>();
    auto& value = *panel.Find("Panel_Stats/Text_Value")->GetComponent<engine::Text>();
    auto& bar = *engine::RectTransform::Of(panel.Find("Panel_Stats/Image_Energy")->gameObject());
    auto& avatar = *panel.Find("Panel_Avatar/Image_Avatar/Image_Icon")->GetComponent<engine::Image>();
    EXPECT_EQ(page().MainPlayerInfo().ShownPlayer(), local());
    EXPECT_EQ(page().OpponentPlayerInfo().ShownPlayer(), opponent());
    EXPECT_EQ(name.text(), local()->Name);
    EXPECT_FALSE(name.richText) << "a user's name is shown as written";
    EXPECT_TRUE(avatar.sprite());
    // Taken before the first energy change, while the bar still has its full template width; the
    // cases below measure against it.
    const float full = bar.sizeRect().x;
    ASSERT_GT(full, 0);

    struct Case { float energy, max; const char* text; float width; };
    // The width follows the exact share while the text is rounded: 2.5 of 10 reads 2/10 but fills
    // 0.25, and 3.5 reads 4/10 but fills 0.35.
    const Case cases[] = {{2.5f, 10, "2/10", 0.25f}, {3.5f, 10, "4/10", 0.35f}, {10, 10, "10/10", 1}};
    for (const Case& c : cases) {
        // The maximum goes first because it bounds the value, as the zero case below shows. No
        // frame runs before the checks, so the panel must follow the change itself.
        local()->Energy.SetMax(c.max);
        local()->Energy.SetValue(c.energy);
        EXPECT_EQ(value.text(), c.text);
        EXPECT_NEAR(bar.sizeRect().x, full * c.width, 1e-3f) << c.energy;
    }
    // No bound: an empty bar, never a division by zero.
    local()->Energy.SetMax(0);
    local()->Energy.SetValue(1);
    EXPECT_EQ(value.text(), "0/0");
    EXPECT_EQ(bar.sizeRect().x, 0.0f);

    page().Hide();
    EXPECT_FALSE(avatar.sprite());
    EXPECT_FALSE(page().MainPlayerInfo().ShownPlayer());
    local()->Energy.SetMax(10);
    local()->Energy.SetValue(7);
    EXPECT_NE(value.text(), "7/10") << "an unset panel no longer follows the player";
}

TEST_F(GamePageTest, TheLineButtonOpensTheLinesOfTheLocalSideAndNothingOnceTheGameEnded) {
    ASSERT_TRUE(RunToBattle());
    Settle();
    ASSERT_TRUE(Tap("GamePage/Image_SelectLine/Button_SelectLine"));
    auto drawn = ui().DrawnPopups("SelectCharacterLinePopup");
    ASSERT_EQ(drawn.size(), 1u);
    const auto* message = std::any_cast<PopupMessage>(&drawn[0].message);
    ASSERT_TRUE(message && message->size() == 1u);
    // The local player may hold either end, so the expected direction is worked out from which
    // temple is theirs: the first means Left, the other Right.
    const Common::Direction expected = mode->GetMainTemple() == mode->FirstTemple() ? Common::Direction::Left : Common::Direction::Right;
    EXPECT_EQ(std::any_cast<Common::Direction>((*message)[0]), expected);
    EXPECT_FALSE(drawn[0].setMainPriority);
    // Closed before the game ends. DrawnPopups still counts it afterwards, so the 1 below means
    // that the second tap opened nothing more.
    ui().HidePopup<SelectCharacterLinePopup>();

    gameplay().EndGame(opponent()->Id, Common::MatchEndType::Canceled);
    ASSERT_FALSE(gameplay().GamePlayStarted());
    Settle();
    // Counted after the game's end has settled, so sounds played by then are not held against the
    // taps.
    const std::size_t sounds = sound().History().size();
    Tap("GamePage/Image_SelectLine/Button_SelectLine");
    Tap("GamePage/Button_Pause");
    EXPECT_EQ(ui().DrawnPopups("SelectCharacterLinePopup").size(), 1u);
    EXPECT_TRUE(ui().DrawnPopups("PausePopup").empty());
    EXPECT_EQ(sound().History().size(), sounds) << "no click either";
}

TEST_F(GamePageTest, WhileThePageFloatsTheBarsTheWorldShowsNoneOfItsOwn) {
    auto worldBar = [](const IIdentifiableObject& object, const char* name) {
        engine::Transform* bar = object.SelfObject()->transform()->Find(name);
        return bar ? bar->gameObject() : nullptr;
    };
    engine::GameObject* templeBar = worldBar(*mode->GetMainTemple(), "TempleHealthBar");
    ASSERT_TRUE(templeBar);
    EXPECT_TRUE(templeBar->activeSelf()) << "the countdown floats no bars: the world shows its own";

    ASSERT_TRUE(RunToBattle());
    auto alive = Spawn(local(), 10, kInView);
    auto dead = Spawn(opponent(), 10, {3, 0, 0});
    dead->Health().SetValue(0);
    Frames(1, kFrame);
    ASSERT_TRUE(dead->IsDead());
    // `shownWithoutHud` is what each world bar returns to when the page is hidden; only the dead
    // unit's stays off.
    struct Case { engine::GameObject* bar; bool shownWithoutHud; };
    const Case cases[] = {{templeBar, true}, {worldBar(*mode->GetOpponentTemple(), "TempleHealthBar"), true},
                          {worldBar(*alive, "HealthBar"), true}, {worldBar(*dead, "HealthBar"), false}};
    for (const Case& c : cases) {
        ASSERT_TRUE(c.bar);
        EXPECT_FALSE(c.bar->activeSelf()) << c.bar->name();
    }
    page().Hide();
    // No frame has run since Hide, so the page must hand the bars back within that call.
    for (const Case& c : cases) EXPECT_EQ(c.bar->activeSelf(), c.shownWithoutHud) << c.bar->name() << ": a body's bar stays hidden";
    page().Show();
    Frames(1, kFrame);
    EXPECT_FALSE(templeBar->activeSelf()) << "shown again during the battle, the page floats the bars again";
    EXPECT_TRUE(page().StatBarOf(mode->GetMainTemple().get()));
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
