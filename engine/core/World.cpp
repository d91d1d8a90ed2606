/*
 * Owns the active and the persistent scene and drives their objects from creation to destruction.
 * Tick runs one frame in a fixed order: Start and Update, tweens, routines, LateUpdate, fixed
 * steps, queued destruction, then a finished scene load. The passes walk a flat list of components
 * in tree order, which Behaviours rebuilds only where dirty marks say the tree changed. That list
 * holds raw pointers, so whatever leaves the tree during a pass is kept allocated until the
 * outermost pass ends.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// The world that Current() returns. The newest world takes this place when constructed,
// MakeCurrent changes it, and the destructor hands it on.
World* g_current = nullptr;
// Process-wide, as a pass of one world may reach what another world's code removes: the passes
// under way, and what left the tree while they run.
int g_passDepth = 0;
std::vector<std::shared_ptr<const void>> g_heldThroughPass;

// Counts nested passes; only the outermost one lets go of the held objects, because an outer pass
// may still have them in its list.
struct PassScope {
    PassScope() { ++g_passDepth; }
    ~PassScope() {
        if (--g_passDepth > 0) return;
        // Released after the list is emptied: a destructor may remove more.
        auto held = std::move(g_heldThroughPass);
        g_heldThroughPass.clear();
    }
    PassScope(const PassScope&) = delete;
    PassScope& operator=(const PassScope&) = delete;
};
// Every world alive, oldest first: when the current one goes, the newest of the others takes over.
std::vector<World*> g_live;

std::string ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DataError(file.string(), "", "cannot be read");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

// Inactive roots are included. The pointers own nothing and are good only while the roots exist.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

// active_ is replaced by each scene load, while persistent_ stays for the life of the world.
World::World() : active_(std::make_unique<Scene>()), persistent_(std::make_unique<Scene>()) {
    active_->name_ = "Untitled";
    active_->loaded_ = true;
    persistent_->name_ = "DontDestroyOnLoad";
    persistent_->loaded_ = true;
    g_live.push_back(this);
    g_current = this;

    resources_.RegisterLoader<TextAsset>({".txt", ".json", ".csv"}, [](const std::filesystem::path& file, const std::string&) {
        auto asset = std::make_shared<TextAsset>();
        asset->text = ReadWholeFile(file);
        return asset;
    });
    resources_.RegisterLoader<Template>({".json"}, [this](const std::filesystem::path& file, const std::string& path) {
        std::string text = ReadWholeFile(file);
        // Parsing with exceptions off yields a discarded value on bad input, which becomes a
        // DataError naming the resource path.
        Json json = Json::parse(text, nullptr, false);
        if (json.is_discarded()) throw DataError(path, "", "invalid JSON");
        auto result = std::make_shared<Template>();
        TemplateLoader loader(registry_, &resources_);
        // A top-level "objects" key makes the file a scene; otherwise it is a single template.
        // Just one of the two fields is filled, and Instantiate tells them apart by testing
        // prototype.
        if (json.is_object() && json.contains("objects")) result->sceneObjects = loader.LoadScene(json, path);
        else result->prototype = loader.LoadObject(json, path);
        return result;
    });
}

// Makes each living world collect its list from scratch, ignoring recorded positions.
void World::TreeChanged() {
    for (World* world : g_live) world->collectAll_ = true;
}

void World::TreeChanged(GameObject* where) {
    // For C in A/B/C this marks C, B, A and the scene. A later change to D under B marks D, meets
    // the marked B and stops. The starting object's own mark does not end the walk: an inactive
    // object keeps its mark through a collect that clears its ancestors', so the chain above may
    // be unmarked.
    for (GameObject* o = where; o; o = o->parent_) {
        // A marked ancestor has the rest of the chain marked already.
        if (o != where && o->behavioursDirty_) return;
        o->behavioursDirty_ = true;
        if (!o->parent_ && o->scene_) o->scene_->behavioursDirty_ = true;
    }
}

void World::HoldThroughPass(std::shared_ptr<const void> leaving) {
    // Outside a pass nothing is held, and the object goes with its last ordinary owner.
    if (g_passDepth > 0 && leaving) g_heldThroughPass.push_back(std::move(leaving));
}

World::~World() {
    behaviours_.reset();
    spareBehaviours_.reset();
    // Objects see OnDisable/OnDestroy at shutdown too (the bootstrap disposes the app there).
    auto destroyAll = [this](Scene& scene) {
        // A copy, because DestroyNow erases entries from scene.roots_.
        auto roots = scene.roots_;
        for (auto& r : roots) DestroyNow(r.get());
    };
    // Callbacks look the world up; make it current while it winds down, then hand back to the world
    // that was current (or, when that was this one, to the newest one still alive).
    World* restore = g_current == this ? nullptr : g_current;
    g_current = this;
    destroyAll(*active_);
    destroyAll(*persistent_);
    // Comes after the objects' OnDestroy, which may still start or complete tweens. What is left
    // is dropped without its callbacks.
    tweens_.KillAll();
    routines_.StopAll();
    // What a subsystem's destructor asks for is looked up in the map, as it goes.
    windingDown_ = true;
    subsystemSlots_.clear();
    subsystems_.clear();
    g_live.erase(std::remove(g_live.begin(), g_live.end(), this), g_live.end());
    // The callbacks above may have ended the world to restore, so the pointer is looked up among
    // the living ones before it is used.
    bool restoreLives = std::find(g_live.begin(), g_live.end(), restore) != g_live.end();
    g_current = restoreLives ? restore : g_live.empty() ? nullptr : g_live.back();
}

std::size_t World::NextSubsystemNumber() {
    static std::size_t next = 0;
    return next++;
}

// Throws when there is no world; HasCurrent is the test for code that can do without one.
World& World::Current() {
    if (!g_current) throw std::logic_error("no current World");
    return *g_current;
}
bool World::HasCurrent() { return g_current != nullptr; }
void World::MakeCurrent() { g_current = this; }

// --- objects

GameObject* World::Instantiate(const Template& source, Transform* parent, bool worldPositionStays) {
    if (!source.prototype) {
        Log::Error("Instantiate: '" + source.path + "' is a scene, not a template");
        return nullptr;
    }
    return Instantiate(*source.prototype, parent, worldPositionStays);
}

GameObject* World::Instantiate(const Template& source, Vector3 position, Quaternion rotation, Transform* parent) {
    if (!source.prototype) {
        Log::Error("Instantiate: '" + source.path + "' is a scene, not a template");
        return nullptr;
    }
    // Handed to Copy, which applies it before anything wakes. Setting it after Copy returned would
    // be too late for Awake and OnEnable.
    const std::pair<Vector3, Quaternion> placement{position, rotation};
    return Copy(*source.prototype, parent, false, &placement);
}

GameObject* World::Instantiate(const GameObject& source, Transform* parent, bool worldPositionStays) {
    return Copy(source, parent, worldPositionStays, nullptr);
}

// Clones, links, places and only then activates. The tree owns the result, and the returned
// pointer is a plain reference to it.
GameObject* World::Copy(const GameObject& source, Transform* parent, bool worldPositionStays,
                        const std::pair<Vector3, Quaternion>* worldPlacement) {
    std::shared_ptr<GameObject> copy = source.CloneTree();
    Vector3 pos = copy->transform()->localPosition();
    Quaternion rot = copy->transform()->localRotation();
    // For a source without a parent the local values already are world values. Scale is not
    // carried over this way: the copy keeps its local scale.
    if (source.transform()->parent()) {
        // Copying a live object keeps its world placement as the copy's starting point.
        pos = source.transform()->position();
        rot = source.transform()->rotation();
    }
    // A parent transform without an object is treated as no parent, and the copy becomes a root of
    // the active scene.
    if (parent && parent->gameObject()) {
        GameObject* target = parent->gameObject();
        copy->LinkParent(target);
        target->children_.push_back(copy);
        copy->SetSceneRecursive(target->scene_);
        if (worldPositionStays) {
            copy->transform()->SetPosition(pos);
            copy->transform()->SetRotation(rot);
        }
    } else {
        AttachRoot(*active_, copy);
        copy->transform()->SetLocalPosition(pos);
        copy->transform()->SetLocalRotation(rot);
    }
    // Placed before it wakes: Awake and OnEnable (colliders registering, sounds starting) see
    // where the copy is, not where the template was.
    if (worldPlacement) {
        copy->transform()->SetPosition(worldPlacement->first);
        copy->transform()->SetRotation(worldPlacement->second);
    }
    // Under an inactive parent, or one outside any scene, the copy stays asleep here.
    if (copy->scene_ && copy->activeInHierarchy()) Activate(copy.get());
    return copy.get();
}

GameObject* World::CreateObject(std::string name, Transform* parent) {
    auto object = GameObject::Create(std::move(name));
    if (parent && parent->gameObject()) {
        GameObject* target = parent->gameObject();
        object->LinkParent(target);
        target->children_.push_back(object);
        object->SetSceneRecursive(target->scene_);
    } else {
        AttachRoot(*active_, object);
    }
    return object.get();
}

// Marks the whole subtree at once but leaves it in the tree until FlushDestroyQueue. A repeated
// call, or one on a descendant, returns early because of the mark. Until the flush, components
// that have started still get their frame callbacks; those that have not are no longer started.
void World::Destroy(GameObject* object) {
    if (!object || object->destroying_ || object->destroyed_) return;
    std::function<void(GameObject*)> mark = [&](GameObject* o) {
        o->destroying_ = true;
        for (auto& c : o->children_) mark(c.get());
    };
    mark(object);
    destroyQueue_.emplace_back(object);
}

void World::Destroy(GameObject* object, float delaySeconds) {
    if (!object) return;
    if (delaySeconds <= 0) return Destroy(object);
    // Due in scaled time: called at 10 s with a delay of 2.5, the object goes in the first flush
    // at 12.5 s or later, and a time scale of 0 holds it back. It is not marked as destroying
    // until then.
    delayedDestroys_.emplace_back(Ref<GameObject>(object), time_.time() + delaySeconds);
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // A scene holds roots, so the whole tree containing the object moves, not just the object.
    GameObject* root = object->transform()->root()->gameObject();
    if (root->scene_ == persistent_.get()) return;
    // Detaching erases the scene's owning pointer; this one carries the tree over to the
    // persistent scene.
    std::shared_ptr<GameObject> keep = root->shared_from_this();
    DetachFromParent(root);
    AttachRoot(*persistent_, keep);
}

// Expects an object that is no longer in another list; it does not remove it from one.
void World::AttachRoot(Scene& scene, std::shared_ptr<GameObject> object) {
    object->LinkParent(nullptr);
    object->SetSceneRecursive(&scene);
    scene.roots_.push_back(std::move(object));
    scene.behavioursDirty_ = true;
}

// The caller must hold an owning pointer, since the erased entry may be the last. scene_ is left
// as it was, for the caller to set.
void World::DetachFromParent(GameObject* object) {
    std::vector<std::shared_ptr<GameObject>>* list = nullptr;
    if (object->parent_) list = &object->parent_->children_;
    else if (object->scene_) {
        list = &object->scene_->roots_;
        object->scene_->behavioursDirty_ = true;
    }
    if (list) {
        auto it = std::find_if(list->begin(), list->end(), [&](auto& p) { return p.get() == object; });
        if (it != list->end()) list->erase(it);
    }
    object->LinkParent(nullptr);
}

// Depth first, with a parent tested before its children. An inactive object hides its whole
// subtree from the search.
static GameObject* FindIn(const std::vector<std::shared_ptr<GameObject>>& list, std::string_view name) {
    for (auto& o : list) {
        if (!o->activeSelf() || o->IsDestroyed()) continue;
        if (o->name() == name) return o.get();
        if (GameObject* found = FindIn(o->children(), name)) return found;
    }
    return nullptr;
}

// With a slash, the first segment must name an active root and the rest goes through
// Transform::Find. That ignores the active state, so it is checked on the result. When several
// roots share the name, each is tried. Without a slash the name may sit at any depth, and the
// active scene is searched before the persistent one.
GameObject* World::Find(std::string_view name) const {
    size_t slash = name.find('/');
    if (slash != std::string_view::npos) {
        std::string_view first = name.substr(0, slash);
        for (const Scene* s : {active_.get(), persistent_.get()})
            for (auto& r : s->roots_)
                if (r->name() == first && r->activeSelf()) {
                    Transform* t = r->transform()->Find(name.substr(slash + 1));
                    if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
                }
        return nullptr;
    }
    if (GameObject* o = FindIn(active_->roots_, name)) return o;
    return FindIn(persistent_->roots_, name);
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    ForEachActive([&](GameObject* o) {
        if (o->tag() == tag) out.push_back(o);
    });
    return out;
}

// Walks the live lists, so fn must not add, remove or reorder objects: that could invalidate the
// iteration.
void World::ForEachActive(const std::function<void(GameObject*)>& fn) const {
    std::function<void(const std::vector<std::shared_ptr<GameObject>>&)> walk = [&](auto& list) {
        for (auto& o : list) {
            if (!o->activeSelf() || o->destroyed_) continue;
            fn(o.get());
            walk(o->children_);
        }
    };
    walk(active_->roots_);
    walk(persistent_->roots_);
}

// Counts inactive objects too, as well as those queued for destruction.
std::size_t World::ObjectCount() const {
    std::size_t n = 0;
    std::function<void(const std::vector<std::shared_ptr<GameObject>>&)> walk = [&](auto& list) {
        for (auto& o : list) {
            ++n;
            walk(o->children_);
        }
    };
    walk(active_->roots_);
    walk(persistent_->roots_);
    return n;
}

// --- lifecycle

void World::Activate(GameObject* object) {
    if (!object || !object->active_ || object->destroyed_) return;
    std::shared_ptr<GameObject> keep = object->shared_from_this();
    // Copied because Awake and OnEnable may add or remove components. One removed meanwhile fails
    // the owner check below and is skipped.
    auto components = object->components_;
    for (auto& c : components) {
        if (c->owner_ != object) continue;
        if (!object->activeInHierarchy()) return;  // an earlier Awake deactivated it
        if (!c->awoken_) {
            // Set before the call, so an Awake that leads back here does not run twice.
            c->awoken_ = true;
            c->Awake();
        }
        // Checked again because Awake may have disabled or removed the component. enabledNotified_
        // pairs the callbacks: a second OnEnable needs an OnDisable in between.
        if (c->owner_ == object && c->enabled_ && object->activeInHierarchy() && !c->enabledNotified_) {
            c->enabledNotified_ = true;
            c->OnEnable();
        }
    }
    auto children = object->children_;
    for (auto& child : children)
        if (child->parent_ == object && child->active_) Activate(child.get());
}

// Does not test the object's own active flag, which a caller may have cleared already. Components
// that were not sent OnEnable get no OnDisable.
void World::Deactivate(GameObject* object) {
    if (!object) return;
    std::shared_ptr<GameObject> keep = object->shared_from_this();
    auto components = object->components_;
    for (auto& c : components)
        if (c->owner_ == object && c->enabledNotified_) {
            c->enabledNotified_ = false;
            c->OnDisable();
        }
    auto children = object->children_;
    for (auto& child : children)
        if (child->parent_ == object && child->active_) Deactivate(child.get());
}

void World::CollectBehaviours(const std::vector<std::shared_ptr<GameObject>>& list, std::vector<std::shared_ptr<Component>>& out,
                              unsigned callbacks) {
    for (auto& o : list) {
        if (!o->active_ || o->destroyed_) continue;
        // The component in slot 0 is passed over. A mask of ~0u takes the enabled ones whatever
        // they override; another mask takes those that share a bit with it.
        for (size_t i = 1; i < o->components_.size(); ++i) {
            const std::shared_ptr<Component>& c = o->components_[i];
            if (c->enabled_ && (callbacks == ~0u || (c->CachedFrameCallbacks() & callbacks) != 0)) out.push_back(c);
        }
        CollectBehaviours(o->children_, out, callbacks);
    }
}

void World::CollectBehaviours(std::vector<std::shared_ptr<Component>>& out, unsigned callbacks) const {
    // The passes of a frame collect about the same list: room for the last one saves the regrowth.
    out.reserve(lastBehaviourCount_);
    CollectBehaviours(active_->roots_, out, callbacks);
    CollectBehaviours(persistent_->roots_, out, callbacks);
    lastBehaviourCount_ = out.size();
}

// Positions are stored relative to the parent's start, so an unchanged subtree can move as a block
// without touching the numbers inside it. Say R has one component and children A at 1 and B at 3,
// with two entries each. If A gains a component, R and A are collected again, while B's two
// entries are copied from old position 3 and its start is recorded as 4.
void World::CollectChanged(GameObject* o, std::size_t parentOld, std::size_t parentNew, bool afresh, const BehaviourList& old,
                           BehaviourList& out) {
    if (!o->active_ || o->destroyed_) {
        // Not in the list: should it come back, nothing recorded of it holds.
        o->behavioursUnplaced_ = true;
        return;
    }
    const std::size_t start = out.size();
    // Passed down the recursion: below an object that must be collected afresh, no recorded
    // position is used.
    afresh = afresh || o->behavioursUnplaced_;
    if (!afresh && !o->behavioursDirty_) {
        const auto from = old.begin() + static_cast<std::ptrdiff_t>(parentOld + o->behavioursBegin_);
        out.insert(out.end(), from, from + o->behavioursCount_);
    } else {
        // The 0 is a mere filler, as old positions are not read when collecting afresh.
        const std::size_t oldStart = afresh ? 0 : parentOld + o->behavioursBegin_;
        for (size_t i = 1; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->enabled_ && (c->CachedFrameCallbacks() & Component::kAllFrameCallbacks) != 0) out.push_back(c);
        }
        for (auto& child : o->children_) CollectChanged(child.get(), oldStart, start, afresh, old, out);
    }
    o->behavioursBegin_ = static_cast<std::uint32_t>(start - parentNew);
    o->behavioursCount_ = static_cast<std::uint32_t>(out.size() - start);
    // Cleared only here, once the recorded start and count match the new list.
    o->behavioursDirty_ = false;
    o->behavioursUnplaced_ = false;
}

void World::CollectChanged(Scene& scene, std::size_t oldBegin, bool afresh, const BehaviourList& old, BehaviourList& out) {
    const std::size_t start = out.size();
    if (!afresh && !scene.behavioursDirty_) {
        const auto from = old.begin() + static_cast<std::ptrdiff_t>(oldBegin);
        out.insert(out.end(), from, from + static_cast<std::ptrdiff_t>(scene.behavioursCount_));
    } else {
        // Roots are recorded relative to the scene's start, as children are to their parent's, so
        // a longer active scene shifts the persistent one without making it dirty.
        for (auto& root : scene.roots_) CollectChanged(root.get(), oldBegin, start, afresh, old, out);
    }
    scene.behavioursBegin_ = start;
    scene.behavioursCount_ = out.size() - start;
    scene.behavioursDirty_ = false;
}

std::shared_ptr<const World::BehaviourList> World::Behaviours() {
    const bool afresh = collectAll_ || !behaviours_;
    // Nothing changed, so the passes share the same list.
    if (!afresh && !active_->behavioursDirty_ && !persistent_->behavioursDirty_) return behaviours_;
    // Stands in when there is no earlier list. afresh is then true, so no entry of it is read.
    static const BehaviourList kNone;
    const BehaviourList& old = behaviours_ ? *behaviours_ : kNone;
    // The list a pass no longer holds is filled again rather than allocated anew.
    std::shared_ptr<BehaviourList> list = spareBehaviours_ && spareBehaviours_.use_count() == 1 ? std::move(spareBehaviours_)
                                                                                                : std::make_shared<BehaviourList>();
    list->clear();
    list->reserve(old.size() + 16);
    const std::size_t activeOld = active_->behavioursBegin_, persistentOld = persistent_->behavioursBegin_;
    CollectChanged(*active_, activeOld, afresh, old, *list);
    CollectChanged(*persistent_, persistentOld, afresh, old, *list);
    collectAll_ = false;
    // The list just replaced becomes the spare. A pass still walking it holds a share, which keeps
    // use_count above 1 and stops it from being refilled under that pass.
    spareBehaviours_ = std::const_pointer_cast<BehaviourList>(std::move(behaviours_));
    behaviours_ = std::move(list);
    return behaviours_;
}

// Asked right before each callback, because the list is a snapshot and an earlier callback may
// have destroyed, disabled or detached the component.
static bool Runnable(const Component& c) {
    GameObject* o = c.gameObject();
    return o && !o->IsDestroyed() && c.enabled() && o->activeInHierarchy() && o->scene();
}

void World::RunUpdate() {
    // Declared before the snapshot and so destroyed after it: held objects are released once this
    // pass has let go of its list.
    PassScope pass;
    // Start is sent here to everything with any frame callback: LateUpdate and FixedUpdate wait for it.
    std::shared_ptr<const BehaviourList> snapshot = Behaviours();
    for (auto& c : *snapshot)
        if (!c->started_ && c->awoken_ && Runnable(*c) && !c->gameObject()->IsDestroying()) {
            // Set before the call, so a Start that leads to another pass is not run again.
            c->started_ = true;
            c->Start();
        }
    // A separate loop, so the Starts of this snapshot come before its first Update. Components
    // added by either loop are not in the snapshot and wait for a later pass.
    for (auto& c : *snapshot)
        if (c->started_ && Runnable(*c)) c->Update();
}

void World::RunLateUpdate() {
    PassScope pass;
    std::shared_ptr<const BehaviourList> snapshot = Behaviours();
    // No Start is sent here, so a component created during Update gets its first LateUpdate in the
    // next frame at the earliest.
    for (auto& c : *snapshot)
        if ((c->CachedFrameCallbacks() & Component::kLateUpdate) && c->started_ && Runnable(*c)) c->LateUpdate();
}

void World::RunFixedUpdate() {
    PassScope pass;
    std::shared_ptr<const BehaviourList> snapshot = Behaviours();
    for (auto& c : *snapshot)
        if ((c->CachedFrameCallbacks() & Component::kFixedUpdate) && c->started_ && Runnable(*c)) c->FixedUpdate();
}

// Sends OnDisable to the live subtree, then OnDestroy from the children up, and only then marks
// and unlinks it. Callbacks therefore still find the object in its place and not yet flagged as
// destroyed.
void World::DestroyNow(GameObject* object) {
    if (!object || object->destroyed_) return;
    std::shared_ptr<GameObject> keep = object->shared_from_this();
    if (object->scene_ && object->activeInHierarchy()) Deactivate(object);
    // Children first, so a parent's OnDestroy still sees nothing half-torn.
    std::function<void(GameObject*)> sendDestroy = [&](GameObject* o) {
        auto children = o->children_;
        for (auto& child : children) sendDestroy(child.get());
        auto components = o->components_;
        // A component that was never awake gets no OnDestroy.
        for (auto& c : components)
            if (c->owner_ == o && c->awoken_) c->OnDestroy();
    };
    sendDestroy(object);
    // Must precede the detach: the dirty marks climb the parent links, and afterwards the walk
    // would end at the object itself.
    TreeChanged(object);
    HoldThroughPass(keep);
    std::function<void(GameObject*)> mark = [&](GameObject* o) {
        o->destroying_ = true;
        o->destroyed_ = true;
        for (auto& child : o->children_) mark(child.get());
    };
    mark(object);
    DetachFromParent(object);
    // With no scene, the subtree's components fail the Runnable test for the rest of a running
    // pass.
    object->SetSceneRecursive(nullptr);
}

void World::FlushDestroyQueue() {
    double now = time_.time();
    for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
        if (!it->first) {
            it = delayedDestroys_.erase(it);
        } else if (it->second <= now) {
            // Only marks and queues, leaving delayedDestroys_ alone while it is iterated; the loop
            // below destroys the object in this same flush.
            Destroy(it->first.Get());
            it = delayedDestroys_.erase(it);
        } else {
            ++it;
        }
    }
    // OnDestroy may destroy more objects; they go in the same flush.
    while (!destroyQueue_.empty()) {
        // Moved out so that OnDestroy can append to a fresh queue, which the outer loop then picks
        // up.
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : queue)
            if (GameObject* o = ref.Get()) DestroyNow(o);
    }
}

// --- scenes

void World::LoadScene(const std::string& name) {
    SceneLoader::Loaded loaded = scenes_.LoadNow(name);
    ActivateLoadedScene(loaded.name, std::move(loaded.roots));
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(const std::string& name) { return scenes_.LoadAsync(name); }

void World::StepSceneLoad() {
    SceneLoader::Loaded loaded;
    if (scenes_.Step(loaded)) ActivateLoadedScene(loaded.name, std::move(loaded.roots));
}

void World::ActivateLoadedScene(const std::string& name, std::vector<std::shared_ptr<GameObject>> roots) {
    // The old roots go at once rather than through the queue, so their OnDestroy still runs with
    // the old scene active. The persistent scene is untouched.
    auto old = active_->roots_;
    for (auto& r : old) DestroyNow(r.get());
    auto scene = std::make_unique<Scene>();
    scene->name_ = name;
    scene->buildIndex_ = scenes_.BuildIndexOf(name);
    scene->loaded_ = true;
    // The old Scene object stays alive until nothing refers to it: objects were moved out already.
    active_ = std::move(scene);
    // The new scene has no recorded positions, so the next list must be collected from scratch.
    TreeChanged();
    // Attached in a loop of their own, so an Awake can already find the other roots of the scene.
    for (auto& r : roots) AttachRoot(*active_, r);
    // The scene check skips a root that an earlier Awake has moved or destroyed.
    for (auto& r : roots)
        if (r->active_ && r->scene_ == active_.get()) Activate(r.get());
    sceneLoaded_.Raise(*active_);
}

void World::SendApplicationFocus(bool focus) {
    // Owning pointers, unlike the list of the frame passes, so components removed by a callback
    // stay allocated without a PassScope. Whether Start has run is not checked, so this callback
    // can come before it.
    std::vector<std::shared_ptr<Component>> snapshot;
    CollectBehaviours(snapshot);
    for (auto& c : snapshot)
        if (Runnable(*c)) c->OnApplicationFocus(focus);
}

void World::SendApplicationPause(bool pause) {
    std::vector<std::shared_ptr<Component>> snapshot;
    CollectBehaviours(snapshot);
    for (auto& c : snapshot)
        if (Runnable(*c)) c->OnApplicationPause(pause);
}

void World::SendApplicationQuit() {
    std::vector<std::shared_ptr<Component>> snapshot;
    CollectBehaviours(snapshot);
    for (auto& c : snapshot)
        if (Runnable(*c)) c->OnApplicationQuit();
}

// --- the frame

void World::Tick(float measuredSeconds) {
    // A fixed step replaces the measured time. BeginFrame limits either to a third of a second.
    time_.BeginFrame(time_.fixedStep() > 0 ? time_.fixedStep() : measuredSeconds);
    RunUpdate();
    tweens_.Update(time_.deltaTime(), time_.unscaledDeltaTime());
    routines_.Update(time_.deltaTime());
    RunLateUpdate();
    // Carries the remainder between frames. With a fixed step of 0.02, a 0.05 s frame runs two
    // steps and leaves 0.01, so the next such frame runs three. At time scale 0 it does not grow.
    fixedAccumulator_ += time_.deltaTime();
    int steps = 0;
    while (fixedAccumulator_ + 1e-9 >= time_.fixedDeltaTime() && steps < 8) {
        RunFixedUpdate();
        fixedStepped_.Raise();
        fixedAccumulator_ -= time_.fixedDeltaTime();
        ++steps;
    }
    // At a step of 0.02, a frame of a third of a second would need 16 steps. It gets eight, and
    // the rest is dropped so that slow frames do not pile up ever more work.
    if (steps == 8) fixedAccumulator_ = 0;
    // Destruction and the scene swap come after the passes, so a frame's callbacks run before the
    // objects they queued for destruction leave the tree.
    FlushDestroyQueue();
    StepSceneLoad();
}

}  // namespace engine
