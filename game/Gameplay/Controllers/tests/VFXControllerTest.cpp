/*
 * Checks how visual effects are spawned, from a template name or from an existing object, with or
 * without a parent. The fixture boots the application and fetches the controller, and the tests
 * then compare the placement of the spawned object with the world position asked for.
 */
#include "game/Gameplay/Controllers/VFXController.h"

#include <stdexcept>

#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/tests/AppFixture.h"

namespace Quillmoor::Lanefall::test {
namespace {

class VFXFixture : public AppFixture {
protected:
    VFXController* vfx = nullptr;
    void SetUp() override {
        Boot();
        vfx = App::Get<IGameplayManager>().GetController<VFXController>();
        // A fatal failure in SetUp keeps the test body from running, so the tests use the pointer
        // without checking it.
        ASSERT_TRUE(vfx);
    }
    // Compares each axis with a small tolerance, because passing through a parent's rotation and
    // scale brings rounding.
    static void ExpectNear(engine::Vector3 a, engine::Vector3 b) {
        EXPECT_NEAR(a.x, b.x, 1e-4f);
        EXPECT_NEAR(a.y, b.y, 1e-4f);
        EXPECT_NEAR(a.z, b.z, 1e-4f);
    }
};

// The test effect is authored turned by 90 degrees about the vertical axis.
TEST_F(VFXFixture, AnEffectAppearsWhereAskedWithItsTemplatesRotation) {
    engine::GameObject* effect = vfx->SpawnVfxAtPoint("TestUnitAura", {1, 2, 3});
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->name(), "TestUnitAura");
    EXPECT_EQ(effect->parentObject(), nullptr);
    ExpectNear(effect->transform()->position(), {1, 2, 3});
    EXPECT_NEAR(effect->transform()->eulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(VFXFixture, AParentedEffectKeepsItsWorldPlacementAndThenFollowsTheParent) {
    engine::GameObject* holder = world.CreateObject("Holder");
    holder->transform()->SetPosition({10, 0, -4});
    holder->transform()->SetEulerAngles({0, 45, 0});
    holder->transform()->SetLocalScale({2, 2, 2});
    // The point is a world position even with a parent. The holder's turn and scale expose a
    // mix-up with local values: a template rotation applied locally would give 45 + 90 = 135
    // degrees instead of 90.
    engine::GameObject* effect = vfx->SpawnVfxAtPoint("TestUnitAura", {11, 1, -4}, holder->transform());
    EXPECT_EQ(effect->parentObject(), holder);
    ExpectNear(effect->transform()->position(), {11, 1, -4});
    EXPECT_NEAR(effect->transform()->eulerAngles().y, 90.0f, 1e-3f);

    // Moving the holder by 10 along x carries the effect from 11 to 21, as its world offset of (1,
    // 1, 0) is kept.
    holder->transform()->SetPosition({20, 0, -4});
    ExpectNear(effect->transform()->position(), {21, 1, -4});
}

TEST_F(VFXFixture, AnEffectCanComeFromATemplateObject) {
    engine::GameObject* source = world.CreateObject("Spark");
    source->transform()->SetPosition({5, 5, 5});
    engine::GameObject* effect = vfx->SpawnVfxAtPoint(*source, {0, 1, 0});
    ASSERT_TRUE(effect);
    // The source is copied, not moved: it stays at (5, 5, 5), and its own position adds nothing to
    // the requested point.
    EXPECT_NE(effect, source);
    EXPECT_EQ(effect->name(), "Spark");
    ExpectNear(effect->transform()->position(), {0, 1, 0});
    ExpectNear(source->transform()->position(), {5, 5, 5});
}

TEST_F(VFXFixture, AMissingEffectIsAContentErrorNamingItsPath) {
    try {
        vfx->SpawnVfxAtPoint("NoSuchEffect", {0, 0, 0});
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        // The whole message is compared, so changing its wording or the template folder means
        // changing this test too.
        EXPECT_EQ(std::string(error.what()), "there is no visual effect template at Prefabs/VFX/NoSuchEffect");
    }
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
