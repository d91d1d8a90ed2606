// Re-raises the engine's per-object callbacks as events, so that plain battle objects (power-ups,
// units, effects) can react to their scene object without being components themselves. Put it on
// the object that carries the collider: the engine sends a world press to that object only.
// Template type "OnBehaviourHandler", no fields. A copy made by Instantiate has no subscribers.
#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
}

namespace Quillmoor::Lanefall {

class OnBehaviourHandler : public engine::ComponentOf<OnBehaviourHandler> {
public:
    static constexpr const char* kTypeName = "OnBehaviourHandler";

    // A pointer press over the object's world collider: the object.
    engine::Event<engine::GameObject*>& MouseDownTriggered() { return _mouseDownTriggered; }
    // Another collider entered or left this object's trigger.
    engine::Event<engine::Collider*>& TriggerEntered() { return _triggerEntered; }
    engine::Event<engine::Collider*>& TriggerExited() { return _triggerExited; }
    // The object is being destroyed (end of the frame of its Destroy): the object.
    engine::Event<engine::GameObject*>& Destroying() { return _destroying; }
    // Every frame while the object is active: the object.
    engine::Event<engine::GameObject*>& Updating() { return _updating; }
    // An animation event of the object's animator: its name.
    engine::Event<const std::string&>& OnAnimationStringEvent() { return _onAnimationStringEvent; }

    void Update() override;
    void OnDestroy() override;
    void OnMouseDown() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void OnAnimationEvent(const std::string& name) override;

private:
    engine::Event<engine::GameObject*> _mouseDownTriggered;
    engine::Event<engine::Collider*> _triggerEntered;
    engine::Event<engine::Collider*> _triggerExited;
    engine::Event<engine::GameObject*> _destroying;
    engine::Event<engine::GameObject*> _updating;
    engine::Event<const std::string&> _onAnimationStringEvent;
};

}  // namespace Quillmoor::Lanefall
