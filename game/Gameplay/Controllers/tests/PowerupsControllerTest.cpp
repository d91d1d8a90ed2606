#include "game/Gameplay/Controllers/PowerupsController.h"

#include <map>
#include <set>
#include <typeindex>

#include "game/Gameplay/Objects/Powerups/DamageCharacterPowerUp.h"
#include "game/Gameplay/Objects/Powerups/EnergyChargingBoostPowerUp.h"
#include "game/Gameplay/Objects/Powerups/HealCharacterPowerUp.h"
#include "game/Gameplay/Objects/Powerups/NoCooldownsPowerUp.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UITestDriver.h"
#include "game/tests/ArenaFixture.h"

namespace Quillmoor::Lanefall::test {
namespace {

using Common::PowerUpType;

class PowerupsControllerTest : public ArenaFixture {
protected:
    void SetUp() override { SetUpHeldMatch(); }

    // The index among the spawn points of the point a power-up stands on.
    int PointOf(const PowerUpBase& powerUp) { return powerUp.Transform()->parent()->GetSiblingIndex(); }
    std::vector<int> Ids() {
        std::vector<int> ids;
        for (auto& p : powerups().PowerUpsInPlay()) ids.push_back(p->Id());
        return ids;
    }
    // Replaces the power-up list of the configuration (as a new configuration from the server would).
    void SetPowerups(std::vector<PowerUpConfig> list) {
        auto config = std::make_shared<GameConfig>(*gameplay().GetGameConfig());
        config->powerups = std::move(list);
        players().GetGameConfigSuccessEvent().Raise(config);
    }
};

TEST_F(PowerupsControllerTest, TheFirstPassComesARefreshDelayAfterTheModeStartsAndFillsEveryPoint) {
    std::vector<PowerUpBase*> spawned;
    Listen(powerups().PowerUpSpawnedEvent(), [&](PowerUpBase* p) { spawned.push_back(p); });
    std::size_t triggersBefore = tutorial().Triggers().size();
    // refreshPowerupsDelay is 10 s: 40 frames of a quarter second after the set-up's frame, in
    // which the battle frame time was still 0.
    Frames(39, kStep);
    EXPECT_TRUE(powerups().PowerUpsInPlay().empty());
    Frames(1, kStep);
    ASSERT_EQ(powerups().PowerUpsInPlay().size(), 5u);
    EXPECT_EQ(Ids(), (std::vector<int>{0, 1, 2, 3, 4}));
    std::set<int> points;
    for (auto& p : powerups().PowerUpsInPlay()) points.insert(PointOf(*p));
    EXPECT_EQ(points, (std::set<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(spawned.size(), 5u);
    EXPECT_EQ(spawned.front(), powerups().PowerUpsInPlay().front().get());
    EXPECT_EQ(tutorial().Triggers().size() - triggersBefore, 5u);
    EXPECT_EQ(tutorial().Triggers().back(), 9);

    // Every point is taken, so the next pass, 10 s later, adds nothing.
    Frames(40, kStep);
    EXPECT_EQ(powerups().PowerUpsInPlay().size(), 5u);
}

TEST_F(PowerupsControllerTest, APassFillsOnlyTheFreePointsWithConsecutiveIds) {
    engine::Transform* points = SpawnPoints();
    ASSERT_EQ(points->childCount(), 5);
    world.CreateObject("Taken", points->GetChild(1));
    world.CreateObject("Taken", points->GetChild(3));
    EXPECT_EQ(PowerupsController::GetEmptyChilds(points),
              (std::vector<engine::Transform*>{points->GetChild(0), points->GetChild(2), points->GetChild(4)}));

    powerups().CheckAndGeneratePowerups();
    ASSERT_EQ(Ids(), (std::vector<int>{0, 1, 2}));
    std::vector<int> at;
    for (auto& p : powerups().PowerUpsInPlay()) at.push_back(PointOf(*p));
    EXPECT_EQ(at, (std::vector<int>{0, 2, 4}));

    // A deleted power-up frees its point for the next pass at once; the ids go on.
    powerups().DeletePowerup(powerups().PowerUpsInPlay()[1].get());
    EXPECT_EQ(Ids(), (std::vector<int>{0, 2}));
    powerups().CheckAndGeneratePowerups();
    EXPECT_EQ(Ids(), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(PointOf(*powerups().PowerUpsInPlay().back()), 2);
    EXPECT_TRUE(PowerupsController::GetEmptyChilds(points).empty());
}

TEST_F(PowerupsControllerTest, EachKindIsBuiltFromItsTemplateWithAYellowMarker) {
    std::map<std::type_index, int> kinds;
    for (int pass = 0; pass < 20; ++pass) {
        powerups().CheckAndGeneratePowerups();
        for (auto p : std::vector(powerups().PowerUpsInPlay())) {
            ++kinds[typeid(*p)];
            EXPECT_EQ(p->SelfObject()->transform()->parent()->parent(), SpawnPoints());
            EXPECT_EQ(p->Transform()->localPosition(), (engine::Vector3{0, 0, 0}));
            engine::SpriteRenderer* marker = p->MapMarker();
            ASSERT_NE(marker, nullptr);
            EXPECT_EQ(marker->transform()->parent(), p->Transform());
            EXPECT_EQ(marker->color, (engine::Color{1.0f, 0.9215686f, 0.0156863f, 1.0f}));
            EXPECT_FALSE(p->IsUsed());
            powerups().DeletePowerup(p.get());
        }
    }
    // 100 equally likely draws: every configured kind turns up, each as its own class.
    EXPECT_EQ(kinds.size(), 4u);
    for (auto type : {std::type_index(typeid(HealCharacterPowerUp)), std::type_index(typeid(DamageCharacterPowerUp)),
                      std::type_index(typeid(EnergyChargingBoostPowerUp)), std::type_index(typeid(NoCooldownsPowerUp))})
        EXPECT_GT(kinds[type], 5) << type.name();
}

TEST_F(PowerupsControllerTest, KindsOutsideTheFourAreSkippedWithoutTakingAnId) {
    PowerUpConfig unknown;
    PowerUpConfig heal;
    heal.powerUpType = PowerUpType::HealCharacter;
    heal.targetType = Common::TargetType::AllAllies;
    SetPowerups({unknown, heal});
    for (int pass = 0; pass < 4; ++pass) powerups().CheckAndGeneratePowerups();
    const auto& inPlay = powerups().PowerUpsInPlay();
    ASSERT_FALSE(inPlay.empty());
    for (std::size_t i = 0; i < inPlay.size(); ++i) {
        EXPECT_EQ(inPlay[i]->Id(), static_cast<int>(i));
        EXPECT_NE(dynamic_cast<HealCharacterPowerUp*>(inPlay[i].get()), nullptr);
    }

    // Without configured power-ups there is nothing to draw from, and nothing happens.
    powerups().ResetAll();
    powerups().ModeStartedEventHandler(Common::MatchType::Training);
    SetPowerups({});
    powerups().CheckAndGeneratePowerups();
    Frames(60, kStep);
    EXPECT_TRUE(powerups().PowerUpsInPlay().empty());
}

TEST_F(PowerupsControllerTest, ResetAllDisposesEveryPowerUpAndTheIdsStartAgain) {
    powerups().CheckAndGeneratePowerups();
    std::vector<engine::Ref<engine::GameObject>> objects;
    for (auto& p : powerups().PowerUpsInPlay()) objects.emplace_back(p->SelfObject());
    ASSERT_EQ(objects.size(), 5u);
    powerups().ResetAll();
    EXPECT_TRUE(powerups().PowerUpsInPlay().empty());
    Frames(1, kStep);
    for (auto& object : objects) EXPECT_FALSE(object);

    powerups().ModeStartedEventHandler(Common::MatchType::Training);
    powerups().CheckAndGeneratePowerups();
    EXPECT_EQ(Ids(), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(PowerupsControllerTest, AnAnnouncedPowerUpTakesTheFirstMatchingKindAtItsPointAndLeavesTheCounter) {
    int spawned = 0;
    Listen(powerups().PowerUpSpawnedEvent(), [&](PowerUpBase*) { ++spawned; });
    powerups().CreatePowerUp(7, PowerUpType::NoCooldowns, 3);
    ASSERT_EQ(Ids(), (std::vector<int>{7}));
    auto& announced = *powerups().PowerUpsInPlay().front();
    EXPECT_NE(dynamic_cast<NoCooldownsPowerUp*>(&announced), nullptr);
    EXPECT_EQ(PointOf(announced), 3);
    EXPECT_EQ(announced.Config().time, 3.0f);

    // No matching configuration, or a point the scene does not have: nothing is created.
    SetPowerups({gameplay().GetGameConfig()->powerups[0]});
    powerups().CreatePowerUp(8, PowerUpType::DamageCharacter, 1);
    powerups().CreatePowerUp(9, PowerUpType::HealCharacter, 5);
    EXPECT_EQ(Ids(), (std::vector<int>{7}));
    EXPECT_EQ(spawned, 1);

    // The local counter was not moved by the peer's ids.
    powerups().CheckAndGeneratePowerups();
    EXPECT_EQ(Ids(), (std::vector<int>{7, 0, 1, 2, 3}));
}

TEST_F(PowerupsControllerTest, OnlineOnlyTheNetworkMasterSpawnsAndItAnnouncesThePointsByIndex) {
    // A training mode object under the online mode type: the controller goes by the type, and
    // what it would send has no room to go to.
    modes().SetMode(Common::MatchType::Pvp);
    players().User().IsNetworkMaster = false;
    Frames(80, kStep);
    EXPECT_TRUE(powerups().PowerUpsInPlay().empty());

    engine::Transform* points = SpawnPoints();
    world.CreateObject("Taken", points->GetChild(1));
    world.CreateObject("Taken", points->GetChild(3));
    // The master's clock starts when it is the master: a full delay later.
    players().User().IsNetworkMaster = true;
    Frames(39, kStep);
    EXPECT_TRUE(powerups().PowerUpsInPlay().empty());
    Frames(1, kStep);
    ASSERT_EQ(Ids(), (std::vector<int>{0, 1, 2})) << "the ids start at 0: the peer never took one";
    std::vector<std::string> announced;
    for (auto& line : log)
        if (line.find("CreatePowerUp") != std::string::npos) announced.push_back(line.substr(line.find("at point")));
    EXPECT_EQ(announced, (std::vector<std::string>{"at point 0", "at point 2", "at point 4"}));

    // The local user's touch is a request to the room, once; the use waits for the room's answer.
    powerups().PowerUpsInPlay().front()->Touch(Local());
    powerups().PowerUpsInPlay().front()->Touch(Local());
    int uses = 0;
    for (auto& line : log) uses += line.find("no room to send it to: UsePowerup 0") != std::string::npos;
    EXPECT_EQ(uses, 1);
    EXPECT_FALSE(powerups().PowerUpsInPlay().front()->IsUsed());
    modes().SetMode(Common::MatchType::Training);
}

TEST_F(PowerupsControllerTest, ATouchOnAPowerUpUsesItForTheLocalPlayer) {
    powerups().CreatePowerUp(0, PowerUpType::EnergyChargingBoost, 0);
    ASSERT_EQ(powerups().PowerUpsInPlay().size(), 1u);
    auto powerUp = powerups().PowerUpsInPlay().front();
    std::vector<std::pair<PowerUpBase*, Player*>> used;
    Listen(powerups().PowerUpUsedEvent(), [&](PowerUpBase* p, Player* caller) { used.emplace_back(p, caller); });

    engine::Camera* camera = engine::Camera::mainIn(world);
    ASSERT_NE(camera, nullptr);
    engine::Vector3 screen = camera->WorldToScreenPoint(powerUp->Transform()->position() + engine::Vector3{0, 0.5f, 0});
    float height = static_cast<float>(world.Subsystem<engine::Screen>().height);
    engine::UITestDriver::TapAt(world, engine::Camera::FlipY({screen.x, screen.y}, height));

    EXPECT_TRUE(powerUp->IsUsed());
    EXPECT_EQ(used, (std::vector<std::pair<PowerUpBase*, Player*>>{{powerUp.get(), Local().get()}}));
    EXPECT_GT(Local()->EnergyChargingModificator.Value(), 1.0f);
    EXPECT_EQ(Opponent()->EnergyChargingModificator.Value(), 1.0f);
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
