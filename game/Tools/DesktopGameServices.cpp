/*
 * Gives the game a local account made of a stored id and a cleaned login name. Authenticate is the
 * entry point: it loads or creates the id unless one is already held, fills in the display name,
 * and then reports through the callback. The user id is set only after it was read from the data
 * folder or stored there, so a non-empty id marks the account as ready and a failed attempt can be
 * repeated.
 */
#include "game/Tools/DesktopGameServices.h"

#include <openssl/rand.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <vector>

#include "game/Tools/Utf8.h"
#include "engine/core/Log.h"

namespace Quillmoor::Lanefall::Helpers {

namespace {

constexpr std::size_t kIdDigits = 16;

// Accepts just the form NewId writes, so the same digits with upper-case letters are refused.
bool IsId(const std::string& text) {
    return text.size() == kIdDigits && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// Each byte gives two digits, high half first (0x3f gives "3f"), so 8 random bytes fill the 16
// digits. The result is empty when the random generator fails.
std::string NewId() {
    unsigned char raw[kIdDigits / 2];
    if (RAND_bytes(raw, sizeof raw) != 1) return {};
    static const char digits[] = "0123456789abcdef";
    std::string id;
    for (unsigned char c : raw) {
        id += digits[c >> 4];
        id += digits[c & 15];
    }
    return id;
}

// The characters a user name may not hold as spacing or control.
bool IsSpaceOrControl(char32_t cp) {
    return cp <= 0x20 || (cp >= 0x7F && cp <= 0xA0) || cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200F) ||
           cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F || cp == 0x3000 || cp == 0xFEFF;
}

std::string LoginName() {
    std::vector<char> buffer(4096);
    passwd entry{};
    passwd* found = nullptr;
    // The strings of the entry live in buffer, so the name is copied into the returned string
    // before buffer goes away. A failed lookup falls through to the environment.
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
        return found->pw_name;
    for (const char* variable : {"USER", "LOGNAME"})
        if (const char* value = std::getenv(variable)) return value;
    return {};
}

}  // namespace

DesktopGameServices::DesktopGameServices(std::filesystem::path dataFolder) : _dataFolder(std::move(dataFolder)) {}

void DesktopGameServices::Authenticate(const std::function<void(bool success)>& done) {
    const bool success = IsAuthenticated() || LoadOrCreateId();
    if (success && _displayName.empty()) _displayName = DisplayNameFrom(LoginName());
    if (done) done(success);
}

bool DesktopGameServices::LoadOrCreateId() {
    if (_dataFolder.empty()) {
        engine::Log::Warning("game services: no data folder to keep the account in");
        return false;
    }
    const auto file = _dataFolder / kAccountFile;
    std::error_code error;
    if (std::filesystem::exists(file, error)) {
        std::ifstream in(file, std::ios::binary);
        std::string id;
        in >> id;
        // The extraction above skips leading white space and stops at the next, so a trailing
        // newline does no harm. An empty file fails this test.
        if (!IsId(id)) {
            engine::Log::Error(std::string("game services: ") + kAccountFile + " does not hold an account id; left as it is");
            return false;
        }
        _userId = id;
        return true;
    }
    std::string id = NewId();
    if (id.empty()) return false;
    std::filesystem::create_directories(_dataFolder, error);
    // Written beside and renamed into place, so a crash never leaves a half-written id behind.
    const auto partial = _dataFolder / (std::string(kAccountFile) + ".partial");
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << id;
        // Flushing pushes the buffered bytes out, so a failed open or a full disk shows up here.
        // The end of the block closes the file before it is renamed.
        if (!out.flush()) {
            engine::Log::Error("game services: cannot store the account id in " + _dataFolder.string());
            return false;
        }
    }
    ::chmod(partial.c_str(), S_IRUSR | S_IWUSR);
    std::filesystem::rename(partial, file, error);
    if (error) {
        engine::Log::Error("game services: cannot store the account id: " + error.message());
        return false;
    }
    _userId = id;
    return true;
}

std::string DesktopGameServices::DisplayNameFrom(const std::string& loginName) {
    // Well-formed first, so every lead byte below starts a whole character.
    const std::string text = Utf8::Sanitize(loginName);
    std::string name;
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size() && characters < kMaxDisplayNameLength;) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for lengths 2, 3
        // and 4. The bytes C3 A9 give 3, then 3 << 6 | 0x29 = 0xE9.
        char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t i = 1; i < length; ++i) cp = (cp << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
        const std::string_view character(text.data() + at, length);
        at += length;
        if (IsSpaceOrControl(cp) || cp == 0xFFFD) continue;
        // Without the range test the cast would drop high bits: U+0140 would turn into '@' (0x40)
        // and be removed.
        if (cp < 0x80 && std::string_view("<>\"'&\\/@").find(static_cast<char>(cp)) != std::string_view::npos) continue;
        name += character;
        ++characters;
    }
    return name.empty() ? "Player" : name;
}

}  // namespace Quillmoor::Lanefall::Helpers
