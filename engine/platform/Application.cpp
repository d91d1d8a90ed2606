/*
 * Carries out what the application asks of the desktop: it sets up the data folder, opens links
 * and reads the starting window size. OpenURL passes a link through IsOpenableURL before anything
 * else, records it, and only then decides whether to start xdg-open. Text from outside, whether a
 * link or an environment variable, is checked first, and a refusal is logged rather than thrown.
 */
#include "engine/platform/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"

// POSIX leaves it to the program to declare this; it hands our environment on to the started
// process.
extern char** environ;

namespace engine {

Application& Application::Current() { return World::Current().Subsystem<Application>(); }

// A folder that already exists is no error. On failure the previous path stays in place, because
// the member is assigned only at the end.
bool Application::SetPersistentDataPath(std::filesystem::path path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec || !std::filesystem::is_directory(path)) {
        Log::Error("data folder '" + path.string() + "' cannot be created: " + (ec ? ec.message() : "not a folder"));
        return false;
    }
    persistentDataPath_ = std::move(path);
    return true;
}

// A variable that is set but empty counts as unset. The last fallback is relative, so it depends
// on the working directory.
std::filesystem::path Application::DefaultDataPath(const std::string& product) {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / product;
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".local/share" / product;
    return std::filesystem::path(product);
}

bool Application::IsOpenableURL(const std::string& url) {
    // Taken as unsigned char, so the bytes of UTF-8 text, 0x80 and up, do not turn negative and
    // pass for control characters.
    if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; })) return false;
    auto colon = url.find(':');
    if (colon == std::string::npos) return false;
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::string rest = url.substr(colon + 1);
    if (scheme == "http" || scheme == "https") return rest.size() > 2 && rest.rfind("//", 0) == 0;
    return scheme == "mailto" && !rest.empty();
}

namespace {

bool DesktopAvailable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(name); v && *v) return true;
    return false;
}

// No shell is involved: the link reaches xdg-open as one argument, whatever it contains.
bool Launch(const std::string& url) {
    std::string program = "xdg-open";
    std::vector<char*> argv = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so it is rc and not errno that gets turned
    // into text.
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        Log::Warning("OpenURL: cannot start xdg-open: " + std::string(std::strerror(rc)));
        return false;
    }
    // xdg-open may wait for the browser; reap it off the main thread so it never lingers as a zombie.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace

bool Application::OpenURL(const std::string& url) {
    if (!IsOpenableURL(url)) {
        std::string shown = url;
        // Control characters are masked so that a refused link cannot break up the log line.
        std::replace_if(shown.begin(), shown.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; }, '?');
        Log::Warning("OpenURL: refused '" + shown + "': only http, https and mailto links are opened");
        return false;
    }
    lastOpenedURL_ = url;
    // Tested left to right, so nothing is started in a headless run or without a desktop. The
    // result is true even then: it says the link was accepted, not that a browser opened.
    if (!headless_ && DesktopAvailable() && Launch(url)) ++launchCount_;
    return true;
}

std::optional<WindowSize> Application::ParseWindowSize(std::string_view text) {
    auto side = [](std::string_view digits, int& out) {
        // Five digits are enough for 16384 and keep the number far from overflowing an int.
        if (digits.empty() || digits.size() > 5) return false;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
        // The whole text must be used up: in "1920x1080x2" the second side is "1080x2", parsing
        // stops at the x, and the size is refused.
        return ec == std::errc() && end == digits.data() + digits.size() && out >= 1 && out <= 16384;
    };
    auto x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    WindowSize size;
    if (!side(text.substr(0, x), size.width) || !side(text.substr(x + 1), size.height)) return std::nullopt;
    return size;
}

std::optional<WindowSize> Application::WindowSizeFromEnvironment() {
    const char* value = std::getenv(kWindowSizeVariable);
    if (!value || !*value) return std::nullopt;
    auto size = ParseWindowSize(value);
    if (!size) Log::Warning(std::string(kWindowSizeVariable) + "='" + value + "' is not WIDTHxHEIGHT (like 1920x1080); ignored");
    return size;
}

std::string Application::platformName() const {
    switch (platform_) {
    case RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
    case RuntimePlatform::WindowsPlayer: return "WindowsPlayer";
    case RuntimePlatform::OSXPlayer: return "OSXPlayer";
    case RuntimePlatform::Android: return "Android";
    case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
    }
    // Reached only by a value outside the enumerators.
    return "Unknown";
}

}  // namespace engine
