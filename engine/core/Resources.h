// Packaged resources, addressed by a path without extension ("Prefabs/UI/Popups/InfoPopup").
// Several roots can be mounted (the source resources and the generated ones); the first root that
// has the file wins. Each resource type registers a loader for its extensions; loaded resources are
// cached by type and path. A missing or unreadable resource is nullptr (the reason is logged).
#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

struct Resource {
    virtual ~Resource() = default;
    std::string path;  // the resource path it was loaded from
    std::string name;  // the last path segment
};

struct TextAsset : Resource {
    std::string text;
};

// A template (prefab) or scene: a validated prototype tree, never itself part of a scene.
struct Template : Resource {
    std::shared_ptr<GameObject> prototype;                  // a template's single root
    std::vector<std::shared_ptr<GameObject>> sceneObjects;  // a scene file's roots
};

class Resources {
public:
    using Loader = std::function<std::shared_ptr<Resource>(const std::filesystem::path& file, const std::string& path)>;

    void Mount(std::filesystem::path root);
    void ClearMounts();
    const std::vector<std::filesystem::path>& Roots() const { return roots_; }
    // Registers the loader for resources of type T stored with one of `extensions` (".png").
    template <class T> void RegisterLoader(std::vector<std::string> extensions, Loader loader) {
        loaders_[std::type_index(typeid(T))] = {std::move(extensions), std::move(loader)};
    }

    template <class T> std::shared_ptr<T> Load(const std::string& path) {
        return std::dynamic_pointer_cast<T>(LoadTyped(std::type_index(typeid(T)), path));
    }
    // Every resource of type T directly in the folder `path`, in numeric-aware name order
    // ("Avatar_9" before "Avatar_10").
    template <class T> std::vector<std::shared_ptr<T>> LoadAll(const std::string& path) {
        std::vector<std::shared_ptr<T>> out;
        for (auto& r : LoadAllTyped(std::type_index(typeid(T)), path))
            if (auto t = std::dynamic_pointer_cast<T>(r)) out.push_back(std::move(t));
        return out;
    }
    // The file that `path` resolves to for type T, or empty.
    template <class T> std::filesystem::path Resolve(const std::string& path) const {
        return ResolveTyped(std::type_index(typeid(T)), path);
    }
    // Loads strictly: a template/scene that fails validation throws DataError instead of logging.
    std::shared_ptr<Template> LoadTemplateOrThrow(const std::string& path);
    void ClearCache() { cache_.clear(); }

    // Numeric-aware comparison of names, used for folder listings.
    static bool NaturalLess(const std::string& a, const std::string& b);

private:
    struct LoaderEntry {
        std::vector<std::string> extensions;
        Loader load;
    };
    std::shared_ptr<Resource> LoadTyped(std::type_index type, const std::string& path);
    std::vector<std::shared_ptr<Resource>> LoadAllTyped(std::type_index type, const std::string& path);
    std::filesystem::path ResolveTyped(std::type_index type, const std::string& path) const;

    std::vector<std::filesystem::path> roots_;
    std::map<std::type_index, LoaderEntry> loaders_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Resource>> cache_;
    std::set<std::string> loading_;
};

}  // namespace engine
