/*
 * Tests which links Application accepts, when it launches them, and how it handles the data folder
 * and the quit request. Tests that call Application::Current() create a World first. Environment
 * variables and the log sink outlast a single test, so EnvOverride restores the former on scope
 * exit and the tests reset the latter by hand.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <thread>

#include "engine/audio/tests/TestSounds.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"

namespace engine::test {
namespace {

// Sets (or with nullopt, unsets) an environment variable for the scope of a test.
class EnvOverride {
public:
    EnvOverride(const char* name, std::optional<std::string> value) : name_(name) {
        // Copied into a string, since the pointer from getenv may not stay valid once the variable
        // is changed. old_ stays empty if the variable was unset, which tells the destructor to
        // unset it again instead of setting it to "".
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    ~EnvOverride() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name has to outlive this object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(Application, OnlyWebAndMailLinksAreAccepted) {
    // The cases pin down that the scheme ignores case, that a web link needs "//" and something
    // after it, that mailto needs an address, and that a line break is refused. Shell characters
    // such as ; and $( are accepted.
    const std::pair<const char*, bool> cases[] = {
        {"https://example.com/store", true},
        {"HTTP://example.com", true},
        {"mailto:support@example.com", true},
        {"https://example.com/?q=a;b&c=$(id)", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"https:", false},
        {"http:/example.com", false},
        {"mailto:", false},
        {"example.com", false},
        {"", false},
        {"https://example.com/\nX-Injected: 1", false},
    };
    for (auto& [url, ok] : cases) EXPECT_EQ(Application::IsOpenableURL(url), ok) << url;
}

TEST(Application, OpenURLRecordsAcceptedLinksAndWarnsOnRefusedOnes) {
    World world;
    Application& app = Application::Current();
    std::vector<std::string> warnings;
    // The sink holds a reference to the local vector, so it has to be removed before the test
    // ends, or later log lines would write to a destroyed object.
    Log::SetSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning) warnings.emplace_back(line);
    });
    EXPECT_TRUE(app.OpenURL("https://example.com/terms"));
    EXPECT_FALSE(app.OpenURL("file:///etc/passwd"));
    Log::SetSink(nullptr);
    // The refused link came second, so this also shows that a refusal does not replace the last
    // accepted link.
    EXPECT_EQ(app.lastOpenedURL(), "https://example.com/terms");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("file:///etc/passwd"), std::string::npos);
}

TEST(Application, NothingIsLaunchedHeadlessOrWithoutADesktop) {
    World world;
    Application& app = Application::Current();
    {
        // A display is set here, so headless mode alone has to prevent the launch. OpenURL still
        // returns true: its result says the link was accepted, not that something was started.
        EnvOverride display("DISPLAY", ":0");
        ASSERT_TRUE(app.headless()) << "headless unless the Engine says otherwise";
        EXPECT_TRUE(app.OpenURL("https://example.com"));
    }
    {
        // Now headless is off and the missing display is what prevents the launch. Both variables
        // are unset, as either one can indicate a desktop.
        EnvOverride display("DISPLAY", std::nullopt);
        EnvOverride wayland("WAYLAND_DISPLAY", std::nullopt);
        app.SetHeadless(false);
        EXPECT_TRUE(app.OpenURL("https://example.com/2"));
    }
    EXPECT_EQ(app.launchCount(), 0);
    EXPECT_EQ(app.lastOpenedURL(), "https://example.com/2");
}

// A stand-in xdg-open on PATH writes the arguments it received, so the test sees exactly what a
// real one would be given.
TEST(Application, OnADesktopTheLinkReachesXdgOpenAsOneArgument) {
    TempFolder folder;
    auto out = folder.dir() / "args.txt";
    // The script writes the argument count and the first argument to a temporary name, then
    // renames it. The wait below checks only that the file exists, so it must not appear half
    // written.
    auto script = folder.WriteText("xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" + out.string() +
                                                   ".tmp\" && mv \"" + out.string() + ".tmp\" \"" + out.string() + "\"\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    World world;
    Application& app = Application::Current();
    app.SetHeadless(false);
    // A shell would split this at the spaces and act on ; and $(), so it arrives whole only if it
    // is passed as one argument.
    const std::string url = "https://example.com/a b?q=1;touch pwned&x=$(id)";
    {
        const char* systemPath = std::getenv("PATH");
        EnvOverride path("PATH", folder.dir().string() + (systemPath ? std::string(":") + systemPath : ""));
        EnvOverride display("DISPLAY", ":0");
        ASSERT_TRUE(app.OpenURL(url));
    }
    ASSERT_EQ(app.launchCount(), 1);
    // The child runs on its own; wait for its answer (bounded, so a broken launch fails instead of hanging).
    for (int i = 0; i < 1000 && !std::filesystem::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The wait lasts about 1000 x 10 ms = 10 seconds at least before giving up. If the file never
    // came, both lines read as empty and the expectations fail.
    std::ifstream in(out);
    std::string count, arg;
    std::getline(in, count);
    std::getline(in, arg);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(arg, url);
    EXPECT_FALSE(std::filesystem::exists(folder.dir() / "pwned"));
}

TEST(Application, TheDataFolderIsCreatedAndQuitIsRecorded) {
    TempFolder folder;
    World world;
    Application& app = Application::Current();
    // Two missing levels, so parent folders have to be created as well.
    auto data = folder.dir() / "save" / "slot";
    EXPECT_TRUE(app.SetPersistentDataPath(data));
    EXPECT_TRUE(std::filesystem::is_directory(data));
    EXPECT_EQ(app.persistentDataPath(), data);
    // A plain file cannot contain a folder, so the path below it is sure to fail, whatever the
    // user's permissions.
    auto file = folder.WriteText("file", "x");
    Log::SetSink([](LogLevel, std::string_view) {});
    EXPECT_FALSE(app.SetPersistentDataPath(file / "below"));
    Log::SetSink(nullptr);
    EXPECT_EQ(app.persistentDataPath(), data) << "a failed change keeps the old folder";

    EXPECT_FALSE(app.quitRequested());
    app.Quit();
    EXPECT_TRUE(app.quitRequested());
    EXPECT_EQ(app.platformName(), "LinuxPlayer");
}

TEST(Application, DefaultDataPathFollowsTheDesktopConvention) {
    {
        EnvOverride xdg("XDG_DATA_HOME", "/data/home");
        EXPECT_EQ(Application::DefaultDataPath("Lanefall"), std::filesystem::path("/data/home/Lanefall"));
    }
    // With XDG_DATA_HOME unset, the path has to be built from HOME and .local/share.
    EnvOverride xdg("XDG_DATA_HOME", std::nullopt);
    EnvOverride home("HOME", "/home/player");
    EXPECT_EQ(Application::DefaultDataPath("Lanefall"), std::filesystem::path("/home/player/.local/share/Lanefall"));
}

}  // namespace
}  // namespace engine::test
