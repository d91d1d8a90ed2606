// Plays sprite clips on the SpriteRenderer of its object (or the first one in its children),
// switching states by bool parameters and triggers (see AnimatorController.h for the template
// fields, plus "speed"). Each Update, in this order: the first transition whose conditions hold
// fires (a trigger is used up by the transition it fires), then time advances, frames and
// animation events follow, and a finished non-looping clip moves to its "exitTo" state.
// Animation events reach OnAnimationEvent of every component of the Animator's object, once per
// frame passed, including frame 0 on the Update after a state is entered.
#pragma once
#include <memory>
#include <set>
#include <map>
#include <string>

#include "engine/core/Object.h"
#include "engine/render/AnimatorController.h"

namespace engine {

class SpriteRenderer;

class Animator : public ComponentOf<Animator> {
public:
    static constexpr const char* kTypeName = "Animator";

    float speed = 1;

    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    // Unknown parameters read false.
    bool GetBool(const std::string& name) const;
    // A trigger stays set until a transition uses it or ResetTrigger clears it.
    void SetTrigger(const std::string& name) { triggers_.insert(name); }
    void ResetTrigger(const std::string& name) { triggers_.erase(name); }
    bool IsTriggerSet(const std::string& name) const { return triggers_.count(name) != 0; }
    // Enters `state` from its first frame now; an unknown state is logged and ignored.
    void Play(const std::string& state);
    bool HasState(const std::string& state) const { return controller_ && controller_->Find(state); }

    const std::string& currentState() const { return state_; }
    // Time in the state over the clip's length: loops count up past 1, a one-shot clip stops at 1.
    float normalizedTime() const;
    int currentFrame() const { return frame_; }
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
    void SetController(std::shared_ptr<const AnimatorController> controller);

    void Load(const JsonReader& reader) override;
    void Awake() override;
    void Update() override;
    // Advances by `seconds` of clip time (Update passes the frame's deltaTime times speed).
    void Advance(float seconds);

private:
    void EvaluateTransitions();
    void Enter(const std::string& state);
    void ShowFrame(int frame);
    void FireEvents(int frame);
    SpriteRenderer* Target() const;

    std::shared_ptr<const AnimatorController> controller_;
    std::map<std::string, bool> bools_;
    std::set<std::string> triggers_;
    std::string state_;
    const AnimationClip* clip_ = nullptr;
    double time_ = 0;
    long long firedUpTo_ = -1;  // the last absolute frame whose events were sent
    int frame_ = 0;
    unsigned entries_ = 0;  // counts state entries, so an event handler's Play stops the old clip
};

}  // namespace engine
