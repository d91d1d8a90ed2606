// Tiny sound files written by a test into its own temporary folder (removed with the folder), so
// the repository holds no binaries.
#pragma once
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace engine::test {

using Bytes = std::vector<std::uint8_t>;

inline void PutLE(Bytes& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(i < 8 ? static_cast<std::uint8_t>(value >> (8 * i)) : 0);
}

// A PCM WAV of `frames` sample frames holding a quiet tone.
inline Bytes Wav(int frequency, int channels, int bits, int frames) {
    int blockAlign = channels * bits / 8;
    std::uint32_t dataBytes = static_cast<std::uint32_t>(frames * blockAlign);
    Bytes out;
    for (char c : std::string("RIFF")) out.push_back(static_cast<std::uint8_t>(c));
    PutLE(out, 36 + dataBytes, 4);
    for (char c : std::string("WAVEfmt ")) out.push_back(static_cast<std::uint8_t>(c));
    PutLE(out, 16, 4);
    PutLE(out, 1, 2);  // PCM
    PutLE(out, static_cast<std::uint64_t>(channels), 2);
    PutLE(out, static_cast<std::uint64_t>(frequency), 4);
    PutLE(out, static_cast<std::uint64_t>(frequency * blockAlign), 4);
    PutLE(out, static_cast<std::uint64_t>(blockAlign), 2);
    PutLE(out, static_cast<std::uint64_t>(bits), 2);
    for (char c : std::string("data")) out.push_back(static_cast<std::uint8_t>(c));
    PutLE(out, dataBytes, 4);
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c) {
            double s = 0.2 * std::sin(f * 0.3);
            if (bits == 8) out.push_back(static_cast<std::uint8_t>(128 + s * 127));
            else PutLE(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(s * 32767)), 2);
        }
    return out;
}

// One Ogg page carrying one packet; `granule` is the sample position at its end.
inline Bytes OggPage(const Bytes& packet, std::uint64_t granule, int sequence, bool first) {
    Bytes out;
    for (char c : std::string("OggS")) out.push_back(static_cast<std::uint8_t>(c));
    out.push_back(0);
    out.push_back(first ? 2 : 4);
    PutLE(out, granule, 8);
    PutLE(out, 1, 4);  // stream serial
    PutLE(out, static_cast<std::uint64_t>(sequence), 4);
    PutLE(out, 0, 4);  // checksum (not verified by the length reader)
    size_t lacing = packet.size() / 255 + 1;
    out.push_back(static_cast<std::uint8_t>(lacing));
    for (size_t i = 0; i + 1 < lacing; ++i) out.push_back(255);
    out.push_back(static_cast<std::uint8_t>(packet.size() % 255));
    out.insert(out.end(), packet.begin(), packet.end());
    return out;
}

// The pages an Ogg Vorbis length reader looks at: the identification header, `fillerPages` pages
// of 60 kB, a last page at `lastGranule`, and optionally a final page on which no packet ends.
inline Bytes OggVorbisHeaders(int rate, int channels, std::uint64_t lastGranule, int fillerPages = 0,
                              bool unfinishedTail = false) {
    Bytes id = {1, 'v', 'o', 'r', 'b', 'i', 's'};
    PutLE(id, 0, 4);
    id.push_back(static_cast<std::uint8_t>(channels));
    PutLE(id, static_cast<std::uint64_t>(rate), 4);
    PutLE(id, 0, 12);
    id.push_back(0xb8);
    id.push_back(1);
    Bytes out = OggPage(id, 0, 0, true);
    int sequence = 1;
    auto add = [&](const Bytes& page) { out.insert(out.end(), page.begin(), page.end()); };
    for (int i = 0; i < fillerPages; ++i) add(OggPage(Bytes(60000, 0x33), lastGranule / 2, sequence++, false));
    add(OggPage(Bytes(40, 0x55), lastGranule, sequence++, false));
    if (unfinishedTail) add(OggPage(Bytes(254, 0x66), ~0ull, sequence++, false));
    return out;
}

class TempFolder {
public:
    TempFolder() {
        static int counter = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("lanefall-test-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(dir_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& dir() const { return dir_; }
    std::filesystem::path Write(const std::string& relative, const Bytes& bytes) const {
        auto file = dir_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return file;
    }
    std::filesystem::path WriteText(const std::string& relative, const std::string& text) const {
        return Write(relative, Bytes(text.begin(), text.end()));
    }

private:
    std::filesystem::path dir_;
};

}  // namespace engine::test
