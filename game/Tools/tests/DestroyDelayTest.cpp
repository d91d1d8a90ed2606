/*
 * Checks a component that destroys its object after a delay in game time. Effects are loaded from
 * JSON templates, instantiated into a world and advanced with Tick, while Ref handles show whether
 * an object still exists. Bad delays must fail at load time with the path of the field.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Json.h"
#include "game/GameTypes.h"
#include "game/Tools/DestroyDelay.h"
#include "engine/Engine.h"
#include "engine/core/TemplateLoader.h"
#include "engine/core/World.h"

namespace Quillmoor::Lanefall::test {
namespace {

class DestroyDelayTest : public ::testing::Test {
protected:
    engine::World world;
    // Types are registered before any template is loaded, since the loader looks components up by
    // the type name in the JSON.
    DestroyDelayTest() {
        world.MakeCurrent();
        engine::RegisterEngineTypes(world);
        RegisterGameTypes(world);
    }
    std::shared_ptr<engine::GameObject> Load(const std::string& text) {
        engine::TemplateLoader loader(world.components(), &world.resources());
        return loader.LoadObject(engine::Json::parse(text), "Prefabs/VFX/Test");
    }
    // An effect with a child, as the effect templates are built.
    engine::GameObject* Spawn(float delay) {
        auto prototype = Load(R"({"name": "Effect", "components": [{"type": "DestroyDelay", "delay": )" + std::to_string(delay) +
                              R"(}], "children": [{"name": "Sprite"}]})");
        // The prototype is released when this function returns; tests work on the instantiated
        // copy, which belongs to the world.
        return world.Instantiate(*prototype);
    }
};

TEST_F(DestroyDelayTest, TheEffectAndItsChildrenGoOnceTheDelayHasPassed) {
    // Refs turn false once their object is destroyed, so they can be tested afterwards where a raw
    // pointer would dangle.
    engine::Ref<engine::GameObject> effect(Spawn(0.5f));
    engine::Ref<engine::GameObject> child(effect->transform()->Find("Sprite")->gameObject());
    // Four ticks make 0.4 s, short of the 0.5 s delay; three more reach 0.7 s. Both checks stay
    // clear of the exact limit, where float rounding could decide.
    for (int i = 0; i < 4; ++i) world.Tick(0.1f);
    EXPECT_TRUE(effect) << "destroyed before its delay";
    for (int i = 0; i < 3; ++i) world.Tick(0.1f);
    EXPECT_FALSE(effect);
    EXPECT_FALSE(child);
}

TEST_F(DestroyDelayTest, EachCopyCountsFromItsOwnFirstFrame) {
    engine::Ref<engine::GameObject> first(Spawn(1.0f));
    for (int i = 0; i < 6; ++i) world.Tick(0.1f);
    // Copied from an effect that has already run 0.6 s. After six more ticks the first is at 1.2 s
    // and gone, while the copy is at 0.6 s; elapsed time must not be copied along.
    engine::Ref<engine::GameObject> second(world.Instantiate(*first.Get()));
    for (int i = 0; i < 6; ++i) world.Tick(0.1f);
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    for (int i = 0; i < 6; ++i) world.Tick(0.1f);
    EXPECT_FALSE(second);
}

TEST_F(DestroyDelayTest, AZeroDelayEndsTheEffectInItsFirstFrameAndPausedTimeHoldsIt) {
    engine::Ref<engine::GameObject> instant(Spawn(0));
    // Set before the first tick, so neither effect sees game time pass. The zero delay must still
    // end its object, while 0.2 s stays pending through ten ticks.
    world.time().SetTimeScale(0);
    engine::Ref<engine::GameObject> held(Spawn(0.2f));
    for (int i = 0; i < 10; ++i) world.Tick(0.1f);
    EXPECT_FALSE(instant);
    EXPECT_TRUE(held) << "the delay is game time, which is paused";
    world.time().SetTimeScale(1);
    for (int i = 0; i < 4; ++i) world.Tick(0.1f);
    EXPECT_FALSE(held);
}

TEST_F(DestroyDelayTest, ABadDelayFailsTheTemplateNamingTheField) {
    // Spliced into the JSON as raw text: the first is a negative number, the second a string where
    // a number belongs.
    for (const char* delay : {"-1", "\"soon\""}) {
        SCOPED_TRACE(delay);
        try {
            Load(std::string(R"({"components": [{"type": "DestroyDelay", "delay": )") + delay + "}]}");
            // Without this line a template that loads without complaint would let the test pass.
            ADD_FAILURE() << "loaded";
        } catch (const engine::DataError& e) {
            EXPECT_EQ(e.Field(), "components[0].delay") << e.what();
        }
    }
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
