// Vibration feedback. A desktop has no vibration motor, so on this platform recording is the
// behaviour: every pulse made while enabled is appended to the log (kind and unscaled time),
// which tests and the developer overlay read. A per-world subsystem: Haptics::Current().
#pragma once
#include <cstdint>
#include <vector>

namespace engine {

enum class HapticKind { Soft, Light, Heavy, RegularPulse };

struct HapticPulse {
    HapticKind kind = HapticKind::Soft;
    double time = 0;             // unscaled seconds since start
    std::int64_t frame = 0;      // the frame it was made in
};

class Haptics {
public:
    static Haptics& Current();

    void SoftImpact() { Pulse(HapticKind::Soft); }
    void LightImpact() { Pulse(HapticKind::Light); }
    void HeavyImpact() { Pulse(HapticKind::Heavy); }
    void RegularPulse() { Pulse(HapticKind::RegularPulse); }
    // Disabled haptics make no pulse (the player's setting).
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool IsEnabled() const { return enabled_; }
    const std::vector<HapticPulse>& Log() const { return log_; }
    void ClearLog() { log_.clear(); }

private:
    void Pulse(HapticKind kind);
    bool enabled_ = true;
    std::vector<HapticPulse> log_;
};

}  // namespace engine
