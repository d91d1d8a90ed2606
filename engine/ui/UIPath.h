// Widgets name their parts by a path relative to their own object ("Fill Area/Fill"); ".." steps
// up to the parent, "" and "." name the object itself.
#pragma once
#include <string_view>

namespace engine {

class Transform;

// The transform `path` leads to from `from`, or nullptr when a step is missing.
Transform* FindRelative(const Transform* from, std::string_view path);

}  // namespace engine
