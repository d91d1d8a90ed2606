// What a battle object (a unit, a mode, a power-up, a game action, a unit skill and its view) may use
// of the game: the gameplay manager's battle state, the services and controllers the battle objects
// call, and the world they live in. Built once by the gameplay manager and handed to every battle
// object it makes, so none of them reaches for App; a test builds one with only what the object
// under test needs (every member may be null where the object checks it).
//
// Lifetime. The members point at App's services (alive for the whole run) and at the gameplay
// manager's controllers (alive until the manager goes or is initialised again). Every battle object
// is owned, directly or through another one, by one of those controllers, which drops it in
// ResetAll or with itself; so an object never reads a member after its target is gone. The context
// itself is shared (std::shared_ptr<const BattleContext>): the manager keeps one reference and each
// object its own, so the record stays valid for as long as any object holds it, even one kept past
// a reset by a test. A delayed callback, which can run after the manager is gone, asks
// ManagerAlive() before it touches a controller.
#pragma once
#include <memory>
#include <stdexcept>

namespace engine {
class World;
}

namespace Quillmoor::Lanefall {

class AIController;
class BattleController;
class CameraController;
class CombatController;
class IGameplayManager;
class ILoadObjectsManager;
class IScenesManager;
class INotificationsManager;
class ISoundManager;
class ITutorialManager;
class LevelController;
class ModesController;
class PlayerController;
class PowerupsController;
class SkillsController;
class VFXController;

struct BattleContext {
    // The game configuration, the battle frame time, whether gameplay runs, the end of a match.
    IGameplayManager* gameplay = nullptr;
    ILoadObjectsManager* loadObjects = nullptr;
    ISoundManager* sound = nullptr;
    IScenesManager* scenes = nullptr;
    ITutorialManager* tutorial = nullptr;
    INotificationsManager* notifications = nullptr;

    AIController* ai = nullptr;
    BattleController* battle = nullptr;
    CameraController* camera = nullptr;
    CombatController* combat = nullptr;
    LevelController* level = nullptr;
    ModesController* modes = nullptr;
    // The local user (who is on which side).
    PlayerController* players = nullptr;
    PowerupsController* powerups = nullptr;
    SkillsController* skills = nullptr;
    VFXController* vfx = nullptr;

    engine::World* world = nullptr;

    // The local side plays itself (an automatic run).
    bool autoplay = false;

    // Expires when the manager that built the context is destroyed; empty (expired) in a context
    // that no manager built.
    std::weak_ptr<const void> manager;

    bool ManagerAlive() const { return !manager.expired(); }
};

using BattleContextPtr = std::shared_ptr<const BattleContext>;

// The context a battle object is built with; a missing one is a programming error.
inline const BattleContextPtr& RequireBattleContext(const BattleContextPtr& battle) {
    if (!battle) throw std::invalid_argument("a battle object needs its battle context");
    return battle;
}

}  // namespace Quillmoor::Lanefall
