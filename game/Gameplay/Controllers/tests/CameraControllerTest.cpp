/*
 * Drives the camera controller with scripted touches, wheel turns and taps, and checks the rig's
 * position, the drag velocity and the lens's field of view. The fixture builds a root object with
 * a camera below it, starts a match and confirms that the controller took that root as its rig. A
 * scripted gesture has no effect until Frame runs, which hands the script to the input subsystem
 * and then ticks the world. The tests therefore alternate between one input step and one frame.
 */
#include "game/Gameplay/Controllers/CameraController.h"

#include <cmath>

#include "engine/backends/headless/ScriptedInput.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "game/Managers/Interfaces/IInputManager.h"
#include "game/tests/BattleFixture.h"

namespace Quillmoor::Lanefall::test {
namespace {

using engine::Vector2;
using engine::Vector3;

// A match on the test battlefield with a camera rig; the map runs from -40 to 40 on both axes.
class CameraFixture : public BattleFixture {
protected:
    engine::ScriptedInput script;
    CameraController* camera = nullptr;
    engine::Transform* rig = nullptr;

    void SetUp() override {
        BootBattle("camera_game_config.json");
        engine::GameObject* root = world.CreateObject("[CameraRoot]");
        engine::GameObject* lens = world.CreateObject("Camera");
        lens->transform()->SetParent(root->transform());
        lens->AddComponent<engine::Camera>()->fieldOfView = 45;
        rig = root->transform();
        rig->SetPosition({0, 20, 0});
        camera = gameplay().GetController<CameraController>();
        ASSERT_TRUE(StartTraining());
        ASSERT_TRUE(RunToBattle());
        ASSERT_EQ(camera->CameraRoot(), rig);
        // Placed again after the match has started, so each test begins at the same point whatever
        // the start did to the rig.
        rig->SetPosition({0, 20, 0});
    }
    // The poll has to come before the tick, or the controller would see the input one frame late.
    // Passing 0 gives a frame in which no time goes by.
    void Frame(float dt = 1.0f / 30) {
        script.Poll(world.Subsystem<engine::Input>());
        world.Tick(dt);
    }
    float Fov() const { return camera->GameplayCamera()->fieldOfView; }
};

TEST_F(CameraFixture, PositionsAreClampedToTheMap) {
    struct Case { Vector3 asked, expected; };
    const Case cases[] = {
        {{10, 20, -10}, {10, 20, -10}},
        {{50, 20, 0}, {40, 20, 0}},
        {{-50, 20, 0}, {-40, 20, 0}},
        {{0, 20, 41}, {0, 20, 40}},
        {{-99, 7, -99}, {-40, 7, -40}},
    };
    // The two ground axes are limited separately and the height passes through: {-99, 7, -99} ends
    // at {-40, 7, -40}.
    for (const auto& c : cases) {
        camera->SetCameraPositionBordered(c.asked);
        EXPECT_EQ(rig->position().x, c.expected.x);
        EXPECT_EQ(rig->position().y, c.expected.y);
        EXPECT_EQ(rig->position().z, c.expected.z);
    }
}

TEST_F(CameraFixture, ADragMovesTheRigAsAFingerWouldAndCoastsToAStop) {
    script.Down({300, 300});
    Frame();
    for (int i = 1; i <= 5; ++i) {
        script.Move({300.0f + 20 * i, 300.0f - 10 * i});
        Frame();
    }
    EXPECT_GT(camera->Velocity().x, 0) << "a drag to the right";
    EXPECT_GT(camera->Velocity().y, 0) << "a drag up the screen";
    script.Up({400, 250});
    Frame();
    const Vector3 lifted = rig->position();
    // The screen axes cross over on the ground: a finger going right raises the rig's z, and one
    // going up lowers its x.
    EXPECT_GT(lifted.z, 0);
    EXPECT_LT(lifted.x, 0);
    ASSERT_TRUE(FramesUntil([&] { return camera->Velocity().x == 0 && camera->Velocity().y == 0; }));
    EXPECT_GT(rig->position().z, lifted.z) << "coasts on after the finger lifts";
}

TEST_F(CameraFixture, AZeroFrameTimeNeverDividesTheDrag) {
    script.Down({300, 300});
    Frame(0);
    script.Move({340, 300});
    // The finger has moved 40 pixels in no time, so a plain distance over time would be infinite
    // here.
    Frame(0);
    EXPECT_TRUE(std::isfinite(camera->Velocity().x));
    EXPECT_TRUE(std::isfinite(rig->position().z));
    script.Move({360, 300});
    Frame();
    EXPECT_GT(camera->Velocity().x, 0) << "the moves of the still frame count in the next";
}

TEST_F(CameraFixture, APinchZoomsAndStopsAtTheLimits) {
    world.Subsystem<engine::Input>().SetTouchMode(true);
    script.Down({200, 300}, 1);
    script.Down({400, 300}, 2);
    Frame();
    // The gap grows from 200 to 220 pixels, and the 20 extra at 0.1 each take the view from 45 to
    // 43.
    script.Move({190, 300}, 1);
    script.Move({410, 300}, 2);
    Frame();
    EXPECT_FLOAT_EQ(Fov(), 45 - 20 * 0.1f) << "fingers apart zoom in";
    // A gap of 600 would lower the view by another 38, to 5, so it stops at 30. Closing to 2
    // pixels would then add 59.8, and it stops at 60.
    script.Move({0, 300}, 1);
    script.Move({600, 300}, 2);
    Frame();
    EXPECT_EQ(Fov(), 30);
    script.Move({299, 300}, 1);
    script.Move({301, 300}, 2);
    Frame();
    EXPECT_EQ(Fov(), 60);
    EXPECT_EQ(camera->Velocity().x, 0) << "a pinch never drags";
}

TEST_F(CameraFixture, TheWheelZoomsInWhenTurnedAway) {
    script.Scroll(1);
    Frame();
    EXPECT_FLOAT_EQ(Fov(), 45 - 40 * 0.1f);
    // Two steps back from 41 add 8 and give 49, which is 4 above the start.
    script.Scroll(-2);
    Frame();
    EXPECT_FLOAT_EQ(Fov(), 45 + 40 * 0.1f);
}

TEST_F(CameraFixture, AMinimapTapMovesTheCameraThere) {
    camera->SetMinimapBorders({100, 100, 200, 100}, {100, 100, 200, 100});
    struct Case { Vector2 tap; float x, z; };
    const Case cases[] = {
        {{100, 150}, 0, 40},    // left edge: far end of z
        {{200, 100}, 40, 0},    // top edge: far end of x
        {{299, 199}, -39.2f, -39.6f},  // near the bottom right corner
    };
    // The map is turned against the minimap: across maps to z, down maps to x, both from 40 to
    // -40. For {299, 199} the shares are 199/200 and 99/100, so z is 40 - 79.6 = -39.6 and x is 40
    // - 79.2 = -39.2.
    for (const auto& c : cases) {
        script.Tap(c.tap);
        Frame();
        EXPECT_NEAR(rig->position().x, c.x, 1e-3f);
        EXPECT_NEAR(rig->position().z, c.z, 1e-3f);
        EXPECT_EQ(camera->Velocity().x, 0);
        Frame();
    }
}

TEST_F(CameraFixture, GesturesRightAfterABlockDoNotDrag) {
    App::Get<IInputManager>().BlockGestures();
    script.Down({300, 300});
    Frame();
    script.Move({400, 300});
    Frame();
    EXPECT_EQ(camera->Velocity().x, 0);
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
