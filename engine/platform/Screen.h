// Screen facts: pixel size and dots per inch (set by the renderer at start-up; tests set them), and
// the sleep setting. A per-world subsystem: World::Current().Subsystem<Screen>().
#pragma once

namespace engine {

class Screen {
public:
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;
    int width = 1280;
    int height = 720;
    float dpi = 96.0f;
    int sleepTimeout = kSystemSetting;
    static Screen& Current();
};

}  // namespace engine
