/*
 * Builds GameObject trees from JSON by recursion. Each object starts as a fresh GameObject or a
 * clone of a template's prototype, then takes its own fields, transform, components, overrides and
 * children in that order. A JsonReader follows each JSON object and carries the file and field
 * path for errors; once the fields are read, its CheckAllUsed rejects keys nobody consumed. Nested
 * templates go back through Resources, so they share its cache.
 */
#include "engine/core/TemplateLoader.h"

#include "engine/core/Json.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"

namespace engine {

// Null for an unregistered name; callers turn that into an error naming the field.
std::shared_ptr<Component> ComponentRegistry::Create(const std::string& name) const {
    auto it = factories_.find(name);
    return it == factories_.end() ? nullptr : it->second();
}

// Builds the field path used in errors: an empty path with "children" and 1 gives "children[1]",
// and that with "components" and 0 gives "children[1].components[0]".
static std::string Indexed(const std::string& path, const char* key, size_t index) {
    std::string base = path.empty() ? key : path + "." + key;
    return base + "[" + std::to_string(index) + "]";
}

std::shared_ptr<GameObject> TemplateLoader::LoadObject(const Json& json, const std::string& file, const std::string& path) {
    JsonReader reader(json, file, path);
    std::shared_ptr<GameObject> object;

    if (reader.Has("template")) {
        std::string nested;
        reader.Read("template", nested);
        if (!resources_) reader.Fail("template", "templates cannot be nested here");
        // Counts the nested loads now open through this loader, not the total: it drops after each
        // one, so sibling instances do not add up. The check comes before the increment, so depth
        // 16 still passes and 17 fails.
        if (depth_ > 16) reader.Fail("template", "templates nested too deeply (a cycle?)");
        ++depth_;
        std::shared_ptr<Template> source;
        try {
            source = resources_->LoadTemplateOrThrow(nested);
        } catch (const DataError& e) {
            // Lowered before Fail throws, so a failed load leaves the count as it was.
            --depth_;
            reader.Fail("template", std::string("cannot load: ") + e.what());
        }
        --depth_;
        if (!source->prototype) reader.Fail("template", "'" + nested + "' is a scene");
        // The prototype is shared by every instance through the resource cache, so the fields
        // below must be applied to a clone.
        object = source->prototype->CloneTree();
    } else {
        object = GameObject::Create("GameObject");
    }

    // Starts from the current value, so an instance that leaves out the key keeps the template's
    // name; tag and active work the same way.
    std::string name = object->name();
    reader.Read("name", name);
    object->SetName(name);
    std::string tag = object->tag();
    reader.Read("tag", tag);
    object->SetTag(tag);
    if (reader.Has("layer")) {
        const Json& layer = reader.Raw()["layer"];
        if (layer.is_number_integer()) {
            int l = layer.get<int>();
            if (l < 0 || l > 31) reader.Fail("layer", "layer index out of range 0..31");
            object->SetLayer(l);
        } else if (layer.is_string()) {
            int l = LayerMask::NameToLayer(layer.get<std::string>());
            if (l < 0) reader.Fail("layer", "unknown layer name \"" + layer.get<std::string>() + "\"");
            object->SetLayer(l);
        } else {
            reader.Fail("layer", "expected a layer index or name");
        }
    }
    // Read here but applied only at the end, once components and children are attached.
    bool active = object->activeSelf();
    reader.Read("active", active);

    if (reader.Has("transform") && reader.Has("rectTransform")) reader.Fail("rectTransform", "an object has one transform");
    if (reader.Has("rectTransform")) {
        // An instance of a template that has a rect already changes only the fields it gives.
        if (std::string(object->transform()->TypeName()) != "RectTransform") {
            auto rect = std::dynamic_pointer_cast<Transform>(registry_.Create("RectTransform"));
            if (!rect) reader.Fail("rectTransform", "RectTransform is not registered");
            // The swap must precede Load below, so that the fields land on the new RectTransform.
            object->ReplaceTransform(rect);
        }
        JsonReader child = reader.Child("rectTransform");
        object->transform()->Load(child);
        child.CheckAllUsed();
    } else if (reader.Has("transform")) {
        JsonReader child = reader.Child("transform");
        object->transform()->Load(child);
        child.CheckAllUsed();
    }

    if (reader.Has("components")) {
        const Json& list = reader.Raw()["components"];
        if (!list.is_array()) reader.Fail("components", "expected an array");
        for (size_t i = 0; i < list.size(); ++i) {
            std::string at = Indexed(path, "components", i);
            JsonReader creader(list[i], file, at);
            std::string type;
            creader.Read("type", type);
            if (type.empty()) creader.Fail("type", "missing component type");
            auto component = registry_.Create(type);
            if (!component) creader.Fail("type", "unknown component \"" + type + "\"");
            // "type" and "enabled" are read here for every component; the component's own Load
            // takes the rest from the same reader, and only then can leftover keys be judged
            // unknown.
            bool enabled = true;
            creader.Read("enabled", enabled);
            component->SetEnabled(enabled);
            component->Load(creader);
            creader.CheckAllUsed();
            // Added to whatever the template brought along; a component of the same type is not
            // replaced. To change an existing one, an instance uses "set".
            object->AddComponent(component);
        }
    }

    if (reader.Has("set")) {
        if (!reader.Has("template")) reader.Fail("set", "only an instance of a template can set fields of its parts");
        // Runs after this object's components and before its children, so "set" can reach
        // components listed here but not children listed here.
        ApplyOverrides(*object, reader.Child("set"));
    }

    if (reader.Has("children")) {
        const Json& list = reader.Raw()["children"];
        if (!list.is_array()) reader.Fail("children", "expected an array");
        for (size_t i = 0; i < list.size(); ++i) {
            auto child = LoadObject(list[i], file, Indexed(path, "children", i));
            child->transform()->SetParent(object->transform(), false);
        }
    }
    // Must follow every block above, since a key counts as unknown until something has read it.
    reader.CheckAllUsed();
    object->SetActive(active);
    return object;
}

// "set": { "<child path, or . for the instance itself>": { "<component type>": { fields } } }.
// The fields are read onto the component the template already has, so an instance changes a
// label or a sprite without copying the rest of the template.
void TemplateLoader::ApplyOverrides(GameObject& object, const JsonReader& set) {
    const Json& raw = set.Raw();
    if (!raw.is_object()) set.Fail("", "expected an object of child paths");
    for (auto it = raw.begin(); it != raw.end(); ++it) {
        const std::string& at = it.key();
        // The keys are child paths and type names rather than fixed field names, so each is marked
        // by hand as it is visited.
        set.MarkUsed(at.c_str());
        Transform* target = at == "." ? object.transform() : object.transform()->Find(at);
        if (!target) set.Fail(at.c_str(), "the template has no child '" + at + "'");
        JsonReader parts = set.Child(at.c_str());
        if (!parts.Raw().is_object()) parts.Fail("", "expected an object of component types");
        for (auto c = parts.Raw().begin(); c != parts.Raw().end(); ++c) {
            parts.MarkUsed(c.key().c_str());
            Component* component = nullptr;
            // The loop does not stop at a match: with several components of one type, the last one
            // receives the fields.
            for (auto& candidate : target->gameObject()->components())
                if (c.key() == candidate->TypeName()) component = candidate.get();
            if (!component) parts.Fail(c.key().c_str(), "'" + at + "' has no " + c.key());
            JsonReader fields = parts.Child(c.key().c_str());
            // Loads onto a component that already holds the template's values, within the cloned
            // tree, so other instances are unaffected.
            component->Load(fields);
            fields.CheckAllUsed();
        }
    }
}

std::vector<std::shared_ptr<GameObject>> TemplateLoader::LoadScene(const Json& json, const std::string& file) {
    JsonReader reader(json, file, "");
    std::vector<std::shared_ptr<GameObject>> roots;
    const Json& list = reader.Raw()["objects"];
    reader.MarkUsed("objects");
    if (!list.is_array()) reader.Fail("objects", "expected an array");
    // Every root gets a path such as "objects[2]", which prefixes the error paths of everything
    // below it.
    for (size_t i = 0; i < list.size(); ++i) roots.push_back(LoadObject(list[i], file, Indexed("", "objects", i)));
    reader.CheckAllUsed();
    return roots;
}

}  // namespace engine
