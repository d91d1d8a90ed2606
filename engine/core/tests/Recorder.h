// A component that writes every lifecycle call into a shared log, for order tests.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace engine::test {

inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// The calls logged so far; the log starts over.
inline std::vector<std::string> TakeCalls() {
    auto out = Calls();
    Calls().clear();
    return out;
}

class Recorder : public ComponentOf<Recorder> {
public:
    static constexpr const char* kTypeName = "Recorder";
    std::string label = "?";
    std::function<void(Recorder&)> onAwake, onUpdate, onDestroy;

    void Load(const JsonReader& r) override { r.Read("label", label); }
    void Awake() override { Log("Awake"); if (onAwake) onAwake(*this); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); if (onUpdate) onUpdate(*this); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); if (onDestroy) onDestroy(*this); }

private:
    void Log(const char* what) { Calls().push_back(label + "." + what); }
};

// A world over the engine's test resources with the Recorder registered.
struct TestWorld {
    World world;
    TestWorld() {
        world.resources().Mount(LANEFALL_TEST_RESOURCES);
        world.components().Register<Recorder>();
        Calls().clear();
    }
};

}  // namespace engine::test
