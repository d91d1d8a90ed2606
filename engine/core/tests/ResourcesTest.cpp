/*
 * Checks the order of a folder listing and that failed lookups answer null or an empty list.
 */
#include <gtest/gtest.h>

#include "engine/core/tests/Recorder.h"

namespace engine::test {
namespace {

TEST(Resources, FolderListingIsNumericAwareAndTypeFiltered) {
    TestWorld t;
    auto texts = t.world.resources().LoadAll<TextAsset>("Listing");
    std::vector<std::string> names;
    for (auto& a : texts) names.push_back(a->name);
    // Digit runs compare as numbers, so Avatar_9 comes before Avatar_10, and case is ignored, or
    // alpha would follow Zeta.
    EXPECT_EQ(names, (std::vector<std::string>{"alpha", "Avatar_1", "Avatar_2", "Avatar_9", "Avatar_10", "Zeta"}));
    EXPECT_EQ(t.world.resources().Load<TextAsset>("Listing/Nothing"), nullptr);
    // A path that climbs out with ".." must not resolve, though Listing/Zeta itself exists.
    EXPECT_EQ(t.world.resources().Load<TextAsset>("../resources/Listing/Zeta"), nullptr);
    EXPECT_TRUE(t.world.resources().LoadAll<TextAsset>("NoFolder").empty());
}

}  // namespace
}  // namespace engine::test
