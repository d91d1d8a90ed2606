// Lines its children up left to right (see HorizontalOrVerticalLayoutGroup).
#pragma once
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

class HorizontalLayoutGroup : public ComponentOf<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    static constexpr const char* kTypeName = "HorizontalLayoutGroup";
    // Passing false sets vertical_, which makes x (axis 0) the line that children follow and y
    // (axis 1) the direction across it.
    HorizontalLayoutGroup() : ComponentOf<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup>(false) {}
    HorizontalLayoutGroup(const HorizontalLayoutGroup&) = default;
    // LoadLineFields is protected, so templates reach it here.
    void Load(const JsonReader& reader) override { LoadLineFields(reader); }
};

}  // namespace engine
