/*
 * Gathers facts about the machine once, in the constructor, from SDL, the /sys and /etc files and
 * uname. The helpers return empty text or zero when a source is missing, and the constructor then
 * puts in a fallback or leaves the field empty, so a machine that tells little still yields a
 * usable Device.
 */
#include "engine/platform/Device.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/World.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, which callers take as "unknown".
std::string FirstLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
    return line;
}

std::string OsReleaseName() {
    std::ifstream in("/etc/os-release");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
        // 12 is the length of "PRETTY_NAME="; the surrounding quotes, if there are any, are then
        // stripped.
        std::string value = line.substr(12);
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        return value;
    }
    return {};
}

struct Graphics {
    std::string name;
    int megabytes = 0;
};

// The first display adapter the kernel knows: its driver names it, amdgpu also reports its memory.
Graphics ReadGraphics() {
    Graphics g;
    std::error_code ec;
    // With the error code passed in, a missing folder gives an empty loop instead of an exception.
    for (const auto& card : fs::directory_iterator("/sys/class/drm", ec)) {
        std::string name = card.path().filename().string();
        // "card0" is an adapter; "card0-HDMI-A-1" is one of its connectors and is skipped.
        if (name.rfind("card", 0) != 0 || name.find('-') != std::string::npos) continue;
        fs::path device = card.path() / "device";
        std::ifstream uevent(device / "uevent");
        std::string line;
        while (std::getline(uevent, line))
            if (line.rfind("DRIVER=", 0) == 0) g.name = line.substr(7);
        std::string vram = FirstLine(device / "mem_info_vram_total");
        // The file gives bytes, which need 64 bits: 8589934592 becomes 8192 megabytes.
        if (!vram.empty()) g.megabytes = static_cast<int>(std::strtoll(vram.c_str(), nullptr, 10) / (1024 * 1024));
        if (!g.name.empty()) break;
    }
    return g;
}

}  // namespace

Device::Device() {
    systemMemorySize_ = SDL_GetSystemRAM();
    processorCount_ = SDL_GetCPUCount();
    // hardware_concurrency may itself return 0, hence the floor of 1.
    if (processorCount_ < 1) processorCount_ = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    Graphics graphics = ReadGraphics();
    graphicsDeviceName_ = graphics.name.empty() ? "Null Device" : graphics.name;
    graphicsMemorySize_ = graphics.megabytes;

    std::string vendor = FirstLine("/sys/class/dmi/id/sys_vendor");
    std::string product = FirstLine("/sys/class/dmi/id/product_name");
    deviceModel_ = vendor.empty() ? product : product.empty() ? vendor : vendor + " " + product;
    if (deviceModel_.empty()) deviceModel_ = "PC";

    utsname uts{};
    if (uname(&uts) == 0) operatingSystem_ = std::string(uts.sysname) + " " + uts.release;
    std::string distribution = OsReleaseName();
    // The separator is added only when uname has supplied a first part.
    if (!distribution.empty()) operatingSystem_ += (operatingSystem_.empty() ? "" : " / ") + distribution;

    deviceUniqueIdentifier_ = FirstLine("/etc/machine-id");
}

Device& Device::Current() { return World::Current().Subsystem<Device>(); }

}  // namespace engine
