// Tweens: one-shot delayed calls and value, rotation and scale animations with easing, run by the
// World once per frame after the behaviours' Update, on scaled frame time.
// Complete() jumps a tween to its end value and finishes it; for a delayed call it finishes without
// running the callback (callers complete their pending calls when they are disposed). Kill() stops a
// tween where it is. A tween bound to an object stops by itself once that object is destroyed.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, OutBack, InBack, OutBounce, InOutSine };
float Evaluate(Ease ease, float t);  // t in [0,1] -> eased progress

struct TweenState;

// A handle to a running tween; empty handles and finished tweens ignore every call.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<TweenState> s) : state_(std::move(s)) {}
    bool IsActive() const;
    void Complete();
    void Kill();
    // Called once when the tween reaches its end (not after Kill, nor after Complete of a delayed call).
    TweenHandle& OnComplete(std::function<void()> callback);
    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(float seconds);
    // Ties the tween to an object: it is killed once the object is destroyed.
    TweenHandle& SetTarget(GameObject* target);
    // Runs on unscaled time (ignores Time::timeScale).
    TweenHandle& SetUpdateUnscaled(bool unscaled = true);
    explicit operator bool() const { return IsActive(); }

private:
    std::shared_ptr<TweenState> state_;
};

class Tweens {
public:
    TweenHandle DelayedCall(float delay, std::function<void()> callback);
    TweenHandle Value(float from, float to, float duration, std::function<void(float)> setter);
    TweenHandle LocalRotate(Transform* target, Vector3 toEuler, float duration);
    TweenHandle Scale(Transform* target, Vector3 to, float duration);
    TweenHandle Move(Transform* target, Vector3 toWorld, float duration);
    // Kills every tween tied to `target`; with complete, completes them instead.
    int KillTarget(GameObject* target, bool complete = false);
    void KillAll();
    int ActiveCount() const;
    // Advances every tween; tweens started during the pass begin on the next one.
    void Update(float scaledDelta, float unscaledDelta);

private:
    std::vector<std::shared_ptr<TweenState>> active_;
    std::vector<std::shared_ptr<TweenState>> added_;
    bool updating_ = false;
    friend class TweenHandle;
};

}  // namespace engine
