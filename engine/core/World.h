// The running world: scenes and their object trees, the lifecycle, the destroy queue, time, tweens,
// routines, the random source, resources and the component registry. One World is current at a
// time (World::Current()); tests make their own.
//
// One frame (World::Tick), in this order:
//   1. time advances (fixed step or measured)        2. pending Start calls, then Update
//   3. tweens and delayed calls                       4. frame routines
//   5. LateUpdate                                     6. fixed steps (FixedUpdate, as many as are due)
//   7. the destroy queue (OnDisable, OnDestroy, detach; Refs read null)
//   8. a pending scene activation (old scene destroyed, new scene awake, sceneLoaded raised)
// Input polling before step 2, and rendering and pacing after step 8, belong to the Engine.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/TemplateLoader.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"

namespace engine {

class Scene {
public:
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }
    const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class World;
    friend class GameObject;
    friend class Transform;
    std::string name_;
    int buildIndex_ = -1;
    bool loaded_ = false;
    std::vector<std::shared_ptr<GameObject>> roots_;
    // The scene's run in the world's list of frame behaviours, as for a GameObject.
    std::size_t behavioursBegin_ = 0;
    std::size_t behavioursCount_ = 0;
    bool behavioursDirty_ = true;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();
    void MakeCurrent();

    Time& time() { return time_; }
    Tweens& tweens() { return tweens_; }
    Routines& routines() { return routines_; }
    Random& random() { return random_; }
    Resources& resources() { return resources_; }
    ComponentRegistry& components() { return registry_; }
    // Per-world state of an engine module (physics registry, event system, device facts...),
    // created on first use, destroyed with the world. Keeps the core free of module knowledge.
    template <class T> T& Subsystem() {
        // Asked for many times a frame (physics by every mover, the screen by every rect): a slot
        // numbered per type finds it without the map's type-name comparisons.
        static const std::size_t number = NextSubsystemNumber();
        if (number < subsystemSlots_.size() && subsystemSlots_[number]) return *static_cast<T*>(subsystemSlots_[number]);
        auto& slot = subsystems_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        if (!windingDown_) {
            if (subsystemSlots_.size() <= number) subsystemSlots_.resize(number + 1, nullptr);
            subsystemSlots_[number] = slot.get();
        }
        return *static_cast<T*>(slot.get());
    }

    // --- objects
    // Copies a template (or an existing object) into the active scene, or under `parent`. The copy is
    // placed, then awake (and enabled) before this returns when it ends up active.
    GameObject* Instantiate(const Template& source, Transform* parent = nullptr, bool worldPositionStays = false);
    GameObject* Instantiate(const GameObject& source, Transform* parent = nullptr, bool worldPositionStays = false);
    GameObject* Instantiate(const Template& source, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
    // A new empty object at the root of the active scene (or under parent).
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Queues the object (and its subtree) for destruction at the end of the frame; repeated calls
    // and null do nothing.
    void Destroy(GameObject* object);
    void Destroy(GameObject* object, float delaySeconds);
    // Keeps a root object (and its subtree) across scene loads.
    void DontDestroyOnLoad(GameObject* object);
    // The first active object with this name, searched through every loaded scene (roots first).
    GameObject* Find(std::string_view name) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T> T* FindObjectOfType() const;
    template <class T> std::vector<T*> FindObjectsOfType() const;

    // --- scenes
    // Scene names in build order; a scene's build index is its position here.
    void SetBuildScenes(std::vector<std::string> names) { scenes_.SetBuildScenes(std::move(names)); }
    const std::vector<std::string>& BuildScenes() const { return scenes_.BuildScenes(); }
    Scene& activeScene() { return *active_; }
    Scene& dontDestroyScene() { return *persistent_; }
    // Loads "Scenes/<name>" now (activated at once, sceneLoaded raised). Throws DataError when the
    // scene file is missing or invalid.
    void LoadScene(const std::string& name);
    // Starts loading "Scenes/<name>": parsed and built over the next frames, activated at the end of
    // a frame. A second request replaces a pending one.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Raised after a scene became active and its objects are awake: (scene, build index).
    Event<Scene&>& sceneLoaded() { return sceneLoaded_; }
    // Raised after each fixed step's FixedUpdate pass (physics steps its triggers here).
    Event<>& fixedStepped() { return fixedStepped_; }

    // --- the frame
    // Runs one frame; `measuredSeconds` is used unless a fixed step is set.
    void Tick(float measuredSeconds);
    // Sends Awake/OnEnable to a subtree that has become active (used by activation and parenting).
    void Activate(GameObject* object);
    void Deactivate(GameObject* object);
    // Sends an application notification to every component of every active object.
    void SendApplicationFocus(bool focus);
    void SendApplicationPause(bool pause);
    void SendApplicationQuit();
    // Counts of the last frame, for tests and benchmarks.
    std::size_t ObjectCount() const;
    // Told by the object tree whenever what the frame passes would collect may have changed: an
    // object added, removed, moved in the tree, switched on or off, a component added, removed,
    // enabled or disabled. The passes keep the list they collected and, on the next pass, collect
    // again only the subtrees that changed: `where` is the object whose own components or children
    // changed (null: nothing); without it every world collects everything again.
    static void TreeChanged();
    static void TreeChanged(GameObject* where);
    // Keeps what just left the tree (a removed component, a destroyed object) alive until the frame
    // pass under way ends, as the pass may still reach it through its list; at once when none runs.
    static void HoldThroughPass(std::shared_ptr<const void> leaving);

private:
    friend class GameObject;
    friend class Transform;
    void AttachRoot(Scene& scene, std::shared_ptr<GameObject> object);
    void DetachFromParent(GameObject* object);
    void ForEachActive(const std::function<void(GameObject*)>& fn) const;
    // The enabled components of the active objects in tree order; with `callbacks` other than ~0u,
    // only those that override one of those frame callbacks (Component::FrameCallbacks bits).
    void CollectBehaviours(std::vector<std::shared_ptr<Component>>& out, unsigned callbacks = ~0u) const;
    static void CollectBehaviours(const std::vector<std::shared_ptr<GameObject>>& list, std::vector<std::shared_ptr<Component>>& out, unsigned callbacks);
    mutable std::size_t lastBehaviourCount_ = 0;
    using BehaviourList = std::vector<Component*>;
    // Every enabled component with a frame callback of the active objects, in tree order: each pass
    // filters it by its own callback instead of walking the tree. Brought up to date from the last
    // one: a subtree that did not change is copied over as the run it was, the rest collected again
    // (in a battle units come and go every second, and the tree holds thousands of objects). The
    // list holds no component alive: what leaves the tree during a pass is held until it ends
    // (HoldThroughPass), and any other change is collected before the next pass reads the list.
    std::shared_ptr<const BehaviourList> Behaviours();
    void CollectChanged(Scene& scene, std::size_t oldBegin, bool afresh, const BehaviourList& old, BehaviourList& out);
    static void CollectChanged(GameObject* object, std::size_t parentOld, std::size_t parentNew, bool afresh,
                               const BehaviourList& old, BehaviourList& out);
    std::shared_ptr<const BehaviourList> behaviours_;
    std::shared_ptr<BehaviourList> spareBehaviours_;
    bool collectAll_ = true;
    void RunUpdate();
    void RunLateUpdate();
    void RunFixedUpdate();
    void FlushDestroyQueue();
    void StepSceneLoad();
    void ActivateLoadedScene(const std::string& name, std::vector<std::shared_ptr<GameObject>> roots);
    void DestroyNow(GameObject* object);
    // The copy behind every Instantiate; `worldPlacement` (position, rotation), when given, is set
    // before the copy wakes.
    GameObject* Copy(const GameObject& source, Transform* parent, bool worldPositionStays,
                     const std::pair<Vector3, Quaternion>* worldPlacement);

    static std::size_t NextSubsystemNumber();
    // Owned here, destroyed in the map's order; the slots only find them.
    std::map<std::type_index, std::shared_ptr<void>> subsystems_;
    std::vector<void*> subsystemSlots_;
    bool windingDown_ = false;
    Time time_;
    Tweens tweens_;
    Routines routines_;
    Random random_;
    Resources resources_;
    ComponentRegistry registry_;
    SceneLoader scenes_{resources_};
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<std::pair<Ref<GameObject>, double>> delayedDestroys_;
    Event<Scene&> sceneLoaded_;
    Event<> fixedStepped_;
    double fixedAccumulator_ = 0;
    std::uint64_t nextId_ = 0;
};

template <class T> T* World::FindObjectOfType() const {
    T* found = nullptr;
    ForEachActive([&](GameObject* o) {
        if (!found) found = o->GetComponent<T>();
    });
    return found;
}
template <class T> std::vector<T*> World::FindObjectsOfType() const {
    std::vector<T*> out;
    ForEachActive([&](GameObject* o) {
        for (auto* c : o->GetComponents<T>()) out.push_back(c);
    });
    return out;
}

}  // namespace engine
