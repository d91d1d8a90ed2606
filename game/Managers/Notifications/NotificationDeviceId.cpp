/*
 * Makes, checks and stores the device id as a single line of text in a file. LoadOrCreate first
 * tries Load, which accepts only what IsId approves, and otherwise writes a fresh id and returns
 * it only once it is in place under its final name. The folder has to exist already, as nothing
 * here creates it.
 */
#include "game/Managers/Notifications/NotificationDeviceId.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <random>
#include <system_error>

#include "engine/core/Log.h"

namespace Quillmoor::Lanefall {

namespace {
// A version 4 UUID. Not from the engine's random source: that one is the battle's, and a draw
// here would change every match after it.
std::string NewId() {
    std::random_device device;
    std::array<unsigned char, 16> bytes{};
    for (auto& b : bytes) b = static_cast<unsigned char>(device() & 0xff);
    // The high bits carry the version and the variant: a byte 6 of 0xa7 becomes 0x47, and a byte 8
    // of 0xff becomes 0xbf.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);
    std::string id;
    char hex[3];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Dashes precede bytes 4, 6, 8 and 10, which puts them at characters 8, 13, 18 and 23,
        // where IsId expects them.
        if (i == 4 || i == 6 || i == 8 || i == 10) id += '-';
        std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
        id += hex;
    }
    return id;
}
}  // namespace

// Checks the shape only; the version and variant digits may be any hexadecimal digit.
bool NotificationDeviceId::IsId(const std::string& text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

// Reads just the first line. A directory of that name, an unreadable file or a malformed id all
// give an empty string.
std::string NotificationDeviceId::Load(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kFileName;
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return {};
    std::string kept;
    std::ifstream in(file);
    std::getline(in, kept);
    return IsId(kept) ? kept : std::string();
}

std::string NotificationDeviceId::LoadOrCreate(const std::filesystem::path& folder) {
    if (std::string kept = Load(folder); !kept.empty()) return kept;
    const std::filesystem::path file = folder / kFileName;
    std::error_code error;
    const std::string id = NewId();
    // Written aside and renamed, so a crash never leaves half an id behind.
    const std::filesystem::path temporary = folder / (std::string(kFileName) + ".new");
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << id << '\n';
        // Flushing here brings a failed open or write to light before the rename could replace the
        // kept file.
        if (!out.flush()) {
            engine::Log::Warning("notifications: cannot write the device id to " + temporary.string());
            return {};
        }
    }
    std::filesystem::rename(temporary, file, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        engine::Log::Warning("notifications: cannot keep the device id in " + file.string());
        return {};
    }
    return id;
}

}  // namespace Quillmoor::Lanefall
