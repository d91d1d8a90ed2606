// Screen facts: pixel size, dots per inch, whether it is a desktop window, and the sleep setting.
// A per-world subsystem: World::Current().Subsystem<Screen>().
//
// The size is that of the surface drawn into (the renderer's output, in pixels, which on a
// high-DPI display is larger than the window's size in points). The renderer reports a new size
// with Resize; the Engine applies it at the start of the next frame, so one frame is laid out,
// projected and drawn at one size. Tests may also set width and height directly.
#pragma once

namespace engine {

enum class ScreenOrientation { Landscape, Portrait };

class Screen {
public:
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;
    int width = 1280;
    int height = 720;
    float dpi = 96.0f;
    // A window on a desktop: its size is the window's, not the device's, so its diagonal says
    // nothing of the device and it is never a tablet. Set by the windowed renderer on desktops.
    bool desktopWindow = false;
    // Surface pixels per window point (2 on a high-DPI display); pointer positions arrive in
    // points and are multiplied by it.
    float pixelsPerPoint = 1.0f;
    // The display's refresh rate in hertz (60 when it does not say); vertical-blank pacing uses it.
    int refreshRate = 60;
    int sleepTimeout = kSystemSetting;
    static Screen& Current();

    // Landscape when at least as wide as tall.
    ScreenOrientation orientation() const { return height > width ? ScreenOrientation::Portrait : ScreenOrientation::Landscape; }
    // sqrt((width / dpi)^2 + (height / dpi)^2); 0 without a dpi.
    float diagonalInches() const;
    // More than 7 inches across, and not a desktop window.
    bool isTablet() const;

    // Records a new surface size to take effect at the next ApplyPendingResize.
    void Resize(int newWidth, int newHeight);
    bool resizePending() const { return pendingWidth_ > 0; }
    // Takes the recorded size (called by the Engine before a frame's input is routed). True when
    // the size changed.
    bool ApplyPendingResize();
    // How many times ApplyPendingResize changed the size: layout caches compare it.
    int resizeCount() const { return resizeCount_; }

private:
    int pendingWidth_ = 0, pendingHeight_ = 0;
    int resizeCount_ = 0;
};

}  // namespace engine
