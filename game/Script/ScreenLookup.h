// How the script reaches the screens, whatever implements them: the root of a page or popup by its
// class name (null when there is none), and the class names of the shown ones, bottom first.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace Quillmoor::Lanefall {

struct ScreenLookup {
    std::function<engine::GameObject*(const std::string&)> root;
    std::function<std::vector<std::string>()> shown;
};

}  // namespace Quillmoor::Lanefall
