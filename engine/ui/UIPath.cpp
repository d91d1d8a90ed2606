/*
 * Walks a slash-separated path step by step through parent() and Find(), ending with null at the
 * first step that leads nowhere.
 */
#include "engine/ui/UIPath.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

Transform* FindRelative(const Transform* from, std::string_view path) {
    Transform* current = const_cast<Transform*>(from);
    while (current && !path.empty()) {
        size_t slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty steps are skipped, so "a//b" and "a/b/" lead where "a/b" does.
        if (step.empty() || step == ".") continue;
        if (step == "..") {
            current = current->parent();
            continue;
        }
        current = current->Find(step);
    }
    return current;
}

}  // namespace engine
