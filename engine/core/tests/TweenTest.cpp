/*
 * Checks the easing curves and the tween scheduler. Update takes a scaled and an unscaled delta,
 * advances the tweens and runs their callbacks, while a TweenHandle configures, completes or kills
 * a single tween. The tests that need transforms or targets use a World but mostly call Update on
 * its tweens directly, to control the time exactly. The later ones fix what happens when a
 * callback starts, kills or throws during a pass, and when a target object is destroyed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Easing, EveryCurveStartsAtZeroEndsAtOneAndClampsItsInput) {
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
                   Ease::InOutCubic, Ease::OutBack, Ease::InBack, Ease::OutBounce, Ease::InOutSine}) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_NEAR(Evaluate(e, 0), 0, 1e-6f);
        EXPECT_NEAR(Evaluate(e, 1), 1, 1e-6f);
        // Inputs outside [0, 1] answer like the nearer end, so a time past the end cannot carry a
        // curve beyond its final value.
        EXPECT_NEAR(Evaluate(e, -1), 0, 1e-6f);
        EXPECT_NEAR(Evaluate(e, 3), 1, 1e-6f);
    }
}

TEST(Easing, KnownPointsOfEachCurve) {
    struct Case { Ease ease; float t, expected; };
    // The values follow from the formulas: OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, and InOutCubic
    // at 0.25 is 4 * 0.25^3 = 0.0625. The two OutBounce points are where the curve touches 1
    // between bounces.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},      {Ease::InQuad, 0.5f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},   {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutBounce, 1 / 2.75f, 1.0f}, {Ease::OutBounce, 2 / 2.75f, 1.0f},
    };
    for (auto& c : cases) EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease) << " at " << c.t;
    // The back curves leave the [0, 1] range on purpose.
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);
    EXPECT_LT(Evaluate(Ease::InBack, 0.3f), 0.0f);
}

TEST(Tween, ValueFollowsItsEaseAndLandsExactlyOnTheEnd) {
    Tweens tweens;
    // Starts outside the 0 to 10 range, so a setter that never ran cannot pass for a tween value.
    float value = -1;
    int completed = 0;
    auto h = tweens.Value(0, 10, 1, [&](float v) { value = v; }).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    tweens.Update(0.25f, 0.25f);
    EXPECT_NEAR(value, 2.5f, 1e-5f);
    tweens.Update(0.5f, 0.5f);
    EXPECT_NEAR(value, 7.5f, 1e-5f);
    EXPECT_TRUE(h.IsActive());
    // The total is now 1.05 s, past the end. The value must be exactly 10, not an extrapolated
    // 10.5, hence the exact comparison below.
    tweens.Update(0.3f, 0.3f);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0);
    // A finished tween must not complete a second time.
    tweens.Update(1, 1);
    EXPECT_EQ(completed, 1);
}

TEST(Tween, DelayedCallRunsOnceWhenItsScaledTimeIsUp) {
    Tweens tweens;
    int calls = 0, completed = 0;
    tweens.DelayedCall(1.0f, [&] { ++calls; }).OnComplete([&] { ++completed; });
    // Ten frames of 0.1 s add up to the delay despite float rounding.
    for (int i = 0; i < 9; ++i) tweens.Update(0.1f, 0.1f);
    EXPECT_EQ(calls, 0);
    tweens.Update(0.1f, 0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(completed, 1);
    // Paused scaled time holds a call back; the unscaled option runs on anyway.
    int paused = 0, unscaled = 0;
    tweens.DelayedCall(0.5f, [&] { ++paused; });
    tweens.DelayedCall(0.5f, [&] { ++unscaled; }).SetUpdateUnscaled();
    // No scaled time passes but 1 s of unscaled time does, which is more than either delay of 0.5
    // s.
    tweens.Update(0, 1);
    EXPECT_EQ(paused, 0);
    EXPECT_EQ(unscaled, 1);
}

TEST(Tween, CompleteKillAndTheirCallbacks) {
    // What Complete and Kill do to a delayed call and to a value tween.
    struct Case { bool delayedCall, complete; float expectedValue; int expectedCalls, expectedCompleted; };
    const Case cases[] = {
        {true, true, 0, 0, 0},    // a completed delayed call is cancelled
        {true, false, 0, 0, 0},
        {false, true, 8, 0, 1},   // a completed value tween jumps to its end and completes
        {false, false, 2, 0, 0},  // a killed one stays where it was
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.delayedCall ? "call " : "value ") + (c.complete ? "complete" : "kill"));
        Tweens tweens;
        float value = 0;
        int calls = 0, completed = 0;
        TweenHandle h = c.delayedCall ? tweens.DelayedCall(1, [&] { ++calls; })
                                      : tweens.Value(0, 8, 1, [&](float v) { value = v; }).SetEase(Ease::Linear);
        // Attached through the handle, so the same line serves both kinds of tween.
        h.OnComplete([&] { ++completed; });
        // A quarter of the 1 s duration: the linear value tween stands at 8 * 0.25 = 2, which is
        // the value a kill has to preserve.
        tweens.Update(0.25f, 0.25f);
        if (c.complete) h.Complete();
        else h.Kill();
        EXPECT_FALSE(h.IsActive());
        // Another 2 s, well past the end, so a tween that was still alive would change the value
        // or the counts.
        for (int i = 0; i < 4; ++i) tweens.Update(0.5f, 0.5f);
        // On an ended tween this must do nothing; otherwise the completed value tween would count
        // 2 completions.
        h.Complete();
        EXPECT_NEAR(value, c.expectedValue, 1e-5f);
        EXPECT_EQ(calls, c.expectedCalls);
        EXPECT_EQ(completed, c.expectedCompleted);
    }
}

TEST(Tween, EmptyHandlesIgnoreEveryCall) {
    TweenHandle h;
    h.Complete();
    h.Kill();
    // The setters can be chained on an empty handle too, and FAIL reports it if the callback is
    // ever run.
    h.SetEase(Ease::InQuad).SetDelay(1).SetTarget(nullptr).OnComplete([] { FAIL(); });
    EXPECT_FALSE(h);
}

TEST(Tween, DelayHoldsTheStartAndTransformTweensReadTheirStartWhenTheyBegin) {
    World world;
    GameObject* o = world.CreateObject("Mover");
    o->transform()->SetPosition({0, 0, 0});
    auto h = world.tweens().Move(o->transform(), {10, 0, 0}, 1).SetDelay(0.5f).SetEase(Ease::Linear);
    world.tweens().Update(0.4f, 0.4f);
    ExpectNear(o->transform()->position(), {0, 0, 0});
    // Moved by someone else during the delay: the tween starts from there.
    o->transform()->SetPosition({4, 0, 0});
    // This uses up the 0.5 s delay, and the start is read as x = 4. Half the duration later x is 4
    // + 6 * 0.5 = 7; a start read at creation would have given 5.
    world.tweens().Update(0.1f, 0.1f);
    world.tweens().Update(0.5f, 0.5f);
    ExpectNear(o->transform()->position(), {7, 0, 0});
    world.tweens().Update(0.5f, 0.5f);
    // Compared exactly: the last step sets the end value itself.
    EXPECT_EQ(o->transform()->position(), (Vector3{10, 0, 0}));
    EXPECT_FALSE(h.IsActive());
}

TEST(Tween, ScaleAndLocalRotateReachTheirTargets) {
    World world;
    Transform* t = world.CreateObject("Spinner")->transform();
    world.tweens().Scale(t, {3, 3, 3}, 1).SetEase(Ease::Linear);
    // Runs on the same transform at the same time as the scale tween, and neither may end the
    // other.
    world.tweens().LocalRotate(t, {0, 90, 0}, 1).SetEase(Ease::Linear);
    world.tweens().Update(0.5f, 0.5f);
    // Scale starts at 1, so halfway to 3 is 2. Half of the 90 degree yaw is 45 degrees, which
    // turns forward into (sin 45, 0, cos 45), both sqrt(0.5).
    ExpectNear(t->localScale(), {2, 2, 2});
    ExpectNear(t->localRotation() * Vector3::Forward(), {std::sqrt(0.5f), 0, std::sqrt(0.5f)});
    world.tweens().Update(0.5f, 0.5f);
    ExpectNear(t->localScale(), {3, 3, 3});
    ExpectNear(t->localRotation() * Vector3::Forward(), {1, 0, 0});
}

TEST(Tween, TweensStartedDuringAPassBeginOnTheNextOne) {
    Tweens tweens;
    std::vector<std::string> order;
    tweens.DelayedCall(0, [&] {
        order.push_back("first");
        // Added while Update is running its pass. Even with no delay it waits for the next pass,
        // so a call that keeps scheduling itself cannot trap Update in an endless loop.
        tweens.DelayedCall(0, [&] { order.push_back("second"); });
    });
    tweens.Update(0.1f, 0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"first"}));
    EXPECT_EQ(tweens.ActiveCount(), 1);
    tweens.Update(0.1f, 0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

TEST(Tween, CallbacksMayKillOrCompleteOtherTweensAndKillAll) {
    Tweens tweens;
    float value = 0;
    int later = 0, valueCompleted = 0;
    // Lasts 10 s, so within the 0.6 s of this test the value can reach 1 only through Complete.
    TweenHandle valueTween = tweens.Value(0, 1, 10, [&](float v) { value = v; }).OnComplete([&] { ++valueCompleted; });
    TweenHandle laterCall = tweens.DelayedCall(0.5f, [&] { ++later; });
    tweens.DelayedCall(0.1f, [&] {
        valueTween.Complete();
        laterCall.Kill();
        // Called from inside a tween's own callback, and twice, so KillAll must cope with the
        // running tween and with tweens already ended.
        tweens.KillAll();
        tweens.KillAll();
    });
    tweens.Update(0.3f, 0.3f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(valueCompleted, 1);
    // The total is now 0.6 s, past the 0.5 s of the killed call, which would have fired by now.
    tweens.Update(0.3f, 0.3f);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(valueCompleted, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST(Tween, ATargetedTweenDiesWithItsObject) {
    World world;
    GameObject* target = world.CreateObject("Target");
    GameObject* other = world.CreateObject("Other");
    int calls = 0;
    TweenHandle call = world.tweens().DelayedCall(1, [&] { ++calls; }).SetTarget(target);
    // Has no SetTarget: a transform tween is tied to the transform's object by itself.
    TweenHandle move = world.tweens().Move(target->transform(), {5, 0, 0}, 1);
    TweenHandle untouched = world.tweens().DelayedCall(1, [&] { ++calls; }).SetTarget(other);
    world.Destroy(target);
    // Destroy only queues, so the tweens end during this Tick.
    world.Tick(0.02f);
    EXPECT_FALSE(call.IsActive());
    EXPECT_FALSE(move.IsActive());
    EXPECT_TRUE(untouched.IsActive());
    // Enough time for both delayed calls, but only the one on the surviving object may add to
    // calls.
    world.tweens().Update(2, 2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(world.tweens().ActiveCount(), 0);
}

TEST(Tween, KillTargetKillsOrCompletesOnlyThatObjectsTweens) {
    World world;
    GameObject* a = world.CreateObject("A");
    GameObject* b = world.CreateObject("B");
    world.tweens().Move(a->transform(), {1, 0, 0}, 1);
    world.tweens().Scale(a->transform(), {2, 2, 2}, 1);
    world.tweens().Move(b->transform(), {1, 0, 0}, 1);
    // No Update has run yet, so completing must also work for tweens that have not begun. The
    // result is the number of tweens ended.
    EXPECT_EQ(world.tweens().KillTarget(a, true), 2);
    EXPECT_EQ(a->transform()->position(), (Vector3{1, 0, 0}));
    EXPECT_EQ(a->transform()->localScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(world.tweens().ActiveCount(), 1);
    // Without the second argument the tween is killed in place, so b stays at the origin.
    EXPECT_EQ(world.tweens().KillTarget(b), 1);
    EXPECT_EQ(b->transform()->position(), (Vector3{0, 0, 0}));
    EXPECT_EQ(world.tweens().KillTarget(nullptr), 0);
}

TEST(Tween, AThrowingCallbackIsLoggedAndEndsOnlyItsTween) {
    std::vector<std::string> errors;
    // The sink is global and refers to the local errors, so it is reset before the test returns.
    Log::SetSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors.emplace_back(text);
    });
    Tweens tweens;
    int after = 0;
    tweens.DelayedCall(0, [] { throw std::runtime_error("boom"); });
    // Queued behind the throwing call and due in the same pass, which shows that the pass goes on
    // after the exception.
    tweens.DelayedCall(0, [&] { ++after; });
    EXPECT_NO_THROW(tweens.Update(0.1f, 0.1f));
    Log::SetSink(nullptr);
    EXPECT_EQ(after, 1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
}

}  // namespace
}  // namespace engine
