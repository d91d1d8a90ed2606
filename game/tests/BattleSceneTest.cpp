// The battle scene of every level: the objects the battle finds by name, lanes that lead on solid
// ground to the enemy temple, and a camera that frames a side from where the battle puts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/physics/Physics.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/PlaneRenderer.h"
#include "game/tests/ContentFixture.h"

namespace Quillmoor::Lanefall::test {
namespace {

using engine::Vector3;

constexpr const char* kTemples[] = {"Temple_FirstPlayer", "Temple_SecondPlayer"};
constexpr const char* kLines[] = {"Point_Center", "Point_Left", "Point_Right"};
// Every unit jitters every waypoint by up to this much on both ground axes.
constexpr float kJitter = 3;

float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

class BattleSceneTest : public ContentFixture {
protected:
    void SetUp() override {
        ASSERT_FALSE(config.levels.empty());
        world.LoadScene(config.levels.front().name);
    }
    engine::Transform* At(const std::string& path) {
        auto slash = path.find('/');
        engine::GameObject* root = world.Find(path.substr(0, slash));
        if (!root) return nullptr;
        return slash == std::string::npos ? root->transform() : root->transform()->Find(path.substr(slash + 1));
    }
    // A line as a unit walks it: its spawn point, then the authored waypoints in child order.
    std::vector<Vector3> Lane(const std::string& temple, const std::string& line) {
        engine::Transform* point = At(temple + "/UnitsSpawnPoints/" + line);
        std::vector<Vector3> lane{point->position()};
        engine::Transform* waypoints = point->GetChild(0);
        for (int i = 0; i < waypoints->childCount(); ++i) lane.push_back(waypoints->GetChild(i)->position());
        return lane;
    }
    bool GroundBelow(Vector3 at) {
        engine::RaycastHit hit;
        return engine::Physics::Raycast(at + Vector3{0, 1, 0}, Vector3{0, -1, 0}, hit, 100, 1 << 9,
                                        engine::QueryTriggerInteraction::Ignore);
    }
};

TEST_F(BattleSceneTest, HoldsEveryObjectTheBattleFindsByName) {
    EXPECT_NE(At("[Units]"), nullptr);
    for (const char* temple : kTemples) {
        SCOPED_TRACE(temple);
        ASSERT_NE(At(temple), nullptr);
        engine::Transform* model = At(std::string(temple) + "/Model");
        ASSERT_NE(model, nullptr);
        auto* animator = model->GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_EQ(animator->currentState(), "Idle");
        for (const char* line : kLines) {
            engine::Transform* point = At(std::string(temple) + "/UnitsSpawnPoints/" + line);
            ASSERT_NE(point, nullptr) << line;
            ASSERT_GE(point->childCount(), 1) << line;
            EXPECT_GE(point->GetChild(0)->childCount(), 2) << line << " needs waypoints under its first child";
        }
        animator->SetTrigger("IsDead");
        Run(1.0f);
        EXPECT_EQ(animator->currentState(), "Destroyed");
    }
    engine::Transform* spawnPoints = At("[Powerups]/SpawnPoints");
    ASSERT_NE(spawnPoints, nullptr);
    EXPECT_GE(spawnPoints->childCount(), 3);
    for (int i = 0; i < spawnPoints->childCount(); ++i) {
        // A point with a child counts as taken.
        EXPECT_EQ(spawnPoints->GetChild(i)->childCount(), 0);
        EXPECT_TRUE(GroundBelow(spawnPoints->GetChild(i)->position()));
    }
    engine::Transform* camera = At("[CameraRoot]/Camera");
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(camera->GetComponent<engine::Camera>(), nullptr);
    EXPECT_EQ(engine::Camera::mainIn(world), camera->GetComponent<engine::Camera>());
    EXPECT_NE(At("[CameraRoot]/Marker_Camera"), nullptr);
    // The battle turns the menu's listener off and relies on the scene's own.
    EXPECT_NE(world.FindObjectOfType<engine::AudioListener>(), nullptr);
}

TEST_F(BattleSceneTest, LanesRunOnGroundAndOnTheirPavingTowardTheEnemy) {
    std::vector<engine::PlaneRenderer*> paving;
    for (auto* plane : world.FindObjectsOfType<engine::PlaneRenderer>())
        if (plane->transform()->IsChildOf(At("Lanes"))) paving.push_back(plane);
    auto paved = [&](Vector3 at) {
        return std::any_of(paving.begin(), paving.end(), [&](engine::PlaneRenderer* p) {
            Vector3 local = p->transform()->InverseTransformPoint(at);
            return std::fabs(local.x) <= p->size.x / 2 && std::fabs(local.z) <= p->size.y / 2;
        });
    };
    const Level& level = config.levels.front();
    for (int side = 0; side < 2; ++side) {
        Vector3 enemy = At(kTemples[1 - side])->position();
        for (const char* line : kLines) {
            SCOPED_TRACE(std::string(kTemples[side]) + " " + line);
            std::vector<Vector3> lane = Lane(kTemples[side], line);
            for (size_t i = 0; i < lane.size(); ++i) {
                for (float dx : {-kJitter, kJitter})
                    for (float dz : {-kJitter, kJitter}) EXPECT_TRUE(GroundBelow(lane[i] + Vector3{dx, 0, dz})) << "waypoint " << i;
                EXPECT_TRUE(paved(lane[i])) << "waypoint " << i << " is off the lane";
                EXPECT_GE(lane[i].x, level.topLeftCorner.x);
                EXPECT_LE(lane[i].x, level.bottomRightCorner.x);
                EXPECT_LE(lane[i].z, level.topLeftCorner.z);
                EXPECT_GE(lane[i].z, level.bottomRightCorner.z);
                if (i > 0 && i + 1 < lane.size()) {
                    EXPECT_LT(Flat(lane[i], enemy), Flat(lane[i - 1], enemy)) << "waypoint " << i << " leads away";
                }
            }
        }
    }
    // The two sides walk the same three lanes, the other way round: one side's left is the other's
    // right. (Each lane's last waypoint lies behind the enemy temple, off the shared path.)
    for (auto [mine, theirs] : {std::pair{"Point_Left", "Point_Right"}, {"Point_Right", "Point_Left"}, {"Point_Center", "Point_Center"}}) {
        std::vector<Vector3> a = Lane(kTemples[0], mine), b = Lane(kTemples[1], theirs);
        for (size_t i = 0; i + 1 < a.size(); ++i)
            EXPECT_TRUE(std::any_of(b.begin(), b.end(), [&](Vector3 p) { return Flat(p, a[i]) < 1.0f; })) << mine << " " << i;
    }
}

// A unit that follows its waypoints counts each as reached from its arrival radius (its attack
// range), then heads for the next; it only turns on the temple once the temple is in sight. Walk
// every kind down every lane with many jitters: each must come in sight of the enemy temple.
TEST_F(BattleSceneTest, EveryKindOfUnitComesInSightOfTheEnemyTempleOnEveryLane) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> jitter(-kJitter, kJitter);
    for (const auto& character : config.characters) {
        bool melee = character.characterType == Common::CharacterType::Mili;
        float sight = melee ? character.viewRange * 3 : character.viewRange;
        for (int side = 0; side < 2; ++side) {
            Vector3 enemy = At(kTemples[1 - side])->position();
            for (const char* line : kLines) {
                std::vector<Vector3> lane = Lane(kTemples[side], line);
                for (int run = 0; run < 50; ++run) {
                    Vector3 at = lane.front();
                    float nearest = Flat(at, enemy);
                    for (size_t i = 1; i < lane.size(); ++i) {
                        Vector3 target = lane[i] + Vector3{jitter(random), 0, jitter(random)};
                        for (int guard = 0; guard < 100000 && Flat(at, target) >= character.interactRange; ++guard) {
                            Vector3 step = Vector3{target.x - at.x, 0, target.z - at.z}.Normalized() * 0.1f;
                            at = at + step;
                            nearest = std::min(nearest, Flat(at, enemy));
                        }
                    }
                    ASSERT_LT(nearest, sight) << character.skin << " on " << kTemples[side] << "'s " << line << " never sees the temple";
                }
            }
        }
    }
}

// Units of every size, spawned together on one point as a spawn of ten is, push one another apart
// and all make their way down the lane: nobody is wedged, nobody climbs on another's head.
TEST_F(BattleSceneTest, UnitsSpawnedTogetherSpreadAndWalkTheirLane) {
    struct Walker {
        engine::CharacterController* mover;
        std::vector<Vector3> targets;
        float speed;
        float arrival;  // a waypoint counts as reached from the unit's attack range
        size_t next = 0;
    };
    std::mt19937 random(11);
    std::uniform_real_distribution<float> jitter(-kJitter, kJitter);
    std::vector<Vector3> lane = Lane(kTemples[0], "Point_Center");
    std::vector<Walker> walkers;
    for (int i = 0; i < 10; ++i) {
        const CharacterInfoConfig& kind = config.characters[static_cast<size_t>(i) % config.characters.size()];
        engine::GameObject* unit = Spawn("Prefabs/Gameplay/Characters/" + kind.skin, lane.front());
        ASSERT_NE(unit, nullptr);
        Walker w{unit->GetComponent<engine::CharacterController>(), {}, kind.moveSpeed, kind.interactRange};
        for (size_t k = 1; k <= 3; ++k) w.targets.push_back(lane[k] + Vector3{jitter(random), 0, jitter(random)});
        walkers.push_back(w);
    }
    const float dt = 1.0f / 30;
    float highest = 0;
    for (int frame = 0; frame < 30 * 30; ++frame) {
        for (Walker& w : walkers) {
            engine::Transform* t = w.mover->transform();
            if (w.next < w.targets.size() && Flat(t->position(), w.targets[w.next]) < w.arrival) ++w.next;
            Vector3 motion;
            if (w.next < w.targets.size()) {
                Vector3 to = w.targets[w.next] - t->position();
                motion = Vector3{to.x, 0, to.z}.Normalized() * (w.speed * dt);
            }
            w.mover->Move(motion);
            engine::RaycastHit hit;
            if (engine::Physics::Raycast(t->position(), Vector3{0, -1, 0}, hit, 100, 1 << 9, engine::QueryTriggerInteraction::Ignore))
                w.mover->Move({0, (hit.point.y - t->position().y) * 25 * dt, 0});
            highest = std::max(highest, t->position().y);
        }
        world.Tick(dt);
    }
    for (size_t i = 0; i < walkers.size(); ++i)
        EXPECT_EQ(walkers[i].next, walkers[i].targets.size())
            << "unit " << i << " got stuck at " << walkers[i].mover->transform()->position().x << ", "
            << walkers[i].mover->transform()->position().z << " short of " << walkers[i].targets[std::min<size_t>(walkers[i].next, 2)].x
            << ", " << walkers[i].targets[std::min<size_t>(walkers[i].next, 2)].z;
    EXPECT_LT(highest, 0.1f) << "a unit was lifted onto another";
}

TEST_F(BattleSceneTest, TheCameraFramesEachTempleFromWhereTheBattlePutsIt) {
    engine::Transform* rig = At("[CameraRoot]");
    auto* camera = At("[CameraRoot]/Camera")->GetComponent<engine::Camera>();
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(kTemples[side]);
        Vector3 temple = At(kTemples[side])->position();
        rig->SetPosition({temple.x - 10, rig->position().y, temple.z});
        Vector3 seen = camera->WorldToViewportPoint(temple);
        EXPECT_GT(seen.z, 0);
        EXPECT_GT(seen.x, 0.3f);
        EXPECT_LT(seen.x, 0.7f);
        EXPECT_GT(seen.y, 0.05f);
        EXPECT_LT(seen.y, 0.6f) << "the temple sits low, its lanes fill the rest";
    }
    // From the first side's place the player's left line is on the left of the screen.
    Vector3 temple = At(kTemples[0])->position();
    rig->SetPosition({temple.x - 10, rig->position().y, temple.z});
    EXPECT_LT(camera->WorldToViewportPoint(Lane(kTemples[0], "Point_Left")[2]).x, 0.45f);
    EXPECT_GT(camera->WorldToViewportPoint(Lane(kTemples[0], "Point_Right")[2]).x, 0.55f);
    EXPECT_GT(camera->WorldToViewportPoint(Lane(kTemples[0], "Point_Center")[2]).y, 0.5f) << "the lanes lead up the screen";
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
