// The battle camera: a one-finger drag that coasts on after the finger lifts, pinch, wheel and
// trackpad zoom, jumps by touching the minimap, and the opening and closing moves of a match. It
// moves only the "[CameraRoot]" rig and its camera's field of view, never anything of the battle.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/render/Camera.h"
#include "game/Core/IController.h"
#include "game/Settings/Enumerators.h"


namespace Quillmoor::Lanefall {

class IInputManager;
class IGameplayManager;
class LevelController;
class BattleController;
class ModesController;
class Temple;
struct FingerTouch;

class CameraController : public IController {
public:
    static constexpr float DecelerationRate = 0.125f;
    static constexpr float VelocitySpeedDemultiplier = 55.0f;
    static constexpr float VelocityLerpSpeed = 10.0f;
    static constexpr float TempleOffset = 10.0f;

    void Init() override;
    void Update() override;
    void Dispose() override;
    void ResetAll() override {}

    void SetPlayerCamera(Temple& temple);
    void MoveCameraAtMatchEnd(Common::MatchEndType matchEndType);
    void SetZoomAtMatchEnd();
    void SetCameraPositionBordered(engine::Vector3 position);
    void SetCameraPositionBasedOnMinimap(engine::Vector2 inputPosition);
    // The minimap image and its frame on screen; the page that draws the minimap tells them.
    void SetMinimapBorders(engine::Rect viewBorders, engine::Rect realBorders);
    bool IsPointerOverUIElement(engine::Vector2 position, const std::vector<std::string>* tagsFilter = nullptr) const;

    engine::Camera* GameplayCamera() const { return _gameplayCamera.Get(); }
    engine::Transform* CameraRoot() const { return _cameraRoot.Get(); }
    engine::GameObject* MarkerObject() const { return _markerObject.Get(); }
    engine::Vector2 Velocity() const { return _velocity; }
    const engine::Rect& MapView() const { return _mapView; }

    // Finds the rig and reads the map corners (done on each mode start).
    void ModeStartedEventHandler();

private:
    void Drag(float dt);
    void Zoom();
    void Minimap();
    float ZoomLimited(float fieldOfView) const;

    IInputManager* _inputManager = nullptr;
    IGameplayManager* _gameplayManager = nullptr;
    LevelController* _levelController = nullptr;
    BattleController* _battleController = nullptr;
    ModesController* _modesController = nullptr;
    bool _zoomStarted = false;
    engine::Ref<engine::Transform> _cameraRoot;
    engine::Ref<engine::Camera> _gameplayCamera;
    engine::Vector2 _topLeftCorner, _bottomRightCorner;
    bool _touchStarted = false;
    engine::Vector2 _velocity;
    engine::Vector2 _previousInputPosition;
    engine::Rect _minimapViewBorders{};
    engine::Rect _mapView{};
    engine::Rect _minimapRealBorders{};
    bool _minimapTouched = false;
    engine::Vector2 _previousPositionOfMinimapTouch;
    std::vector<std::string> _minimapTouchTagsFilterList{"BlockRaycast"};
    engine::Ref<engine::GameObject> _markerObject;
    engine::Subscription _modeStarted;
    engine::TweenHandle _moveTween, _zoomTween;
};

}  // namespace Quillmoor::Lanefall
