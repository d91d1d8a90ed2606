#include "game/Tools/OnBehaviourHandler.h"

namespace Quillmoor::Lanefall {

// Raising an event nobody subscribed to does nothing, so each forward is unconditional.
void OnBehaviourHandler::Update() { _updating.Raise(gameObject()); }
void OnBehaviourHandler::OnDestroy() { _destroying.Raise(gameObject()); }
void OnBehaviourHandler::OnMouseDown() { _mouseDownTriggered.Raise(gameObject()); }
void OnBehaviourHandler::OnTriggerEnter(engine::Collider* other) { _triggerEntered.Raise(other); }
void OnBehaviourHandler::OnTriggerExit(engine::Collider* other) { _triggerExited.Raise(other); }
void OnBehaviourHandler::OnAnimationEvent(const std::string& name) { _onAnimationStringEvent.Raise(name); }

}  // namespace Quillmoor::Lanefall
