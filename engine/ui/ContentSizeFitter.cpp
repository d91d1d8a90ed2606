/*
 * Reads one fit mode per axis from the template; the axes are independent, and an absent key
 * leaves its mode unchanged.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/EnumField.h"

namespace engine {

void ContentSizeFitter::Load(const JsonReader& r) {
    static constexpr EnumName<FitMode> kModes[] = {
        {"Unconstrained", FitMode::Unconstrained}, {"MinSize", FitMode::MinSize}, {"PreferredSize", FitMode::PreferredSize}};
    ReadEnum(r, "horizontalFit", horizontalFit, kModes);
    ReadEnum(r, "verticalFit", verticalFit, kModes);
}

}  // namespace engine
