// Fills a localized format such as "Buy {0} for {1} {2}(s)?": each "{N}" becomes argument N, in
// one pass, so an argument that itself holds "{1}" (a name, a title) stays as it is. A "{N}"
// without an argument is kept.
#pragma once
#include <string>
#include <vector>

namespace Quillmoor::Lanefall {

class PlaceholderText {
public:
    static std::string Format(const std::string& format, const std::vector<std::string>& arguments);
};

}  // namespace Quillmoor::Lanefall
