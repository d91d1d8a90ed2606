// The running application: its data folder, links opened in the browser, the quit request, the
// platform, focus and background settings. A per-world subsystem: Application::Current().
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

struct WindowSize {
    int width = 0, height = 0;
    bool operator==(const WindowSize&) const = default;
};

class Application {
public:
    static Application& Current();

    // The folder for the player's saved data (set by the Engine from its options). Created when
    // missing; false, with the reason logged, when it cannot be.
    const std::filesystem::path& persistentDataPath() const { return persistentDataPath_; }
    bool SetPersistentDataPath(std::filesystem::path path);
    // Where a desktop keeps an application's data: $XDG_DATA_HOME/<product>, else
    // ~/.local/share/<product>, else ./<product>.
    static std::filesystem::path DefaultDataPath(const std::string& product);

    // Opens an http, https or mailto link in the desktop's browser or mail client. Any other
    // scheme, or a control character in the link, is refused with a warning (false). An accepted
    // link is recorded in lastOpenedURL; it is launched only when not headless and a desktop is
    // there (DISPLAY or WAYLAND_DISPLAY), through xdg-open with the link as a single argument.
    bool OpenURL(const std::string& url);
    static bool IsOpenableURL(const std::string& url);
    // The last link OpenURL accepted, and how many xdg-open processes it started.
    const std::string& lastOpenedURL() const { return lastOpenedURL_; }
    int launchCount() const { return launchCount_; }

    // Asks the Engine to stop after this frame.
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Headless runs never launch anything (the Engine sets it from its options; on by default).
    bool headless() const { return headless_; }
    void SetHeadless(bool headless) { headless_ = headless; }
    RuntimePlatform platform() const { return platform_; }
    void SetPlatform(RuntimePlatform platform) { platform_ = platform; }
    // "LinuxPlayer", "Android"...
    std::string platformName() const;
    // Linux, Windows and macOS players run in a window on a desktop.
    static bool IsDesktop(RuntimePlatform platform) {
        return platform == RuntimePlatform::LinuxPlayer || platform == RuntimePlatform::WindowsPlayer || platform == RuntimePlatform::OSXPlayer;
    }

    // The starting window (or headless screen) size "WxH", e.g. "1920x1080": each side 1..16384.
    // Nothing for anything else.
    static std::optional<WindowSize> ParseWindowSize(std::string_view text);
    // LANEFALL_WINDOW_SIZE, when set; a malformed value is logged and ignored.
    static std::optional<WindowSize> WindowSizeFromEnvironment();
    static constexpr const char* kWindowSizeVariable = "LANEFALL_WINDOW_SIZE";
    // Whether the window has the focus (kept by the input source from window events).
    bool isFocused() const { return isFocused_; }
    void SetFocused(bool focused) { isFocused_ = focused; }
    // Keep running frames while not focused.
    bool runInBackground() const { return runInBackground_; }
    void SetRunInBackground(bool run) { runInBackground_ = run; }

private:
    std::filesystem::path persistentDataPath_;
    std::string lastOpenedURL_;
    int launchCount_ = 0;
    bool quitRequested_ = false;
    bool headless_ = true;
    RuntimePlatform platform_ = RuntimePlatform::LinuxPlayer;
    bool isFocused_ = true;
    bool runInBackground_ = false;
};

}  // namespace engine
