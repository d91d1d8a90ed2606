/*
 * Steps an Animator through 0.1 s frames and checks its state, the sprite it puts on the child's
 * SpriteRenderer and the events its object receives. The fixture writes the PNG frames, builds the
 * object described by kUnit and keeps pointers to the parts the tests inspect. A test sets
 * parameters or calls Play, then calls Run, because transitions and events are handled in Update.
 * The last test loads bad JSON instead and looks for the field's path in the DataError.
 */
#include <gtest/gtest.h>

#include "engine/core/Json.h"
#include "engine/render/tests/RenderTestWorld.h"

namespace engine::test {
namespace {

// Collects the animation events its object receives.
class EventLog : public ComponentOf<EventLog> {
public:
    static constexpr const char* kTypeName = "EventLog";
    std::vector<std::string> names;
    // Optional hook that lets a test act from inside event delivery; it is tested before the call
    // because calling an empty std::function throws.
    std::function<void(const std::string&)> onEvent;
    void OnAnimationEvent(const std::string& name) override {
        // Recorded before the hook runs, so an event is logged even when its handler changes the
        // Animator's state.
        names.push_back(name);
        if (onEvent) onEvent(name);
    }
};

// Clip lengths follow from frames / fps: Idle and Walk last 2 / 4 = 0.5 s, Attack 3 / 10 = 0.3 s,
// Death 2 / 10 = 0.2 s. Walk gives no "loop" and still loops, while Death has no "exitTo" and so
// holds its end. The Die transition has no "from" and applies in any state. Attack's events are
// listed with frame 1 before frame 0, so a test can tell delivery order from list order.
const char* kUnit = R"({"name": "Unit", "components": [
  {"type": "Animator", "defaultState": "Idle",
   "clips": {
     "Idle":   {"frames": ["F/Idle0", "F/Idle1"], "fps": 4, "loop": true},
     "Walk":   {"frames": ["F/Walk0", "F/Walk1"], "fps": 4},
     "Attack": {"frames": ["F/Atk0", "F/Atk1", "F/Atk2"], "fps": 10, "loop": false, "exitTo": "Idle"},
     "Death":  {"frames": ["F/Atk2", "F/Idle0"], "fps": 10, "loop": false}},
   "transitions": [
     {"from": "Idle", "to": "Walk", "bool": "Walk", "value": true},
     {"from": "Walk", "to": "Idle", "bool": "Walk", "value": false},
     {"to": "Death", "trigger": "Die"},
     {"from": "Walk", "to": "Attack", "trigger": "Attack"},
     {"from": "Idle", "to": "Attack", "trigger": "Attack"}],
   "events": [{"clip": "Attack", "frame": 1, "name": "Hit"}, {"clip": "Attack", "frame": 0, "name": "Swing"},
              {"clip": "Idle", "frame": 0, "name": "IdleStart"}]}],
  "children": [{"name": "Model", "components": [{"type": "SpriteRenderer"}, {"type": "EventLog"}]}]})";

// The pointers refer to objects inside t.world, and gtest builds a new fixture for each test, so
// no state or parameter carries over.
struct AnimatorTest : ::testing::Test {
    RenderTestWorld t;
    GameObject* unit = nullptr;
    Animator* animator = nullptr;
    SpriteRenderer* renderer = nullptr;

    void SetUp() override {
        // Must come before the template is parsed, since kUnit names EventLog as a component type.
        t.world.components().Register<EventLog>();
        const char* names[] = {"F/Idle0", "F/Idle1", "F/Walk0", "F/Walk1", "F/Atk0", "F/Atk1", "F/Atk2"};
        Uint8 shade = 10;
        // The frames must exist before kUnit is loaded, because a missing frame makes loading
        // fail. Each file gets its own red value, 40, 70 and so on up to 220, which still fits a
        // Uint8.
        for (const char* n : names) t.WritePng(n, 2, 2, {shade += 30, 0, 0, 255});
        unit = t.Instantiate(Json::parse(kUnit));
        animator = unit->GetComponent<Animator>();
        renderer = unit->transform()->Find("Model")->gameObject()->GetComponent<SpriteRenderer>();
    }
    // The tests compare shared_ptrs, so they rely on the resources returning the same Sprite
    // object for repeated loads of one path.
    std::shared_ptr<Sprite> Frame(const char* path) { return t.world.resources().Load<Sprite>(path); }
    // Frames of 0.1 s.
    void Run(int frames) { t.Run(frames, 0.1f); }
};

TEST_F(AnimatorTest, DefaultStateShowsItsFirstFrameAtOnceAndFramesFollowTime) {
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_EQ(renderer->sprite(), Frame("F/Idle0")) << "the child's SpriteRenderer is driven";
    // 4 fps: a frame lasts 0.25 s.
    struct Step { int frames; const char* sprite; float normalized; };
    // Steps add up: after 2, 3, 5, 6 and 8 frames the clip is at 0.2, 0.3, 0.5, 0.6 and 0.8 s. At
    // 0.8 s the normalized time is 0.8 / 0.5 = 1.6, and 0.3 s into the second lap is past 0.25 s,
    // hence Idle1.
    const Step steps[] = {{2, "F/Idle0", 0.4f}, {1, "F/Idle1", 0.6f}, {2, "F/Idle0", 1.0f}, {1, "F/Idle0", 1.2f}, {2, "F/Idle1", 1.6f}};
    for (const auto& s : steps) {
        Run(s.frames);
        EXPECT_EQ(renderer->sprite(), Frame(s.sprite)) << "at " << animator->normalizedTime();
        EXPECT_NEAR(animator->normalizedTime(), s.normalized, 1e-3f) << "looping clips count laps";
    }
}

TEST_F(AnimatorTest, BoolParameterSwitchesStatesBothWays) {
    EXPECT_FALSE(animator->GetBool("Walk"));
    animator->SetBool("Walk", true);
    EXPECT_EQ(animator->currentState(), "Idle") << "transitions are taken in Update";
    Run(1);
    EXPECT_EQ(animator->currentState(), "Walk");
    EXPECT_EQ(renderer->sprite(), Frame("F/Walk0"));
    // The frame that took the transition already counts toward Walk: 1 + 5 frames make 0.6 s, and
    // 0.6 / 0.5 = 1.2. A restart on the held bool would give a smaller value.
    Run(5);
    EXPECT_EQ(animator->currentState(), "Walk") << "a held bool does not restart the state";
    EXPECT_NEAR(animator->normalizedTime(), 1.2f, 1e-3f);
    animator->SetBool("Walk", false);
    Run(1);
    EXPECT_EQ(animator->currentState(), "Idle");
}

TEST_F(AnimatorTest, TriggerFiresOnceAndOneShotClipExitsToItsState) {
    animator->SetTrigger("Attack");
    Run(1);
    EXPECT_EQ(animator->currentState(), "Attack");
    EXPECT_FALSE(animator->IsTriggerSet("Attack")) << "used up by the transition";
    EXPECT_EQ(renderer->sprite(), Frame("F/Atk1")) << "10 fps, 0.1 s in";
    Run(1);
    EXPECT_EQ(renderer->sprite(), Frame("F/Atk2"));
    EXPECT_NEAR(animator->normalizedTime(), 2.0f / 3.0f, 1e-3f);
    // The third step brings Attack to 0.3 s, so the exit to Idle and the switch to its first
    // sprite happen in this same Update.
    Run(1);
    EXPECT_EQ(animator->currentState(), "Idle") << "0.3 s is the clip's length";
    EXPECT_EQ(renderer->sprite(), Frame("F/Idle0"));
}

TEST_F(AnimatorTest, TriggerWaitsForAStateThatUsesIt) {
    animator->SetTrigger("Attack");
    animator->Play("Death");
    // Runs 0.3 s over a 0.2 s clip, so the time has to be held at 1 and not reach 1.5.
    Run(3);
    EXPECT_EQ(animator->currentState(), "Death") << "no transition from Death uses Attack";
    EXPECT_TRUE(animator->IsTriggerSet("Attack"));
    EXPECT_NEAR(animator->normalizedTime(), 1.0f, 1e-6f) << "a one-shot clip stops at its end";
    EXPECT_EQ(renderer->sprite(), Frame("F/Idle0")) << "and holds its last frame";
    // Without this reset the waiting trigger would take the Idle to Attack transition on the next
    // Run.
    animator->ResetTrigger("Attack");
    animator->Play("Idle");
    Run(1);
    EXPECT_EQ(animator->currentState(), "Idle");
}

TEST_F(AnimatorTest, AnyStateTriggerInterruptsAndPlayIgnoresUnknownStates) {
    // Leaves the default state first, so that Die is seen to fire from a state its transition does
    // not name.
    animator->SetBool("Walk", true);
    Run(1);
    animator->SetTrigger("Die");
    Run(1);
    EXPECT_EQ(animator->currentState(), "Death");
    animator->Play("Fly");
    EXPECT_EQ(animator->currentState(), "Death");
    EXPECT_FALSE(animator->HasState("Fly"));
}

TEST_F(AnimatorTest, EventsReachTheObjectOncePerFramePassed) {
    auto* log = unit->AddComponent<EventLog>();
    // The transition is taken before Idle's own frame 0 event goes out, which is why the expected
    // list has no IdleStart.
    animator->SetTrigger("Attack");
    Run(1);
    EXPECT_EQ(log->names, (std::vector<std::string>{"Swing", "Hit"})) << "a step over two frames sends both, in order";
    Run(1);
    EXPECT_EQ(log->names.size(), 2u);
    // The first of these two steps ends Attack and enters Idle; the second one sends Idle's frame
    // 0 event.
    Run(1);
    Run(1);
    EXPECT_EQ(log->names.back(), "IdleStart") << "frame 0 of the next state, on the Update after entering it";
    auto* childLog = renderer->gameObject()->GetComponent<EventLog>();
    EXPECT_TRUE(childLog->names.empty()) << "events go to the Animator's own object";
}

TEST_F(AnimatorTest, EventHandlerThatPlaysAnotherStateStopsTheOldClip) {
    auto* log = unit->AddComponent<EventLog>();
    // Calls Play while the Animator is still delivering events. The 0.1 s step covers frames 0 and
    // 1 of Attack, so Hit would follow Swing if delivery went on after the state changed.
    log->onEvent = [&](const std::string& name) {
        if (name == "Swing") animator->Play("Walk");
    };
    animator->Play("Attack");
    Run(1);
    EXPECT_EQ(log->names, std::vector<std::string>{"Swing"});
    EXPECT_EQ(animator->currentState(), "Walk");
}

TEST_F(AnimatorTest, CopiesAnimateOnTheirOwn) {
    // Clones the live object with its child, so the copy drives its own Model while both Animators
    // point to one controller.
    GameObject* copy = t.world.Instantiate(*unit);
    auto* other = copy->GetComponent<Animator>();
    EXPECT_EQ(other->controller(), animator->controller()) << "the clips are shared";
    other->SetTrigger("Attack");
    Run(1);
    EXPECT_EQ(other->currentState(), "Attack");
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_EQ(copy->transform()->Find("Model")->gameObject()->GetComponent<SpriteRenderer>()->sprite(), Frame("F/Atk1"));
    EXPECT_EQ(renderer->sprite(), Frame("F/Idle0"));
}

TEST_F(AnimatorTest, BadAnimatorDataFailsNamingTheField) {
    struct Case { const char* fields; const char* where; };
    // Each entry pairs JSON spliced in after the Animator's type with the path the error must
    // contain. Unknown keys are errors too, frame indices must lie within the clip (frame 1 of a
    // one-frame clip fails), and exitTo is refused on a clip that loops, which is the default. A
    // transition with neither bool nor trigger is reported as the whole entry.
    const Case cases[] = {
        {R"("clips": {"Idle": {"frames": []}})", "clips.Idle.frames"},
        {R"("clips": {"Idle": {"frames": ["F/Nope"]}})", "clips.Idle.frames"},
        {R"("clips": {"Idle": {"frames": ["F/Idle0"], "fps": 0}})", "clips.Idle.fps"},
        {R"("clips": {"Idle": {"frames": ["F/Idle0"], "exitTo": "Idle"}})", "clips.Idle.exitTo"},
        {R"("clips": {"Idle": {"frames": ["F/Idle0"], "loop": false, "exitTo": "Run"}})", "clips.Idle.exitTo"},
        {R"("clips": {"Idle": {"frames": ["F/Idle0"], "speed": 2}})", "clips.Idle.speed"},
        {R"("clips": {"Idle": {"frames": ["F/Idle0"]}}, "defaultState": "Run")", "defaultState"},
        {R"("clips": {"Idle": {"frames": ["F/Idle0"]}}, "transitions": [{"to": "Run", "bool": "B"}])", "transitions[0].to"},
        {R"("clips": {"Idle": {"frames": ["F/Idle0"]}}, "transitions": [{"from": "X", "to": "Idle", "trigger": "T"}])", "transitions[0].from"},
        {R"("clips": {"Idle": {"frames": ["F/Idle0"]}}, "transitions": [{"to": "Idle"}])", "transitions[0]"},
        {R"("clips": {"Idle": {"frames": ["F/Idle0"]}}, "transitions": [{"to": "Idle", "trigger": "T", "when": 1}])", "transitions[0].when"},
        {R"("clips": {"Idle": {"frames": ["F/Idle0"]}}, "events": [{"clip": "Idle", "frame": 1, "name": "E"}])", "events[0].frame"},
        {R"("clips": {"Idle": {"frames": ["F/Idle0"]}}, "events": [{"clip": "Idle", "frame": 0}])", "events[0].name"},
    };
    for (const auto& c : cases) {
        std::string json = std::string(R"({"components": [{"type": "Animator", )") + c.fields + "}]}";
        // Catching inside the loop lets the remaining cases run after one of them fails.
        try {
            t.Instantiate(Json::parse(json));
            ADD_FAILURE() << c.fields << " loaded";
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("components[0].") + c.where), std::string::npos)
                << c.fields << " -> " << e.what();
        }
    }
}

}  // namespace
}  // namespace engine::test
