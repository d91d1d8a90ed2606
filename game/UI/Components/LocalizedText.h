// Kept beside a label the UI manager localizes: the label's template text (its key in the
// localization table) and the translation it last put there. A label whose text differs from
// `shown` has been set by its screen since, and is left to the screen.
#pragma once
#include <string>

#include "engine/core/Object.h"

namespace Quillmoor::Lanefall {

class LocalizedText : public engine::ComponentOf<LocalizedText> {
public:
    static constexpr const char* kTypeName = "LocalizedText";

    std::string key;
    std::string shown;
};

}  // namespace Quillmoor::Lanefall
