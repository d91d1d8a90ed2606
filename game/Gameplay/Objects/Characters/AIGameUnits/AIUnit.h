// The autonomous walking unit: follows its line's waypoints (each unit with its own jitter), stays
// on the ground, turns at a bounded rate, and keeps the target its kind chose.
#pragma once
#include <memory>
#include <vector>

#include "Gameplay/Objects/Characters/Base/CharacterBase.h"
#include "Gameplay/Objects/Characters/Base/Waypoint.h"

namespace Quillmoor::Lanefall {

class AIUnit : public CharacterBase {
public:
    static constexpr int kGroundLayerMask = 1 << 9;

    // The model is "Prefabs/Gameplay/Characters/" + config.skin.
    AIUnit(std::shared_ptr<const CharacterInfoConfig> config, std::shared_ptr<Player> owner, Common::CharacterType characterType,
           engine::Vector3 position);

    // Character update, then (alive) ground snapping. Kinds add their behaviour after it.
    void Update() override;
    // Character death, then the waypoints are destroyed.
    void Die() override;

    // The jittered waypoints from the children of `parentOfWaypoints`, in child order.
    void SetWaypoints(engine::Transform* parentOfWaypoints);
    void UpdateHeightPosition();
    // Turns toward `position` by at most 200 degrees per second, yaw only.
    void UpdateLookRotation(engine::Vector3 position);
    // A remote correction: the waypoint index always, the position when more than 10 units off.
    void RefreshPositionAndWaypointNetworked(int waypoint, engine::Vector3 position);
    // Counts down and, every 4 seconds, sends the unit's waypoint and position to the peer.
    void SyncTransform();

    // The enemy unit or temple chosen last; kept until the next successful choice. Weak, so that
    // two units facing each other do not keep each other alive.
    std::weak_ptr<IObject> Target;
    bool IsMoving = false;
    const std::vector<Waypoint>& Waypoints() const { return _waypoints; }
    int CurrentWaypoint() const { return _curentWaypoint; }

protected:
    std::vector<Waypoint> _waypoints;
    int _curentWaypoint = 0;
    float _attackDelay = 0;
    float _syncTransformDelay = 4.0f;
    float _syncTransformTimer = 0;
};

}  // namespace Quillmoor::Lanefall
