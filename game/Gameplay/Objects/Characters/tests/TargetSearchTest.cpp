#include <functional>
#include <memory>
#include <vector>

#include "game/Gameplay/Objects/Characters/AIGameUnits/AIUnit.h"
#include "game/Gameplay/Objects/Characters/AIGameUnits/AIUnitRoster.h"
#include "game/Gameplay/Objects/Characters/tests/UnitsFixture.h"

namespace Quillmoor::Lanefall::test {
namespace {

using Crowd = std::vector<std::shared_ptr<AIUnit>>;

class TargetSearchFixture : public UnitsFixture, public testing::WithParamInterface<int> {
public:
    struct Case {
        const char* name;
        std::function<void(TargetSearchFixture&, Crowd&)> change;
        // Whether the search among the near units may answer, or the walk through all of them must.
        bool searchesNear;
    };
    static const std::vector<Case>& Cases() {
        static const std::vector<Case> cases = {
            {"as spawned", [](TargetSearchFixture&, Crowd&) {}, true},
            {"the nearest enemies dead",
             [](TargetSearchFixture& f, Crowd& crowd) {
                 for (auto& unit : crowd)
                     if (!unit->IsOwnedBy(f.first().get()) && GroundDistance(Position(*unit), {}) < 4) unit->Health().SetValue(0);
                 f.Frames(1, kFrame);
             },
             true},
            {"every other unit invisible",
             [](TargetSearchFixture&, Crowd& crowd) {
                 for (std::size_t i = 0; i < crowd.size(); i += 2) crowd[i]->SetIsInvisible(true);
             },
             true},
            {"far units put next to the attacker, the near ones sent away",
             [](TargetSearchFixture&, Crowd& crowd) {
                 for (auto& unit : crowd) {
                     engine::Vector3 p = Position(*unit);
                     unit->Transform()->SetPosition(GroundDistance(p, {}) > 6 ? engine::Vector3{p.x / 3, 0, p.z / 3} : engine::Vector3{p.x + 30, 0, p.z});
                 }
             },
             true},
            {"a few frames of fighting", [](TargetSearchFixture& f, Crowd&) { f.Frames(12, kFrame); }, true},
            {"the earliest enemies out of play, their bodies still standing",
             [](TargetSearchFixture& f, Crowd& crowd) {
                 int taken = 0;
                 for (auto& unit : crowd)
                     if (!unit->IsOwnedBy(f.first().get()) && taken++ < 10) f.ai().DisposeUnit(unit.get());
             },
             false},
            {"every controller switched off and on again, the last made first (listed anew, in reverse)",
             [](TargetSearchFixture&, Crowd& crowd) {
                 for (auto it = crowd.rbegin(); it != crowd.rend(); ++it) {
                     auto* controller = (*it)->SelfObject()->GetComponent<engine::CharacterController>();
                     controller->SetEnabled(false);
                     controller->SetEnabled(true);
                 }
             },
             false},
        };
        return cases;
    }

protected:
    // The rule itself, by walking every unit in play: the first enemy that is alive, visible and
    // closer than the view range.
    std::shared_ptr<AIUnit> FirstByWalk(const AIUnit& self) {
        engine::Vector3 at = Position(self);
        for (const auto& unit : ai().AIUnitsInPlay()) {
            if (unit->Owner() == self.Owner() || unit->IsDead() || unit->IsInvisible()) continue;
            if (GroundDistance(Position(*unit), at) < self.GetCharacterInfoConfig().viewRange) return unit;
        }
        return nullptr;
    }
    // A melee unit sees its enemy's temple from three times its view, and takes it before any unit.
    bool SeesTheTemple(const AIUnit& unit) {
        auto temple = mode->GetTempleByObject(unit);
        return temple && GroundDistance(Position(*temple), Position(unit)) < unit.GetCharacterInfoConfig().viewRange * 3;
    }
    // A crowd of both sides scattered around the origin, the same every run.
    Crowd Scatter(int count) {
        Crowd units;
        unsigned state = 12345;
        auto next = [&state] {
            state = state * 1103515245u + 12345u;
            return static_cast<float>((state >> 8) % 1600) / 100.0f - 8.0f;
        };
        for (int i = 0; i < count; ++i) {
            float x = next(), z = next();
            units.push_back(Spawn(i % 3 ? second() : first(), 10, {x, 0, z}));
        }
        return units;
    }
};

// Whatever happened to the crowd, every unit takes the target the walk through the units in play
// takes: the search among the units standing near finds the same one, or none when the walk does.
TEST_P(TargetSearchFixture, TheSearchAmongNearUnitsTakesTheTargetTheWalkThroughAllOfThemTakes) {
    const Case& c = Cases()[static_cast<std::size_t>(GetParam())];
    SCOPED_TRACE(c.name);
    auto attacker = Spawn(first(), 10, {0.25f, 0, -0.5f});
    Crowd crowd = Scatter(60);
    c.change(*this, crowd);
    ASSERT_FALSE(SeesTheTemple(*attacker));
    EXPECT_EQ(AIUnitRoster::Of(world)->Covers(ai().AIUnitsInPlay().size(), world), c.searchesNear);
    std::shared_ptr<AIUnit> expected = FirstByWalk(*attacker);
    attacker->Target.reset();
    EXPECT_EQ(attacker->CheckOnEnemiesInRange(), expected != nullptr);
    EXPECT_EQ(attacker->Target.lock(), expected);
    for (auto& unit : crowd) {
        if (unit->IsDead() || SeesTheTemple(*unit)) continue;
        std::shared_ptr<AIUnit> walked = FirstByWalk(*unit);
        unit->Target.reset();
        unit->CheckOnEnemiesInRange();
        EXPECT_EQ(unit->Target.lock(), walked) << "unit " << unit->Id();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TargetSearchFixture, testing::Range(0, static_cast<int>(TargetSearchFixture::Cases().size())));

}  // namespace
}  // namespace Quillmoor::Lanefall::test
