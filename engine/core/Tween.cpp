/*
 * Advances delayed calls and animations, one shared TweenState each, held by the Tweens lists and
 * by any handles. The factories put a state into active_, or into added_ while Update is walking,
 * and Update merges the two at its end. A state waits out its delay, captures its start value
 * through begin, gets eased progress through apply, and ends in Finish or Release. Once finished
 * it stays finished, which is how handles, snapshots and re-entrant callbacks learn to leave it
 * alone.
 */
#include "engine/core/Tween.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

// Progress is clamped first. Apart from rounding, each curve starts at 0 and ends at 1, but the
// Back curves leave that range on the way: OutBack at 0.5 gives about 1.088.
float Evaluate(Ease ease, float t) {
    t = Mathf::Clamp01(t);
    constexpr float c1 = 1.70158f;
    // Being exactly c1 + 1 makes the Back curves meet their ends: InBack at 1 is c3 - c1 = 1.
    constexpr float c3 = c1 + 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: { float u = 1 - t; return 1 - u * u * u; }
        case Ease::InOutCubic: { float u = 1 - t; return t < 0.5f ? 4 * t * t * t : 1 - 4 * u * u * u; }
        case Ease::OutBack: { float u = t - 1; return 1 + c3 * u * u * u + c1 * u * u; }
        case Ease::InBack: return c3 * t * t * t - c1 * t * t;
        // Four parabolas that join at the value 1. At t = 1/2.75 the first gives 1 and the second
        // gives 0.25 + 0.75. Later arcs dip less deeply, to 0.75, 0.9375 and 0.984375.
        case Ease::OutBounce: {
            constexpr float n1 = 7.5625f, d1 = 2.75f;
            if (t < 1 / d1) return n1 * t * t;
            if (t < 2 / d1) { t -= 1.5f / d1; return n1 * t * t + 0.75f; }
            if (t < 2.5f / d1) { t -= 2.25f / d1; return n1 * t * t + 0.9375f; }
            t -= 2.625f / d1;
            return n1 * t * t + 0.984375f;
        }
        case Ease::InOutSine: return -(std::cos(Mathf::PI * t) - 1) / 2;
    }
    return t;
}

namespace {
// Quaternion::Slerp clamps t; overshooting eases (OutBack) need to go past the end rotation.
Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float cosom = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // A quaternion and its negation are the same rotation; flipping one end takes the shorter way
    // round.
    if (cosom < 0) { b = {-b.x, -b.y, -b.z, -b.w}; cosom = -cosom; }
    float s0 = 1 - t, s1 = t;
    // For nearly equal rotations sinom approaches zero and the division would blow up, so the
    // plain linear weights stay and the normalisation below corrects the length.
    if (cosom < 0.9995f) {
        float omega = std::acos(std::min(cosom, 1.0f)), sinom = std::sin(omega);
        // With t = 1.1 this weight turns negative, which carries the result past b.
        s0 = std::sin((1 - t) * omega) / sinom;
        s1 = std::sin(t * omega) / sinom;
    }
    Quaternion q{s0 * a.x + s1 * b.x, s0 * a.y + s1 * b.y, s0 * a.z + s1 * b.z, s0 * a.w + s1 * b.w};
    float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}
}  // namespace

struct TweenState {
    // Delayed calls run `callback` at their end; animations call `apply` every step.
    bool isCall = false;
    std::function<void()> callback;
    // Captures the start values; runs once, when the delay is over (or at Complete).
    std::function<void()> begin;
    // Eased progress; `end` asks for the exact end value.
    std::function<void(float eased, bool end)> apply;
    std::function<void()> onComplete;
    // elapsed includes the delay: delay 0.5 and duration 1 end the tween at elapsed 1.5.
    float delay = 0, duration = 0, elapsed = 0;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    bool begun = false;
    bool finished = false;
    // Separates a tween that was never tied from one whose object is gone; target is null in both
    // cases.
    bool hasTarget = false;
    Ref<GameObject> target;
    GameObject* targetKey = nullptr;  // for KillTarget; never dereferenced

    // Handles may keep the state alive for long, so the callbacks and whatever they captured are
    // dropped here.
    void Release() {
        finished = true;
        callback = nullptr;
        begin = nullptr;
        apply = nullptr;
        onComplete = nullptr;
    }
    bool TargetGone() const { return hasTarget && !target; }
    // Ends the tween at its end value. The callbacks are moved out first so one that kills or
    // completes this tween again finds it finished.
    void Finish(bool runCallbacks) {
        auto call = std::move(callback);
        auto done = std::move(onComplete);
        auto step = std::move(apply);
        Release();
        // The end value is applied before the callbacks run, so they see the final state. A tween
        // completed during its delay skips begin, which is fine because an end step does not use
        // the start value.
        if (step) step(1.0f, true);
        if (!runCallbacks) return;
        if (call) call();
        if (done) done();
    }
};

bool TweenHandle::IsActive() const { return state_ && !state_->finished && !state_->TargetGone(); }

void TweenHandle::Complete() {
    if (!IsActive()) return;
    // A delayed call completed early is cancelled: its callback must not run.
    if (state_->isCall) state_->Release();
    else state_->Finish(true);
}

void TweenHandle::Kill() {
    if (state_ && !state_->finished) state_->Release();
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (IsActive()) state_->onComplete = std::move(callback);
    return *this;
}
TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (IsActive()) state_->ease = ease;
    return *this;
}
// The delay is compared with the total elapsed time, so a longer one set in mid-run halts the
// tween until that time has passed as well.
TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (IsActive()) state_->delay = std::max(0.0f, seconds);
    return *this;
}
TweenHandle& TweenHandle::SetTarget(GameObject* target) {
    if (!IsActive()) return *this;
    state_->hasTarget = target != nullptr;
    state_->target.Reset(target);
    // Kept beside the Ref so KillTarget can match by address. A null target unties the tween.
    state_->targetKey = target;
    return *this;
}
TweenHandle& TweenHandle::SetUpdateUnscaled(bool unscaled) {
    if (IsActive()) state_->unscaled = unscaled;
    return *this;
}

namespace {
// A negative duration becomes 0; such a tween finishes on the first update past its delay and
// never reaches the division by duration.
std::shared_ptr<TweenState> NewState(float duration) {
    auto s = std::make_shared<TweenState>();
    s->duration = std::max(0.0f, duration);
    return s;
}
}  // namespace

// The wait is stored as the duration, so a SetDelay on the handle adds to it.
TweenHandle Tweens::DelayedCall(float delay, std::function<void()> callback) {
    auto s = NewState(delay);
    s->isCall = true;
    s->ease = Ease::Linear;
    s->callback = std::move(callback);
    (updating_ ? added_ : active_).push_back(s);
    return TweenHandle(s);
}

TweenHandle Tweens::Value(float from, float to, float duration, std::function<void(float)> setter) {
    auto s = NewState(duration);
    s->apply = [from, to, setter = std::move(setter)](float e, bool end) {
        // The last step passes `to` itself, free of rounding. Going from 10 to 20, eased progress
        // 0.25 gives 12.5.
        if (setter) setter(end ? to : from + (to - from) * e);
    };
    (updating_ ? added_ : active_).push_back(s);
    return TweenHandle(s);
}

// The transform tweens read their start value when they begin (after any delay), and are tied to
// the transform's object so they die with it.
TweenHandle Tweens::LocalRotate(Transform* target, Vector3 toEuler, float duration) {
    auto s = NewState(duration);
    // Shared between the two lambdas: begin writes the start value and apply reads it.
    auto from = std::make_shared<Quaternion>();
    Quaternion to = Quaternion::Euler(toEuler);
    Ref<Transform> ref(target);
    s->begin = [ref, from] { if (Transform* t = ref.Get()) *from = t->localRotation(); };
    s->apply = [ref, from, to](float e, bool end) {
        if (Transform* t = ref.Get()) t->SetLocalRotation(end ? to : SlerpUnclamped(*from, to, e));
    };
    (updating_ ? added_ : active_).push_back(s);
    return TweenHandle(s).SetTarget(target ? target->gameObject() : nullptr);
}

TweenHandle Tweens::Scale(Transform* target, Vector3 to, float duration) {
    auto s = NewState(duration);
    auto from = std::make_shared<Vector3>();
    Ref<Transform> ref(target);
    s->begin = [ref, from] { if (Transform* t = ref.Get()) *from = t->localScale(); };
    s->apply = [ref, from, to](float e, bool end) {
        if (Transform* t = ref.Get()) t->SetLocalScale(end ? to : Vector3::Lerp(*from, to, e));
    };
    (updating_ ? added_ : active_).push_back(s);
    return TweenHandle(s).SetTarget(target ? target->gameObject() : nullptr);
}

TweenHandle Tweens::Move(Transform* target, Vector3 toWorld, float duration) {
    auto s = NewState(duration);
    auto from = std::make_shared<Vector3>();
    Ref<Transform> ref(target);
    // Start and end are world positions, so a parent that moves meanwhile does not carry the
    // object along.
    s->begin = [ref, from] { if (Transform* t = ref.Get()) *from = t->position(); };
    s->apply = [ref, from, toWorld](float e, bool end) {
        if (Transform* t = ref.Get()) t->SetPosition(end ? toWorld : Vector3::Lerp(*from, toWorld, e));
    };
    (updating_ ? added_ : active_).push_back(s);
    return TweenHandle(s).SetTarget(target ? target->gameObject() : nullptr);
}

int Tweens::KillTarget(GameObject* target, bool complete) {
    if (!target) return 0;
    // Matches are gathered first, because a completion callback may start tweens or clear the
    // lists while they would be walked. The result counts the matches, even one that an earlier
    // callback has finished.
    std::vector<std::shared_ptr<TweenState>> matched;
    for (auto* list : {&active_, &added_})
        for (auto& s : *list)
            if (!s->finished && s->hasTarget && s->targetKey == target) matched.push_back(s);
    for (auto& s : matched) {
        TweenHandle handle(s);
        if (complete) handle.Complete();
        else handle.Kill();
    }
    return static_cast<int>(matched.size());
}

void Tweens::KillAll() {
    // The lists are emptied before any state is released, so destructors of captured objects that
    // call back in find them empty. No completion callbacks run.
    auto all = std::move(active_);
    all.insert(all.end(), added_.begin(), added_.end());
    active_.clear();
    added_.clear();
    for (auto& s : all) s->Release();
}

int Tweens::ActiveCount() const {
    int n = 0;
    for (auto* list : {&active_, &added_})
        for (auto& s : *list)
            if (!s->finished && !s->TargetGone()) ++n;
    return n;
}

// updating_ sends new tweens to added_ for the length of the pass, so they first advance on the
// next Update.
void Tweens::Update(float scaledDelta, float unscaledDelta) {
    updating_ = true;
    // A snapshot: callbacks may start, kill or complete tweens (or KillAll) while we walk.
    auto pass = active_;
    for (auto& s : pass) {
        if (s->finished) continue;
        if (s->TargetGone()) {
            s->Release();
            continue;
        }
        try {
            s->elapsed += s->unscaled ? unscaledDelta : scaledDelta;
            if (s->elapsed < s->delay) continue;
            if (!s->begun) {
                s->begun = true;
                if (s->begin) s->begin();
            }
            // Time beyond the delay counts: delay 0.5 and elapsed 0.6 start the animation 0.1 s
            // in.
            float run = s->elapsed - s->delay;
            // The tolerance keeps float sums of frame times (ten 0.1 s frames) from costing a frame.
            if (run >= s->duration - 1e-6f) {
                s->Finish(true);
            } else if (s->apply) {
                s->apply(Evaluate(s->ease, run / s->duration), false);
            }
        } catch (const std::exception& e) {
            // A failing callback ends its own tween, not the frame.
            Log::Error(std::string("tween callback failed: ") + e.what());
            s->Release();
        } catch (...) {
            Log::Error("tween callback failed with an unknown exception");
            s->Release();
        }
    }
    updating_ = false;
    std::erase_if(active_, [](auto& s) { return s->finished || s->TargetGone(); });
    // A tween killed while waiting in added_ moves over too; the next Update skips it and then
    // erases it.
    for (auto& s : added_) active_.push_back(std::move(s));
    added_.clear();
}

}  // namespace engine
