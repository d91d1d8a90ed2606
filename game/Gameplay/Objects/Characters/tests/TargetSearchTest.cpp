#include <functional>
#include <memory>
#include <vector>

#include "game/Gameplay/Objects/Characters/AIGameUnits/AIUnit.h"
#include "game/Gameplay/Objects/Characters/tests/UnitsFixture.h"

namespace Quillmoor::Lanefall::test {
namespace {

class TargetSearchFixture : public UnitsFixture {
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
    std::vector<std::shared_ptr<AIUnit>> Crowd(int count) {
        std::vector<std::shared_ptr<AIUnit>> units;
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

// Whatever happened to the crowd, the unit takes the target the walk through the units in play
// takes: the search among the units standing near finds the same one, or none when the walk does.
TEST_F(TargetSearchFixture, TheSearchAmongNearUnitsTakesTheTargetTheWalkThroughAllOfThemTakes) {
    struct Case {
        const char* name;
        std::function<void(std::vector<std::shared_ptr<AIUnit>>&)> change;
    };
    const Case cases[] = {
        {"as spawned", [](auto&) {}},
        {"the nearest enemies dead",
         [this](auto& crowd) {
             for (auto& unit : crowd)
                 if (!unit->IsOwnedBy(first().get()) && GroundDistance(Position(*unit), {}) < 4) unit->Health().SetValue(0);
             Frames(1, kFrame);
         }},
        {"every other enemy invisible",
         [](auto& crowd) {
             for (std::size_t i = 0; i < crowd.size(); i += 2) crowd[i]->SetIsInvisible(true);
         }},
        {"far units put next to the attacker, the near ones sent away",
         [](auto& crowd) {
             for (auto& unit : crowd) {
                 engine::Vector3 p = Position(*unit);
                 unit->Transform()->SetPosition(GroundDistance(p, {}) > 6 ? engine::Vector3{p.x / 3, 0, p.z / 3} : engine::Vector3{p.x + 30, 0, p.z});
             }
         }},
        {"the earliest enemies out of play, their bodies still standing",
         [this](auto& crowd) {
             int taken = 0;
             for (auto& unit : crowd)
                 if (!unit->IsOwnedBy(first().get()) && taken++ < 10) ai().DisposeUnit(unit.get());
         }},
        {"a few frames of fighting", [this](auto&) { Frames(12, kFrame); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto attacker = Spawn(first(), 10, {0.25f, 0, -0.5f});
        auto crowd = Crowd(60);
        c.change(crowd);
        ASSERT_FALSE(SeesTheTemple(*attacker));
        std::shared_ptr<AIUnit> expected = FirstByWalk(*attacker);
        attacker->Target.reset();
        EXPECT_EQ(attacker->CheckOnEnemiesInRange(), expected != nullptr);
        EXPECT_EQ(attacker->Target.lock(), expected);
        // Every unit of the crowd, wherever it stands, agrees with the walk too.
        for (auto& unit : crowd) {
            if (unit->IsDead() || SeesTheTemple(*unit)) continue;
            std::shared_ptr<AIUnit> walked = FirstByWalk(*unit);
            unit->Target.reset();
            unit->CheckOnEnemiesInRange();
            EXPECT_EQ(unit->Target.lock(), walked) << "unit " << unit->Id();
        }
        ai().ResetAll();
        Frames(1, kFrame);
    }
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
