/*
 * Turns a resource path into a loaded, shared object. A request first looks in the cache under
 * type and path; on a miss the path is resolved against the mounted roots, the loader registered
 * for the type reads the file, and the result is stored. Folder listings collect names and send
 * each through that same single load. The ordinary load logs a loader's exception and answers
 * null, while the strict template load lets it through and tracks the paths being loaded.
 */
#include "engine/core/Resources.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

void Resources::Mount(fs::path root) {
    // Mounting a root again keeps its first position, and so its priority. Resources already
    // cached are not looked up again under the new root.
    if (std::find(roots_.begin(), roots_.end(), root) == roots_.end()) roots_.push_back(std::move(root));
}

void Resources::ClearMounts() {
    // Cached entries came from files under these roots, so both go together; registered loaders
    // stay.
    roots_.clear();
    cache_.clear();
}

// Resource paths never climb out of their root.
static bool SafePath(const std::string& path) {
    if (path.empty() || path.front() == '/') return false;
    // Whole segments are compared: "a..b" passes, but "a/../b" is refused although it would stay
    // inside the root.
    for (const auto& part : fs::path(path))
        if (part == "..") return false;
    return true;
}

fs::path Resources::ResolveTyped(std::type_index type, const std::string& path) const {
    auto loader = loaders_.find(type);
    if (loader == loaders_.end() || !SafePath(path)) return {};
    // Roots are the outer loop, so with extensions .png and .jpg, a .jpg in the first root beats a
    // .png in the second.
    for (auto& root : roots_)
        for (auto& ext : loader->second.extensions) {
            // The extension is appended as text, since replacing it would turn "v1.2" into
            // "v1.png".
            fs::path file = root / (path + ext);
            std::error_code ec;
            if (fs::is_regular_file(file, ec)) return file;
        }
    return {};
}

std::shared_ptr<Resource> Resources::LoadTyped(std::type_index type, const std::string& path) {
    auto key = std::make_pair(type, path);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    fs::path file = ResolveTyped(type, path);
    if (file.empty()) return nullptr;
    std::shared_ptr<Resource> resource;
    try {
        resource = loaders_.at(type).load(file, path);
    } catch (const std::exception& e) {
        Log::Error(std::string("resource '") + path + "': " + e.what());
        return nullptr;
    }
    if (!resource) return nullptr;
    resource->path = path;
    resource->name = fs::path(path).filename().string();
    // Only successes are cached, so a failed path is tried afresh on the next request.
    cache_[key] = resource;
    return resource;
}

// Shares cache entries with the ordinary load. A template enters the cache only after its loader
// returns, so one that includes itself misses the cache and is caught by its path still being in
// loading_.
std::shared_ptr<Template> Resources::LoadTemplateOrThrow(const std::string& path) {
    auto type = std::type_index(typeid(Template));
    auto key = std::make_pair(type, path);
    if (auto it = cache_.find(key); it != cache_.end()) return std::dynamic_pointer_cast<Template>(it->second);
    fs::path file = ResolveTyped(type, path);
    if (file.empty()) throw DataError(path, "", "no such template or scene");
    // A template that (indirectly) includes itself would recurse forever.
    if (!loading_.insert(path).second) throw DataError(path, "", "template includes itself (nested too deeply)");
    std::shared_ptr<Resource> resource;
    try {
        resource = loaders_.at(type).load(file, path);
    } catch (...) {
        // Without this, a retry after a failure would be reported as a template including itself.
        loading_.erase(path);
        throw;
    }
    loading_.erase(path);
    resource->path = path;
    resource->name = fs::path(path).filename().string();
    cache_[key] = resource;
    return std::dynamic_pointer_cast<Template>(resource);
}

std::vector<std::shared_ptr<Resource>> Resources::LoadAllTyped(std::type_index type, const std::string& path) {
    std::vector<std::shared_ptr<Resource>> out;
    auto loader = loaders_.find(type);
    if (loader == loaders_.end() || (!path.empty() && !SafePath(path))) return out;
    // A set, so a name found in several roots or with several extensions is loaded once, from the
    // file that resolving picks.
    std::set<std::string> stems;
    for (auto& root : roots_) {
        std::error_code ec;
        fs::path dir = path.empty() ? root : root / path;
        if (!fs::is_directory(dir, ec)) continue;
        for (auto& entry : fs::directory_iterator(dir, ec)) {
            if (!entry.is_regular_file()) continue;
            std::string ext = entry.path().extension().string();
            auto& exts = loader->second.extensions;
            if (std::find(exts.begin(), exts.end(), ext) == exts.end()) continue;
            stems.insert(entry.path().stem().string());
        }
    }
    std::vector<std::string> names(stems.begin(), stems.end());
    std::sort(names.begin(), names.end(), NaturalLess);
    for (auto& name : names)
        if (auto r = LoadTyped(type, path.empty() ? name : path + "/" + name)) out.push_back(std::move(r));
    return out;
}

bool Resources::NaturalLess(const std::string& a, const std::string& b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        bool da = std::isdigit(static_cast<unsigned char>(a[i])), db = std::isdigit(static_cast<unsigned char>(b[j]));
        if (da && db) {
            size_t si = i, sj = j;
            while (si < a.size() && a[si] == '0') ++si;
            while (sj < b.size() && b[sj] == '0') ++sj;
            size_t ei = si, ej = sj;
            while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei]))) ++ei;
            while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej]))) ++ej;
            // With leading zeros skipped, the longer digit run is the larger number: 9 against 10
            // is length 1 against 2. Comparing lengths avoids parsing, so long runs cannot
            // overflow.
            if (ei - si != ej - sj) return ei - si < ej - sj;
            int cmp = a.compare(si, ei - si, b, sj, ej - sj);
            if (cmp != 0) return cmp < 0;
            i = ei;
            j = ej;
            continue;
        }
        char ca = static_cast<char>(std::tolower(static_cast<unsigned char>(a[i])));
        char cb = static_cast<char>(std::tolower(static_cast<unsigned char>(b[j])));
        if (ca != cb) return ca < cb;
        ++i;
        ++j;
    }
    if ((a.size() - i) != (b.size() - j)) return a.size() - i < b.size() - j;
    // Breaks ties between names equal up to case or leading zeros: "a01" sorts before "a1".
    return a < b;
}

}  // namespace engine
