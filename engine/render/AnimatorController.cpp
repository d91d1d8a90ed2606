/*
 * Turns an Animator's JSON fields into a checked, read-only controller. Load reads the clips
 * first, then the default state, transitions and events, because these name clips and are checked
 * against the finished map. A wrong name thus fails at load time and not when the state is
 * entered.
 */
#include "engine/render/AnimatorController.h"

#include "engine/core/Json.h"

namespace engine {

namespace {
// Calls `each(elementReader)` for every object of the array field `key`.
template <class F> void ForEachElement(const JsonReader& r, const char* key, F each) {
    // The array is fetched through Raw() and not Read, so the key is marked by hand for the
    // unused-field check. A missing array counts as empty.
    r.MarkUsed(key);
    auto it = r.Raw().find(key);
    if (it == r.Raw().end()) return;
    if (!it->is_array()) r.Fail(key, "expected an array");
    for (size_t i = 0; i < it->size(); ++i) {
        // The path gets the index, as in "transitions[2]", so an error points at the exact
        // element.
        JsonReader element((*it)[i], r.File(), r.FieldPath(key) + "[" + std::to_string(i) + "]");
        each(element);
        element.CheckAllUsed();
    }
}
}  // namespace

// The pointer leads into the map, so it is valid only while the controller lives. Null means there
// is no such state, which Load uses to test names.
const AnimationClip* AnimatorController::Find(const std::string& state) const {
    auto it = clips_.find(state);
    return it == clips_.end() ? nullptr : &it->second;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const JsonReader& r) {
    auto c = std::make_shared<AnimatorController>();
    if (r.Has("clips")) {
        JsonReader clips = r.Child("clips");
        for (auto& [name, value] : clips.Raw().items()) {
            JsonReader cr = clips.Child(name.c_str());
            AnimationClip clip;
            clip.name = name;
            std::vector<std::string> paths;
            cr.Read("frames", paths);
            if (paths.empty()) cr.Fail("frames", "a clip needs at least one frame");
            for (auto& path : paths) clip.frames.push_back(LoadSpriteField(cr, "frames", path));
            cr.Read("fps", clip.fps);
            // Written as a negation so that NaN fails too. Zero would make AnimationClip::length()
            // divide by zero.
            if (!(clip.fps > 0)) cr.Fail("fps", "must be positive");
            cr.Read("loop", clip.loop);
            cr.Read("exitTo", clip.exitTo);
            if (clip.loop && !clip.exitTo.empty()) cr.Fail("exitTo", "a looping clip never ends");
            cr.CheckAllUsed();
            c->clips_[name] = std::move(clip);
        }
        clips.CheckAllUsed();
    }
    auto requireState = [&](const JsonReader& at, const char* key, const std::string& state) {
        if (!c->Find(state)) at.Fail(key, "no clip named \"" + state + "\"");
    };
    // Runs after all clips are read, because exitTo may name a clip that is read later.
    for (auto& [name, clip] : c->clips_)
        if (!clip.exitTo.empty()) requireState(r.Child("clips").Child(name.c_str()), "exitTo", clip.exitTo);

    if (c->clips_.count("Idle")) c->defaultState_ = "Idle";
    else if (!c->clips_.empty()) c->defaultState_ = c->clips_.begin()->first;
    r.Read("defaultState", c->defaultState_);
    // Just a name from the template needs the check: the fallback comes from the map itself, or
    // stays empty when there are no clips.
    if (r.Has("defaultState")) requireState(r, "defaultState", c->defaultState_);

    ForEachElement(r, "transitions", [&](const JsonReader& tr) {
        AnimatorTransition t;
        tr.Read("from", t.from);
        tr.Read("to", t.to);
        tr.Read("bool", t.boolName);
        tr.Read("value", t.boolValue);
        tr.Read("trigger", t.trigger);
        if (t.from != AnimatorTransition::kAny) requireState(tr, "from", t.from);
        requireState(tr, "to", t.to);
        if (t.boolName.empty() && t.trigger.empty()) tr.Fail("to", "a transition needs a \"bool\" or a \"trigger\"");
        c->transitions_.push_back(std::move(t));
    });
    ForEachElement(r, "events", [&](const JsonReader& er) {
        AnimationEventInfo e;
        er.Read("clip", e.clip);
        er.Read("frame", e.frame);
        er.Read("name", e.name);
        requireState(er, "clip", e.clip);
        // Find cannot return null here, as requireState has already thrown for an unknown clip.
        // Frames count from 0, so a clip of 3 accepts 0 to 2.
        if (e.frame < 0 || e.frame >= static_cast<int>(c->Find(e.clip)->frames.size()))
            er.Fail("frame", "outside the clip's frames");
        if (e.name.empty()) er.Fail("name", "an event needs a name");
        c->events_.push_back(std::move(e));
    });
    return c;
}

}  // namespace engine
