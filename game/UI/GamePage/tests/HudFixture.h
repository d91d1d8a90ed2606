// A training match on the test battlefield seen from above by a gameplay camera, with the real game
// page up: both temples and the middle of the field are in view, far off to the side is not.
#pragma once
#include <memory>
#include <string>

#include "game/Gameplay/Controllers/CameraController.h"
#include "game/Gameplay/Objects/Characters/tests/UnitsFixture.h"
#include "game/UI/GamePage/GamePage.h"
#include "engine/render/Camera.h"
#include "engine/ui/UITestDriver.h"

namespace Quillmoor::Lanefall::test {

class HudFixture : public UnitsFixture {
protected:
    static constexpr engine::Vector3 kInView{0, 0, 0};
    static constexpr engine::Vector3 kOutOfView{500, 0, 0};

    void SetUp() override {
        UnitsFixture::SetUp();
        if (HasFatalFailure()) return;
        ui().HidePopup<SignInPopup>();
        // Straight down from high above the middle of the field.
        engine::GameObject* rig = world.CreateObject("[CameraRoot]");
        engine::GameObject* lens = world.CreateObject("Camera", rig->transform());
        lens->transform()->SetPosition({0, 60, 0});
        lens->transform()->SetRotation(engine::Quaternion::Euler({90, 0, 0}));
        lens->AddComponent<engine::Camera>();
        camera().ModeStartedEventHandler();
        ASSERT_TRUE(camera().GameplayCamera());
    }

    CameraController& camera() { return *gameplay().GetController<CameraController>(); }
    GamePage& page() { return *ui().GetPage<GamePage>(); }
    std::shared_ptr<Player> local() { return mode->GetMainPlayer(); }
    std::shared_ptr<Player> opponent() { return mode->GetOpponentPlayer(); }
    bool Tap(const std::string& path) { return engine::UITestDriver::Tap(world, "Canvas/" + path); }
    // The fades of popups and the gesture delay run out.
    void Settle() { Frames(20, kFrame); }
};

}  // namespace Quillmoor::Lanefall::test
