/*
 * Takes the temples of a running training match through their setup, spawn points and death. SetUp
 * boots the battle and starts the mode that owns both temples; the tests then change health or
 * call Die and advance time with Frames. Because the visible part of dying comes a second late,
 * its effects are read before and after that second from the sound history, the tutorial triggers
 * and the Animator state. The last test builds temples by hand to see the constructor refuse
 * incomplete scene objects.
 */
#include "game/Gameplay/Objects/Players/Temple.h"

#include <algorithm>
#include <set>

#include "game/Gameplay/Objects/Modes/ModeBase.h"
#include "game/Managers/TutorialManager.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/tests/BattleFixture.h"

namespace Quillmoor::Lanefall::test {
namespace {

class TempleFixture : public BattleFixture {
protected:
    std::shared_ptr<ModeBase> mode;
    void SetUp() override {
        BootBattle();
        mode = StartTraining();
        ASSERT_TRUE(mode && mode->ModeStarted());
    }
    // Explosion requests: gameplay sounds attached to the temple.
    int Explosions(const Temple& temple) {
        // The history holds every request since the boot, so kind, type and parent must all match;
        // the parent tells one temple's explosion from the other's.
        int n = 0;
        for (auto& r : sound().History())
            if (r.kind == SoundManager::Request::Kind::Play && r.type == Common::SoundType::Gameplay && r.parameters.Parent == temple.Transform()) ++n;
        return n;
    }
    // How often the fallen temple's tutorial step was asked for.
    long TempleTutorialTriggers() {
        const auto& triggers = static_cast<TutorialManager&>(App::Get<ITutorialManager>()).Triggers();
        return std::count(triggers.begin(), triggers.end(), 8);
    }
};

TEST_F(TempleFixture, SidesHaveTheirIdsCountersHealthAndMarkers) {
    auto first = mode->FirstTemple();
    auto second = mode->SecondTemple();
    EXPECT_EQ(first->Id(), 0);
    EXPECT_EQ(second->Id(), 1);
    EXPECT_EQ(first->LastUsedIObjectId, 0);
    EXPECT_EQ(second->LastUsedIObjectId, 1000000);
    EXPECT_EQ(first->Owner(), mode->FirstPlayer());
    EXPECT_EQ(second->Owner(), mode->SecondPlayer());
    EXPECT_EQ(first->SelfObject(), world.Find("Temple_FirstPlayer"));
    EXPECT_EQ(first->Health().Value(), 100);
    EXPECT_EQ(first->Health().Max(), 100);
    EXPECT_EQ(first->ObjectType(), Common::ObjectType::Temple);
    EXPECT_FALSE(first->IsDead() || first->Invulnerability() || first->IsInvisible());

    // The marker lies flat under its temple: green for the local side, red for the opponent.
    for (auto& [temple, color] : {std::pair{first, engine::Color{0, 1, 0, 1}}, std::pair{second, engine::Color{1, 0, 0, 1}}}) {
        engine::SpriteRenderer* marker = temple->MapMarker();
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->transform()->parent(), temple->Transform());
        EXPECT_EQ(marker->color, color) << temple->Id();
        EXPECT_FALSE(marker->billboard);
        EXPECT_TRUE(marker->sprite()) << "Sprites/UI/Circle";
    }
    second->SetId(5);
    EXPECT_EQ(second->Id(), 5);
}

TEST_F(TempleFixture, SpawnPointsFollowTheThreeLines) {
    auto temple = mode->FirstTemple();
    struct Case { Common::Direction line; const char* point; };
    for (Case c : {Case{Common::Direction::Forward, "Point_Center"}, Case{Common::Direction::Left, "Point_Left"},
                   Case{Common::Direction::Right, "Point_Right"}})
        EXPECT_EQ(temple->GetUnitSpawnPoint(c.line), temple->Transform()->Find(std::string("UnitsSpawnPoints/") + c.point)) << c.point;
    // A direction without a spawn point must throw instead of falling back to one of the three.
    for (auto other : {Common::Direction::Undefined, Common::Direction::Up, Common::Direction::Backward})
        EXPECT_THROW(temple->GetUnitSpawnPoint(other), std::out_of_range);

    std::set<engine::Transform*> drawn;
    // With uniform draws, the chance that 200 of them miss one of the three points is about 3 *
    // (2/3)^200, far below anything a test run could meet.
    for (int i = 0; i < 200; ++i) drawn.insert(temple->GetRandomUnitSpawnPoint());
    EXPECT_EQ(drawn, (std::set<engine::Transform*>{temple->GetUnitSpawnPoint(Common::Direction::Forward),
                                                   temple->GetUnitSpawnPoint(Common::Direction::Left),
                                                   temple->GetUnitSpawnPoint(Common::Direction::Right)}));
}

TEST_F(TempleFixture, DiesOnceAndExplodesASecondLater) {
    auto temple = mode->SecondTemple();
    auto* animator = temple->Transform()->Find("Model")->gameObject()->GetComponent<engine::Animator>();
    temple->Health().SetValue(0);
    // Setting the health to 0 does not kill by itself; the update notices that it is below 1 and
    // starts the death.
    temple->Update();
    EXPECT_TRUE(temple->IsDead()) << "flagged at once";
    // The temple is already flagged dead, so this call must not schedule a second explosion.
    temple->Die();
    Frames(3, 0.25f);  // 0.75 s
    EXPECT_EQ(Explosions(*temple), 0);
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_EQ(TempleTutorialTriggers(), 0);
    // Brings the time since death to 1.25 s, past the one second delay.
    Frames(2, 0.25f);
    EXPECT_EQ(Explosions(*temple), 1);
    EXPECT_EQ(TempleTutorialTriggers(), 1) << "with the explosion";
    // Two more seconds, longer than the delay, so an explosion scheduled by the repeated Die would
    // have shown up by now.
    Frames(8, 0.25f);
    EXPECT_EQ(Explosions(*temple), 1) << "a second Die plays nothing";
    EXPECT_EQ(TempleTutorialTriggers(), 1) << "nor asks for the tutorial again";
    EXPECT_EQ(animator->currentState(), "Destroyed") << "the IsDead trigger fired once";
    EXPECT_FALSE(animator->IsTriggerSet("IsDead"));
}

TEST_F(TempleFixture, AHealthyTempleDoesNotDie) {
    auto temple = mode->FirstTemple();
    // The lowest whole value that survives, since dying starts below 1.
    temple->Health().SetValue(1);
    temple->CheckOnDie();
    EXPECT_FALSE(temple->IsDead());
}

TEST_F(TempleFixture, AnExplosionDueAfterTheMatchWasResetNeverComes) {
    // A weak pointer observes the temple without keeping it alive, which would defeat the expiry
    // check below.
    std::weak_ptr<Temple> watched = mode->SecondTemple();
    mode->SecondTemple()->Die();
    // Die only schedules the explosion, so requests from this index on belong to the time after
    // it.
    std::size_t before = sound().History().size();
    App::Get<IAppStateManager>().ChangeAppState(Common::AppState::Main);
    // The fixture's own reference would otherwise keep the mode, and through it the temple, alive.
    mode.reset();
    // An ended mode is freed at the start of the next frame, never under its own running code.
    Frames(1, 0.25f);
    EXPECT_TRUE(watched.expired()) << "the reset released every holder of the temple";
    // Runs 2 s, well past the moment the explosion was due. The temple is gone and cannot be
    // matched as a parent, so the loop rejects gameplay sounds of any origin.
    Frames(8, 0.25f);
    for (std::size_t i = before; i < sound().History().size(); ++i) {
        auto& request = sound().History()[i];
        EXPECT_FALSE(request.kind == SoundManager::Request::Kind::Play && request.type == Common::SoundType::Gameplay) << "request " << i;
    }
}

TEST_F(TempleFixture, ASceneObjectWithoutItsPartsIsRefused) {
    auto* bare = world.CreateObject("Bare");
    // With the model and its Animator present, the constructor gets as far as the spawn points,
    // and the error must name the first of them.
    world.CreateObject("Model", bare->transform())->AddComponent<engine::Animator>();
    try {
        Temple temple(0, mode->FirstPlayer(), bare);
        FAIL() << "built without spawn points";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("UnitsSpawnPoints/Point_Center"), std::string::npos) << error.what();
    }
    EXPECT_THROW(Temple(0, mode->FirstPlayer(), world.CreateObject("Empty")), std::runtime_error);
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
