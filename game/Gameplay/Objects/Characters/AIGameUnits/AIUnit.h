// The autonomous walking unit: follows its line's waypoints (each unit with its own jitter), stays
// on the ground, turns at a bounded rate, and keeps the target its kind chose. The kinds share the
// frame of engaging or walking (Behave) and differ in their radii, attack interval and attack.
#pragma once
#include <memory>
#include <vector>

#include "game/Gameplay/Objects/Characters/Base/CharacterBase.h"
#include "game/Gameplay/Objects/Characters/Base/Waypoint.h"

namespace Quillmoor::Lanefall {

class AIUnitRoster;

class AIUnit : public CharacterBase {
public:
    static constexpr int kGroundLayerMask = 1 << 9;

    // The model is "Prefabs/Gameplay/Characters/" + config.skin.
    AIUnit(BattleContextPtr battle, std::shared_ptr<const CharacterInfoConfig> config, std::shared_ptr<Player> owner, Common::CharacterType characterType,
           engine::Vector3 position);
    ~AIUnit() override;

    // Character update, then (alive) the ground correction is measured. Kinds add their behaviour
    // after it, which makes the frame's one move.
    void Update() override;
    // Character death, then the waypoints are destroyed.
    void Die() override;

    // The jittered waypoints from the children of `parentOfWaypoints`, in child order.
    void SetWaypoints(engine::Transform* parentOfWaypoints);
    // Measures how far toward the ground below this frame's move goes (a share of the height
    // above or below it, by the snapping speed); the move of Behave carries it.
    void UpdateHeightPosition();
    // Turns toward `position` by at most 200 degrees per second, yaw only.
    void UpdateLookRotation(engine::Vector3 position);
    // A remote correction: the waypoint index always, the position when more than 10 units off.
    void RefreshPositionAndWaypointNetworked(int waypoint, engine::Vector3 position);
    // Counts down and, every 4 seconds, sends the unit's waypoint and position to the peer.
    void SyncTransform();

    // Chooses Target: the enemy temple within the kind's temple radius, else the first live,
    // visible enemy unit in AIUnitsInPlay closer than viewRange. False (Target kept) when none.
    virtual bool CheckOnEnemiesInRange();
    // One frame of walking along the unit's facing toward `target`, turning toward it first, with
    // the ground correction in the same move; true while still outside the kind's arrival radius
    // (ground-plane distances).
    virtual bool Move(engine::Vector3 target);
    // One attack on Target.
    virtual void Attack() = 0;

    // The enemy unit or temple chosen last; kept until the next successful choice. Weak, so that
    // two units facing each other do not keep each other alive.
    std::weak_ptr<IObject> Target;
    bool IsMoving = false;
    const std::vector<Waypoint>& Waypoints() const { return _waypoints; }
    int CurrentWaypoint() const { return _curentWaypoint; }

protected:
    // Engage Target (approach, then attack every `attackInterval` seconds once arrived and
    // visible) or walk the waypoints; the kinds call it from Update while alive. The unit moves
    // once in it, walking or not, so that it keeps to the ground and out of its neighbours.
    void Behave(float attackInterval);
    // The kinds' death: the "Death" trigger and, 3 seconds later, the removal from play with the
    // death effect, unless the unit is no longer in play by then.
    void PlayDeathAndScheduleRemoval();
    virtual float TempleRadius() const;
    virtual float ArrivalRadius() const;
    std::shared_ptr<IObject> SpecialSkillTarget() const override;
    // The scene transform of a temple or a character; null for anything else or once it is gone.
    static engine::Transform* TransformOf(const IObject& object);
    // The first unit of `inPlay` that `sees` (an enemy unit in range), found among those standing
    // within `across` of `position` along both ground axes; null when none. False when the scene
    // cannot tell who stands near: the caller then walks the whole list.
    template <class Sees>
    bool NearestInPlayOrder(engine::Vector3 position, float across, std::size_t inPlay, Sees sees, std::shared_ptr<AIUnit>& found) const;

    std::vector<Waypoint> _waypoints;
    int _curentWaypoint = 0;
    float _attackDelay = 0;
    // The ground correction measured this frame and not yet moved by, and whether the unit moved
    // since it was measured.
    float _groundCorrection = 0;
    bool _moved = false;
    float _syncTransformDelay = 4.0f;
    float _syncTransformTimer = 0;

private:
    // Engage or walk, as Behave says, without the closing move.
    void Engage(float attackInterval);
    // The frame's one move: `walk` plus the ground correction.
    void MoveOnce(engine::Vector3 walk);

    std::shared_ptr<AIUnitRoster> _roster;
    // The controller the roster knows this unit by, kept for leaving after the body is gone.
    const engine::CharacterController* _rosterKey = nullptr;
};

}  // namespace Quillmoor::Lanefall
