// Builds object trees from template and scene JSON, checking every field. The format:
//
//   { "name": "Button_Ok", "tag": "Untagged", "layer": 5 | "UI", "active": true,
//     "transform": { "position": [x,y,z], "rotation": [ex,ey,ez], "scale": [x,y,z] },
//     "rectTransform": { "anchorMin": [x,y], "anchorMax": [x,y], "pivot": [x,y],
//                        "anchoredPosition": [x,y], "sizeDelta": [w,h] },
//     "components": [ { "type": "Image", ...fields } ],
//     "children": [ ...objects ],
//     "template": "Prefabs/Other",  // an instance of another template; name/active/transform override
//     "set": { "Label": { "Text": { "text": "OK" } } }  // fields of the instance's parts ("." itself)
//   }
//   A scene file: { "objects": [ ...objects ] }.
// Unknown keys, unknown component types and fields of the wrong type all fail with a DataError that
// names the file and the field ("children[1].components[0].fillAmount: expected a number").
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/JsonReader.h"
#include "engine/core/Object.h"

namespace engine {

class Resources;

class ComponentRegistry {
public:
    using Factory = std::function<std::shared_ptr<Component>()>;
    template <class T> void Register() { factories_[T::kTypeName] = [] { return std::make_shared<T>(); }; }
    void Register(const std::string& name, Factory factory) { factories_[name] = std::move(factory); }
    std::shared_ptr<Component> Create(const std::string& name) const;
    bool Has(const std::string& name) const { return factories_.count(name) != 0; }

private:
    std::map<std::string, Factory> factories_;
};

class TemplateLoader {
public:
    TemplateLoader(const ComponentRegistry& registry, Resources* resources) : registry_(registry), resources_(resources) {}
    // One object tree from `json`; `file` names the source in errors.
    std::shared_ptr<GameObject> LoadObject(const Json& json, const std::string& file, const std::string& path = "");
    std::vector<std::shared_ptr<GameObject>> LoadScene(const Json& json, const std::string& file);

private:
    void ApplyOverrides(GameObject& object, const JsonReader& set);

    const ComponentRegistry& registry_;
    Resources* resources_;
    int depth_ = 0;
};

}  // namespace engine
