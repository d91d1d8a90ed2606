/*
 * Checks the printed text, the defaults and the JSON reading of AppInfo, along with inputs it must
 * refuse.
 */
#include <gtest/gtest.h>

#include "game/Settings/AppInfo.h"

namespace Quillmoor::Lanefall::test {
namespace {

TEST(AppInfo, PrintsBuildAndVersionOnTwoLines) {
    AppInfo info;
    info.builtType = "release";
    info.version = "1.2.3";
    EXPECT_EQ(info.ToString(), "Build: release\nVersion: 1.2.3");
}

TEST(AppInfo, RecordBuiltInCodeHasTheDefaults) {
    AppInfo info;
    EXPECT_EQ(info.version, "0.0.0000");
    EXPECT_EQ(info.builtType, "release");
    EXPECT_FALSE(info.buildAuthor.empty());
}

TEST(AppInfo, ReadsTheResourceJson) {
    auto info = AppInfo::FromJson(R"({"Version": "2.0.1", "builtType": "debug"})");
    ASSERT_TRUE(info) << info.error;
    EXPECT_EQ(info->ToString(), "Build: debug\nVersion: 2.0.1");
    // The JSON names no author, so the member must keep the default of a fresh record.
    EXPECT_EQ(info->buildAuthor, AppInfo{}.buildAuthor);
    // Refused: a root that is no object, a list in place of the version text, and JSON cut off
    // before a value.
    EXPECT_FALSE(AppInfo::FromJson("[]").ok());
    EXPECT_FALSE(AppInfo::FromJson(R"({"version": ["1"]})").ok());
    EXPECT_FALSE(AppInfo::FromJson(R"({"version": )").ok());
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
