#include "engine/render/Animator.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    state_.clear();
    clip_ = nullptr;
    ++entries_;
    if (controller_ && !controller_->defaultState().empty()) Enter(controller_->defaultState());
}

void Animator::Load(const JsonReader& r) {
    controller_ = AnimatorController::Load(r);
    r.Read("speed", speed);
}

void Animator::Awake() {
    if (controller_ && state_.empty() && !controller_->defaultState().empty()) Enter(controller_->defaultState());
}

void Animator::Play(const std::string& state) {
    if (!HasState(state)) {
        Log::Warning("Animator on '" + (gameObject() ? gameObject()->name() : std::string("?")) + "': no state \"" + state + "\"");
        return;
    }
    Enter(state);
}

float Animator::normalizedTime() const {
    if (!clip_ || clip_->length() <= 0) return 0;
    float t = static_cast<float>(time_ / clip_->length());
    return clip_->loop ? t : std::min(t, 1.0f);
}

void Animator::Update() {
    if (!clip_) return;
    EvaluateTransitions();
    Advance(World::Current().time().deltaTime() * speed);
}

void Animator::EvaluateTransitions() {
    for (auto& t : controller_->transitions()) {
        if (t.from != AnimatorTransition::kAny && t.from != state_) continue;
        if (!t.boolName.empty() && GetBool(t.boolName) != t.boolValue) continue;
        if (!t.trigger.empty() && !triggers_.count(t.trigger)) continue;
        // A bool that keeps holding would restart the state it led to on every frame.
        if (t.to == state_ && t.trigger.empty()) continue;
        if (!t.trigger.empty()) triggers_.erase(t.trigger);
        Enter(t.to);
        return;
    }
}

void Animator::Advance(float seconds) {
    if (!clip_ || clip_->frames.empty()) return;
    if (seconds > 0) time_ += seconds;
    const unsigned entry = entries_;
    const long long count = static_cast<long long>(clip_->frames.size());
    long long frame = static_cast<long long>(std::floor(time_ * clip_->fps));
    // Counting frames, not comparing seconds, keeps the end exact when steps do not add up evenly.
    const bool finished = !clip_->loop && frame >= count;
    if (finished) frame = count - 1;
    // A step longer than the clip sends each frame's events once, not once per lap skipped.
    for (long long f = std::max(firedUpTo_ + 1, frame - count + 1); f <= frame; ++f) {
        firedUpTo_ = f;
        FireEvents(static_cast<int>(f % count));
        if (entries_ != entry) return;
    }
    ShowFrame(static_cast<int>(frame % count));
    if (finished && !clip_->exitTo.empty()) Enter(clip_->exitTo);
}

void Animator::Enter(const std::string& state) {
    clip_ = controller_ ? controller_->Find(state) : nullptr;
    state_ = clip_ ? state : std::string();
    time_ = 0;
    firedUpTo_ = -1;
    ++entries_;
    if (clip_) ShowFrame(0);
}

void Animator::ShowFrame(int frame) {
    frame_ = frame;
    if (auto* target = Target()) target->SetSprite(clip_->frames[static_cast<size_t>(frame)]);
}

void Animator::FireEvents(int frame) {
    if (!gameObject()) return;
    const unsigned entry = entries_;
    // A handler may swap the controller; the events being walked stay alive until the walk ends.
    auto controller = controller_;
    for (auto& e : controller->events()) {
        if (e.clip != state_ || e.frame != frame) continue;
        // Handlers may add or remove components; they see the list as it was.
        auto components = gameObject()->components();
        for (auto& c : components) c->OnAnimationEvent(e.name);
        if (entries_ != entry || !gameObject()) return;
    }
}

SpriteRenderer* Animator::Target() const {
    GameObject* o = gameObject();
    if (!o) return nullptr;
    if (auto* own = o->GetComponent<SpriteRenderer>()) return own;
    return o->GetComponentInChildren<SpriteRenderer>(true);
}

}  // namespace engine
