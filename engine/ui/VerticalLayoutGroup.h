// Stacks its children top to bottom (see HorizontalOrVerticalLayoutGroup).
#pragma once
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

class VerticalLayoutGroup : public ComponentOf<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    static constexpr const char* kTypeName = "VerticalLayoutGroup";
    // The base takes the stacking direction as a flag, true being vertical; reading the template
    // fields in Load is left to the base as well, through LoadLineFields.
    VerticalLayoutGroup() : ComponentOf<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup>(true) {}
    VerticalLayoutGroup(const VerticalLayoutGroup&) = default;
    void Load(const JsonReader& reader) override { LoadLineFields(reader); }
};

}  // namespace engine
