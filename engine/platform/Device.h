// Facts about the machine, read once when the world first asks (World::Current().Subsystem<Device>()).
// The renderer refines the graphics facts when it opens; tests set any of them.
#pragma once
#include <string>

namespace engine {

class Device {
public:
    // Reads the machine: memory and processors from SDL, the rest from the operating system.
    Device();
    static Device& Current();

    // Megabytes of RAM.
    int systemMemorySize() const { return systemMemorySize_; }
    void SetSystemMemorySize(int megabytes) { systemMemorySize_ = megabytes; }
    // Logical processors.
    int processorCount() const { return processorCount_; }
    void SetProcessorCount(int count) { processorCount_ = count; }
    // Megabytes of video memory; 0 when the system does not say.
    int graphicsMemorySize() const { return graphicsMemorySize_; }
    void SetGraphicsMemorySize(int megabytes) { graphicsMemorySize_ = megabytes; }
    // The display adapter's driver ("Null Device" when there is none).
    const std::string& graphicsDeviceName() const { return graphicsDeviceName_; }
    void SetGraphicsDeviceName(std::string name) { graphicsDeviceName_ = std::move(name); }
    const std::string& deviceModel() const { return deviceModel_; }
    void SetDeviceModel(std::string model) { deviceModel_ = std::move(model); }
    // Kernel and distribution ("Linux 6.1.0 / Debian GNU/Linux 12 (bookworm)").
    const std::string& operatingSystem() const { return operatingSystem_; }
    void SetOperatingSystem(std::string system) { operatingSystem_ = std::move(system); }
    // Stable per machine (the system's machine id); empty when unknown.
    const std::string& deviceUniqueIdentifier() const { return deviceUniqueIdentifier_; }
    void SetDeviceUniqueIdentifier(std::string id) { deviceUniqueIdentifier_ = std::move(id); }
    bool isMobile() const { return isMobile_; }
    void SetIsMobile(bool mobile) { isMobile_ = mobile; }

private:
    int systemMemorySize_ = 0;
    int processorCount_ = 1;
    int graphicsMemorySize_ = 0;
    std::string graphicsDeviceName_;
    std::string deviceModel_;
    std::string operatingSystem_;
    std::string deviceUniqueIdentifier_;
    bool isMobile_ = false;
};

}  // namespace engine
