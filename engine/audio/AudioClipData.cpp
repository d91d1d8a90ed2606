#include "engine/audio/AudioClipData.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace engine {

namespace {

std::runtime_error Unreadable(const std::filesystem::path& file, const std::string& why) {
    return std::runtime_error("audio clip '" + file.string() + "': " + why);
}

// SDL_LoadWAV needs no initialised SDL; it converts nothing, so the byte count gives the length.
void ReadWav(AudioClipData& clip) {
    SDL_AudioSpec audio{};
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(clip.file.string().c_str(), &audio, &buffer, &bytes)) throw Unreadable(clip.file, SDL_GetError());
    SDL_FreeWAV(buffer);
    int frameBytes = SDL_AUDIO_BITSIZE(audio.format) / 8 * audio.channels;
    if (audio.freq <= 0 || frameBytes <= 0) throw Unreadable(clip.file, "no samples");
    clip.frequency = audio.freq;
    clip.channels = audio.channels;
    clip.length = static_cast<float>(static_cast<double>(bytes / frameBytes) / audio.freq);
}

std::uint64_t LittleEndian(const unsigned char* p, int bytes) {
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// An Ogg stream's length is the granule position of its last page over the sample rate from the
// first packet (Vorbis: samples; Opus: 48 kHz samples after the pre-skip). Reading the pages needs
// no decoder and no open audio device, and only the file's head and tail: a page is under 64 KiB.
bool ReadOggHeaders(AudioClipData& clip) {
    constexpr size_t kPageHeader = 27;
    constexpr size_t kMaxPage = 65307;
    std::ifstream in(clip.file, std::ios::binary | std::ios::ate);
    auto size = static_cast<size_t>(std::max<std::streamoff>(0, in.tellg()));
    auto readAt = [&](size_t offset, size_t count) {
        std::vector<unsigned char> bytes(count);
        in.seekg(static_cast<std::streamoff>(offset));
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
        return bytes;
    };
    std::vector<unsigned char> head = readAt(0, std::min(size, kMaxPage));
    if (head.size() < kPageHeader || std::memcmp(head.data(), "OggS", 4) != 0) return false;
    size_t packet = kPageHeader + head[26];
    if (head.size() < packet + 19) return false;
    const unsigned char* first = head.data() + packet;
    bool opus = false;
    if (first[0] == 1 && std::memcmp(first + 1, "vorbis", 6) == 0) {
        clip.channels = first[11];
        clip.frequency = static_cast<int>(LittleEndian(first + 12, 4));
    } else if (std::memcmp(first, "OpusHead", 8) == 0) {
        opus = true;
        clip.channels = first[9];
        clip.frequency = 48000;
    } else {
        return false;
    }
    if (clip.frequency <= 0) return false;

    size_t tailStart = size > kMaxPage + kPageHeader ? size - kMaxPage - kPageHeader : 0;
    std::vector<unsigned char> tail = readAt(tailStart, size - tailStart);
    for (size_t at = tail.size() - kPageHeader + 1; at-- > 0;) {
        if (std::memcmp(tail.data() + at, "OggS", 4) != 0 || tail[at + 4] != 0) continue;
        std::uint64_t granule = LittleEndian(tail.data() + at + 6, 8);
        // A page on which no packet ends carries no position; an earlier one does.
        if (granule == ~0ull) continue;
        if (opus) granule -= std::min<std::uint64_t>(granule, LittleEndian(first + 10, 2));
        clip.length = static_cast<float>(static_cast<double>(granule) / clip.frequency);
        return true;
    }
    return false;
}

// SDL_mixer measures what the page reader could not, but only once a device is open.
void MeasureOggWithMixer(AudioClipData& clip) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&frequency, &format, &channels)) return;
    Mix_Music* music = Mix_LoadMUS(clip.file.string().c_str());
    if (!music) return;
    double seconds = Mix_MusicDuration(music);
    if (seconds > 0) clip.length = static_cast<float>(seconds);
    Mix_FreeMusic(music);
}

}  // namespace

std::shared_ptr<AudioClipData> AudioClipData::FromFile(const std::filesystem::path& file, std::string name) {
    auto clip = std::make_shared<AudioClipData>();
    clip->file = file;
    clip->name = std::move(name);
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) throw Unreadable(file, "no such file");
    if (ext == ".wav") {
        clip->format = Format::Wav;
        ReadWav(*clip);
    } else if (ext == ".ogg") {
        clip->format = Format::Ogg;
        if (!ReadOggHeaders(*clip)) {
            std::ifstream in(file, std::ios::binary);
            char magic[4] = {};
            in.read(magic, 4);
            if (std::memcmp(magic, "OggS", 4) != 0) throw Unreadable(file, "not an Ogg stream");
            MeasureOggWithMixer(*clip);
        }
    } else {
        throw Unreadable(file, "unsupported format '" + ext + "'");
    }
    return clip;
}

}  // namespace engine
