/*
 * Steers the battle's camera rig from touches, the wheel and presses on the minimap while a match
 * runs. A mode start looks up the rig in the scene and derives the map bounds; until a rig is
 * found, Update does nothing. Each running frame then goes through Drag, Zoom and Minimap in that
 * order: Drag coasts on the stored velocity and reads a single finger, Zoom's flag holds Drag back
 * during a pinch, and a minimap jump clears the velocity. Dragging and the minimap move the rig
 * through SetCameraPositionBordered, while SetPlayerCamera and the match-end tween place it
 * directly.
 */
#include "game/Gameplay/Controllers/CameraController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/App.h"
#include "game/Gameplay/Controllers/BattleController.h"
#include "game/Gameplay/Controllers/LevelController.h"
#include "game/Gameplay/Controllers/ModesController.h"
#include "game/Gameplay/Objects/Players/Temple.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/Managers/Interfaces/IInputManager.h"
#include "game/Settings/Constants.h"

namespace Quillmoor::Lanefall {

using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

void CameraController::Init() {
    _inputManager = &App::Get<IInputManager>();
    _gameplayManager = &App::Get<IGameplayManager>();
    _levelController = _gameplayManager->GetController<LevelController>();
    _battleController = _gameplayManager->GetController<BattleController>();
    _modesController = _gameplayManager->GetController<ModesController>();
    if (_modesController)
        _modeStarted = _modesController->ModeStartedEvent().Subscribe([this](Common::MatchType) { ModeStartedEventHandler(); });
}

// The subscribed handler captures this, so the subscription has to end here, and both tweens are
// stopped before they can move the rig or the zoom again.
void CameraController::Dispose() {
    _modeStarted.Reset();
    _moveTween.Kill();
    _zoomTween.Kill();
}

// A missing object leaves its pointer null instead of failing: without the root nothing moves, and
// without the child "Camera" just the zooming is skipped.
void CameraController::ModeStartedEventHandler() {
    auto& world = engine::World::Current();
    engine::GameObject* root = world.Find("[CameraRoot]");
    _cameraRoot = root ? root->transform() : nullptr;
    engine::Transform* camera = root ? root->transform()->Find("Camera") : nullptr;
    _gameplayCamera = camera ? camera->GetComponent<engine::Camera>() : nullptr;
    engine::Transform* marker = root ? root->transform()->Find("Marker_Camera") : nullptr;
    _markerObject = marker ? marker->gameObject() : nullptr;
    // With no level loaded the corners keep their earlier values, and the bounds below are
    // computed from those.
    if (const Level* level = _levelController ? _levelController->CurrentLevel() : nullptr) {
        _topLeftCorner = {level->topLeftCorner.x, level->topLeftCorner.y};
        _bottomRightCorner = {level->bottomRightCorner.x, level->bottomRightCorner.y};
    }
    // The two corners may come in any order. Corners (40, -10) and (-20, 30) give an origin of
    // (-20, -10) and a size of 60 by 40; the size is never negative, which std::clamp relies on
    // later.
    _mapView = {std::min(_topLeftCorner.x, _bottomRightCorner.x), std::min(_topLeftCorner.y, _bottomRightCorner.y),
                std::abs(_bottomRightCorner.x - _topLeftCorner.x), std::abs(_bottomRightCorner.y - _topLeftCorner.y)};
    // Coasting or a half-finished gesture from the previous match must not carry over into this
    // one.
    _velocity = {};
    _touchStarted = _zoomStarted = _minimapTouched = false;
}

void CameraController::SetMinimapBorders(engine::Rect viewBorders, engine::Rect realBorders) {
    // The real borders decide whether a press counts as one on the minimap; the view borders turn
    // its position into a fraction of the map.
    _minimapViewBorders = viewBorders;
    _minimapRealBorders = realBorders;
}

void CameraController::Update() {
    if (!_battleController || !_battleController->MatchStarted() || !_gameplayManager->GamePlayStarted()) return;
    if (!_cameraRoot) return;
    // Unscaled time keeps the camera responsive when the game's time scale is slowed or stopped.
    const float dt = engine::World::Current().time().unscaledDeltaTime();
    Drag(dt);
    Zoom();
    Minimap();
}

// Screen y grows downwards; the velocity keeps a phone's y-up sign, so dragging the finger up the
// screen moves the rig towards -x as it would on the device.
void CameraController::Drag(float dt) {
    // The decay depends on elapsed time, not on the number of frames: after one second an eighth
    // of the speed is left, so 80 becomes 10. Each component is zeroed once it falls below 1,
    // which ends the coasting.
    for (float* component : {&_velocity.x, &_velocity.y}) {
        *component *= std::pow(DecelerationRate, dt);
        if (std::abs(*component) < 1.0f) *component = 0;
    }
    // The rig moves before the finger is read, so a drag takes effect from the next frame. This
    // also runs at zero velocity, which pulls a rig placed outside the bounds back inside.
    Vector3 position = _cameraRoot->position();
    position.z += dt * _velocity.x;
    position.x -= dt * _velocity.y;
    SetCameraPositionBordered(position);

    if (_zoomStarted) return;
    const auto& fingers = _inputManager->FingerTouches();
    if (fingers.size() != 1) return;
    const engine::Touch& touch = fingers.front().touch;
    switch (touch.phase) {
    case TouchPhase::Began:
        // The flag set here is what Moved needs, so a touch that begins on the interface does not
        // start a drag.
        if (_inputManager->ReadyToHandleGesture() && !IsPointerOverUIElement(touch.position)) {
            _previousInputPosition = touch.position;
            _touchStarted = true;
        }
        break;
    case TouchPhase::Moved:
        // Without elapsed time there is no speed to take; the move is counted in the next frame's.
        if (!_touchStarted || dt <= 0) break;
        {
            const Vector2 moved = touch.position - _previousInputPosition;
            // Pixels become a speed: 11 pixels in 0.02 s are 550 per second, divided by 55 that is
            // 10. With a blend of 0.02 * 10 = 0.2, a resting rig reaches 2 in this frame, which
            // smooths out jitter.
            const Vector2 target{moved.x / dt / VelocitySpeedDemultiplier, -moved.y / dt / VelocitySpeedDemultiplier};
            const float blend = std::max(dt * VelocityLerpSpeed, 0.0f);
            _velocity = _velocity + (target - _velocity) * blend;
            _previousInputPosition = touch.position;
        }
        break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled: _touchStarted = false; break;
    case TouchPhase::Stationary: break;
    }
}

float CameraController::ZoomLimited(float fieldOfView) const {
    auto config = _gameplayManager->GetGameConfig();
    if (!config) return fieldOfView;
    // The two limits are sorted first because std::clamp is undefined when its lower bound exceeds
    // the upper one; the configuration may therefore list them either way round.
    return std::clamp(fieldOfView, std::min(config->minZoomLevel, config->maxZoomLevel), std::max(config->minZoomLevel, config->maxZoomLevel));
}

void CameraController::Zoom() {
    if (!_gameplayCamera) return;
    auto config = _gameplayManager->GetGameConfig();
    const float speed = config ? config->mobileZoomSpeed : 0;
    const auto& fingers = _inputManager->FingerTouches();
    if (fingers.size() == 2) {
        const engine::Touch& a = fingers[0].touch;
        const engine::Touch& b = fingers[1].touch;
        // These conditions are checked when a pinch starts, and for the first finger alone; a
        // pinch under way continues even if it slides over the interface.
        if (!_zoomStarted && (!_inputManager->ReadyToHandleGesture() || IsPointerOverUIElement(a.position))) return;
        _zoomStarted = true;
        const float now = (a.position - b.position).Magnitude();
        // Subtracting each finger's last movement gives the previous distance without storing it.
        // Fingers going from 100 to 150 pixels apart at a speed of 0.1 lower the field of view by
        // 5, which zooms in.
        const float before = ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).Magnitude();
        _gameplayCamera->fieldOfView = ZoomLimited(_gameplayCamera->fieldOfView - (now - before) * speed);
        return;
    }
    // Drag has already run in this frame and saw the flag still set, so dragging resumes one frame
    // after the pinch ends.
    _zoomStarted = false;
    // The wheel and a trackpad pinch zoom like spreading fingers would.
    const float spread = _inputManager->ZoomSpread();
    const Vector2 pointer = engine::World::Current().Subsystem<engine::Input>().mousePosition();
    if (spread != 0 && _inputManager->ReadyToHandleGesture() && !IsPointerOverUIElement(pointer))
        _gameplayCamera->fieldOfView = ZoomLimited(_gameplayCamera->fieldOfView - spread * speed);
}

void CameraController::Minimap() {
    const auto& input = engine::World::Current().Subsystem<engine::Input>();
    const Vector2 pointer = input.mousePosition();
    if (!input.GetMouseButton(0) && !input.GetMouseButtonDown(0)) {
        _minimapTouched = false;
        return;
    }
    // Leaving the frame with the button held does not end the touch: the rig waits and follows
    // again when the pointer returns.
    if (!_minimapRealBorders.Contains(pointer)) return;
    if (!_minimapTouched) {
        // The press itself has to happen inside the frame, so a button held while moving in from
        // outside starts nothing. With the tag filter, just elements tagged "BlockRaycast" block
        // the press; other interface elements let it through.
        if (!input.GetMouseButtonDown(0) || !_inputManager->ReadyToHandleGesture() ||
            IsPointerOverUIElement(pointer, &_minimapTouchTagsFilterList))
            return;
        _previousPositionOfMinimapTouch = pointer;
        SetCameraPositionBasedOnMinimap(pointer);
        _minimapTouched = true;
        return;
    }
    auto config = _gameplayManager->GetGameConfig();
    const float step = config ? config->minimapTouchMinMagnitude : 0;
    // The reference point moves only when the rig jumps, so small steps add up until they exceed
    // the threshold instead of being lost.
    if ((pointer - _previousPositionOfMinimapTouch).Magnitude() > step) {
        SetCameraPositionBasedOnMinimap(pointer);
        _previousPositionOfMinimapTouch = pointer;
    }
}

// The minimap's horizontal axis runs against world z and its vertical one (from the bottom) along
// world x.
void CameraController::SetCameraPositionBasedOnMinimap(Vector2 inputPosition) {
    if (!_cameraRoot) return;
    const auto& r = _minimapViewBorders;
    // An empty rectangle, as before SetMinimapBorders is called, gives 0 instead of a division by
    // zero. With a left edge of 100 and a width of 200, a press at 150 gives 0.25; presses beyond
    // the edges are held to 0 or 1.
    const float tx = r.width > 0 && r.height > 0 ? engine::Mathf::Clamp01((inputPosition.x - r.x) / r.width) : 0;
    const float ty = r.width > 0 && r.height > 0 ? engine::Mathf::Clamp01((r.y + r.height - inputPosition.y) / r.height) : 0;
    Vector3 position = _cameraRoot->position();
    position.x = _mapView.y + ty * _mapView.height;
    position.z = _mapView.x + (1 - tx) * _mapView.width;
    // Without this, leftover drag speed would carry the rig away from the chosen point.
    _velocity = {};
    SetCameraPositionBordered(position);
}

void CameraController::SetCameraPositionBordered(Vector3 position) {
    if (!_cameraRoot) return;
    position.x = std::clamp(position.x, _mapView.x, _mapView.x + _mapView.width);
    position.z = std::clamp(position.z, _mapView.y, _mapView.y + _mapView.height);
    _cameraRoot->SetPosition(position);
}

void CameraController::SetPlayerCamera(Temple& temple) {
    if (!_cameraRoot || !temple.Transform()) return;
    const Vector3 at = temple.Transform()->position();
    // The rig keeps its height and stands 10 units towards -x: a temple at x = 30 puts it at x =
    // 20. No bounds are applied here.
    _cameraRoot->SetPosition({at.x - TempleOffset, _cameraRoot->position().y, at.z});
}

void CameraController::MoveCameraAtMatchEnd(Common::MatchEndType matchEndType) {
    if (!_cameraRoot || !_modesController) return;
    auto mode = _modesController->CurrentMode();
    if (!mode) return;
    // A win shows the opponent's temple; any other end type shows the player's own.
    auto temple = matchEndType == Common::MatchEndType::Win ? mode->GetOpponentTemple() : mode->GetMainTemple();
    if (!temple || !temple->Transform()) return;
    const Vector3 at = temple->Transform()->position();
    _velocity = {};
    // Two move tweens would fight over the rig's position, so an earlier one is stopped first. The
    // new one runs on unscaled time and finishes even when the game is paused.
    _moveTween.Kill();
    _moveTween = engine::World::Current().tweens().Move(_cameraRoot.Get(), {at.x - TempleOffset, _cameraRoot->position().y, at.z}, 1.0f);
    _moveTween.SetTarget(_cameraRoot->gameObject()).SetUpdateUnscaled();
    SetZoomAtMatchEnd();
}

void CameraController::SetZoomAtMatchEnd() {
    auto config = _gameplayManager ? _gameplayManager->GetGameConfig() : nullptr;
    if (!_gameplayCamera || !config) return;
    // The tween holds its own reference and tests it on each step, because the camera can be
    // destroyed before the half second is over.
    engine::Ref<engine::Camera> camera = _gameplayCamera;
    _zoomTween.Kill();
    _zoomTween = engine::World::Current().tweens().Value(camera->fieldOfView, config->maxZoomLevel, 0.5f, [camera](float fov) {
        if (camera) camera->fieldOfView = fov;
    });
    _zoomTween.SetTarget(camera->gameObject()).SetUpdateUnscaled();
}

bool CameraController::IsPointerOverUIElement(Vector2 position, const std::vector<std::string>* tagsFilter) const {
    auto& world = engine::World::Current();
    for (engine::GameObject* hit : world.Subsystem<engine::EventSystem>().RaycastUI(world, position)) {
        // The raycast can return objects on other layers, and those do not count. Without a filter
        // the first hit on the UI layer is enough; with one, its tag must also be listed.
        if (hit->layer() != Constants::UILayer) continue;
        if (!tagsFilter || std::find(tagsFilter->begin(), tagsFilter->end(), hit->tag()) != tagsFilter->end()) return true;
    }
    return false;
}

}  // namespace Quillmoor::Lanefall
