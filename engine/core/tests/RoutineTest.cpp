/*
 * Checks the coroutine scheduler: when a routine steps, how waits end, and how stopping,
 * exceptions and owner destruction end it. Start only registers a routine, and each Update resumes
 * those whose wait is over. The coroutines here report through references to locals of the test,
 * so those locals must outlive the Routines or World that holds the frames. Most tests drive a
 * bare Routines by hand; the owner test goes through World::Tick, because destruction happens
 * there.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Sets a flag when the coroutine frame holding it is destroyed.
struct FrameGuard {
    // Written when the frame dies, so the flag must outlive the frame.
    bool* destroyed;
    ~FrameGuard() { *destroyed = true; }
};

// Logs one step per resume and never finishes by itself, so its frame goes away only when someone
// else ends it. Without a flag the guard writes to a local; that local is declared before the
// guard and is therefore still alive when the guard's destructor runs.
Routine Ticker(std::vector<std::string>& log, bool* destroyed = nullptr) {
    bool ignored = false;
    FrameGuard guard{destroyed ? destroyed : &ignored};
    for (int i = 0;; ++i) {
        log.push_back("step " + std::to_string(i));
        co_await NextFrame{};
    }
}

Routine WaitThenMark(float seconds, bool& done) {
    co_await WaitForSeconds{seconds};
    done = true;
}

TEST(Routine, FirstStepRunsOnTheFirstUpdateAfterStart) {
    Routines routines;
    std::vector<std::string> log;
    RoutineHandle h = routines.Start(Ticker(log));
    EXPECT_TRUE(log.empty()) << "Start must not run the routine";
    EXPECT_TRUE(h.IsRunning());
    routines.Update(0.1f);
    routines.Update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"step 0", "step 1"}));
    EXPECT_EQ(routines.RunningCount(), 1);
}

TEST(Routine, WaitForSecondsCountsScaledTime) {
    // Frames as (scaled delta) and the frame on which the 1 s wait is over (0-based, after the
    // first step that starts the wait).
    struct Case { float delta; int framesAfterStart; };
    // The wait ends on the first frame whose summed delta reaches 1 s: 0.25 needs exactly 4
    // frames, 0.3 also needs 4 because three give only 0.9, and 2.0 overshoots in one. Ten frames
    // of 0.1 must be enough whatever float rounding leaves over.
    const Case cases[] = {{0.1f, 10}, {0.25f, 4}, {0.3f, 4}, {1.0f, 1}, {2.0f, 1}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.delta);
        Routines routines;
        bool done = false;
        routines.Start(WaitThenMark(1.0f, done));
        routines.Update(c.delta);  // first step: the wait begins
        int frames = 0;
        // The cap turns a wait that never ends into a failed comparison instead of a hang.
        while (!done && frames < 100) {
            routines.Update(c.delta);
            ++frames;
        }
        EXPECT_EQ(frames, c.framesAfterStart);
        EXPECT_EQ(routines.RunningCount(), 0);
    }
    // Paused time holds the wait.
    Routines routines;
    bool done = false;
    routines.Start(WaitThenMark(0.5f, done));
    for (int i = 0; i < 20; ++i) routines.Update(0);
    EXPECT_FALSE(done);
}

TEST(Routine, WaitUntilChecksItsPredicateEveryFrame) {
    Routines routines;
    int checks = 0;
    bool ready = false, done = false;
    // The state comes in as parameters, not captures: a lambda coroutine's captures live in the
    // closure object, while its parameters are kept in the coroutine frame.
    auto body = [](int& checks, bool& ready, bool& done) -> Routine {
        co_await WaitUntil{[&] { ++checks; return ready; }};
        done = true;
    };
    routines.Start(body(checks, ready, done));
    routines.Update(0.1f);
    routines.Update(0.1f);
    routines.Update(0.1f);
    // The first Update only runs the body up to the wait, so three Updates make two checks.
    EXPECT_EQ(checks, 2);
    EXPECT_FALSE(done);
    ready = true;
    routines.Update(0.1f);
    EXPECT_TRUE(done);
    EXPECT_EQ(checks, 3);
}

TEST(Routine, StopEndsTheRoutineAndFreesItsFrame) {
    Routines routines;
    std::vector<std::string> log;
    bool destroyed = false;
    RoutineHandle h = routines.Start(Ticker(log, &destroyed));
    routines.Update(0.1f);
    h.Stop();
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(routines.RunningCount(), 0);
    routines.Update(0.1f);
    // The handle and the count change as soon as Stop returns, but the frame is only required to
    // be gone after the next Update.
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(log.size(), 1u);
    h.Stop();  // a stopped handle ignores Stop
    RoutineHandle empty;
    empty.Stop();
    EXPECT_FALSE(empty.IsRunning());
}

TEST(Routine, ARoutineMayStartAndStopRoutinesWhileItRuns) {
    Routines routines;
    std::vector<std::string> log, childLog;
    RoutineHandle self;
    auto body = [](Routines& routines, RoutineHandle& self, std::vector<std::string>& log,
                   std::vector<std::string>& childLog) -> Routine {
        routines.Start(Ticker(childLog));
        log.push_back("started child");
        // The routine stops itself while its own frame is executing, so the step runs on to the
        // co_await and is not resumed from there.
        self.Stop();
        co_await NextFrame{};
        log.push_back("after stop");
    };
    // self is assigned after Start returns. That is early enough, since the body first reads it
    // during Update.
    self = routines.Start(body(routines, self, log, childLog));
    routines.Update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"started child"}));
    EXPECT_TRUE(childLog.empty()) << "a routine started during the pass steps on the next one";
    routines.Update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"started child"}));
    EXPECT_EQ(childLog, (std::vector<std::string>{"step 0"}));
    routines.StopAll();
    EXPECT_EQ(routines.RunningCount(), 0);
}

TEST(Routine, AnExceptionIsLoggedAndEndsOnlyThatRoutine) {
    std::vector<std::string> errors;
    // The sink is global and captures a local by reference, so it has to be reset before this test
    // returns.
    Log::SetSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors.emplace_back(text);
    });
    Routines routines;
    std::vector<std::string> log;
    auto failing = []() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("probe failed");
    };
    RoutineHandle bad = routines.Start(failing());
    routines.Start(Ticker(log));
    routines.Update(0.1f);
    // The first Update brought the routine to its co_await, so the exception is thrown inside this
    // one. The ticker beside it still steps in all three.
    EXPECT_NO_THROW(routines.Update(0.1f));
    EXPECT_NO_THROW(routines.Update(0.1f));
    Log::SetSink(nullptr);
    EXPECT_FALSE(bad.IsRunning());
    EXPECT_EQ(log.size(), 3u);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("probe failed"), std::string::npos);
}

TEST(Routine, DestroyingTheOwnerStopsAndFreesTheRoutine) {
    World world;
    GameObject* owner = world.CreateObject("Owner");
    std::vector<std::string> log, freeLog;
    bool destroyed = false;
    RoutineHandle owned = world.routines().Start(Ticker(log, &destroyed), owner);
    world.routines().Start(Ticker(freeLog));
    world.Tick(0.02f);
    world.Destroy(owner);
    world.Tick(0.02f);  // still in the tree during this frame's routines
    EXPECT_EQ(log.size(), 2u);
    EXPECT_FALSE(owned.IsRunning());
    world.Tick(0.02f);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_TRUE(destroyed);
    // The routine without an owner stepped in all three Ticks and is the one still counted below.
    EXPECT_EQ(freeLog.size(), 3u);
    EXPECT_EQ(world.routines().RunningCount(), 1);
}

}  // namespace
}  // namespace engine
