/*
 * Static helpers that keep no state of their own and draw on the system clock, OpenSSL and the
 * engine's current world and screen. The time functions convert Unix seconds or a duration to a
 * DateTime or TimeSpan and let that type do the formatting. Encrypt and Decrypt share RunCipher,
 * which derives the key anew on each call, and use Base64 so the cipher bytes can be handled as
 * text. An OpenSSL failure becomes a CipherError, which Decrypt turns into an empty result while
 * Encrypt and CreateMD5 let it through.
 */
#include "game/Tools/InternalTools.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>
#include <stdexcept>

#include "game/Tools/Base64.h"
#include "game/Tools/TimeSpan.h"
#include "game/Tools/Utf8.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/ui/EventSystem.h"

namespace Quillmoor::Lanefall::Helpers {

namespace {

constexpr int kKeyBytes = 16;
constexpr int kKeyIterations = 1000;

// A failure inside OpenSSL, with its reason text.
class CipherError : public std::runtime_error {
public:
    explicit CipherError(const std::string& step) : std::runtime_error(step + ": " + Reason()) {}

private:
    static std::string Reason() {
        unsigned long code = ERR_get_error();
        // Drops the remaining queued errors, so a later failure does not report a reason left over
        // from this one.
        ERR_clear_error();
        if (code == 0) return "unknown error";
        char text[256];
        ERR_error_string_n(code, text, sizeof text);
        return text;
    }
};

// Turns the key text into the 16 bytes AES-128 takes. Encrypting and decrypting must reach the
// same key, so changing the salt, round count or hash makes existing ciphertexts unreadable.
std::array<unsigned char, kKeyBytes> DeriveKey(std::string_view keyText) {
    const unsigned char salt[kKeyBytes] = {};
    std::array<unsigned char, kKeyBytes> key{};
    if (PKCS5_PBKDF2_HMAC(keyText.data(), static_cast<int>(keyText.size()), salt, sizeof salt, kKeyIterations, EVP_sha1(),
                          kKeyBytes, key.data()) != 1)
        throw CipherError("key derivation");
    return key;
}

std::string RunCipher(bool encrypt, std::string_view input, std::string_view keyText) {
    auto key = DeriveKey(keyText);
    const unsigned char iv[16] = {};
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!context || EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv, encrypt ? 1 : 0) != 1)
        throw CipherError("cipher set-up");
    // Padding adds 1 to 16 bytes, so one block of spare room is enough: 5 bytes encrypt to 16, and
    // 16 bytes to 32.
    std::string output(input.size() + 16, '\0');
    int written = 0, last = 0;
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    if (EVP_CipherUpdate(context.get(), out, &written, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1)
        throw CipherError(encrypt ? "encryption" : "decryption");
    // Writes the last block behind what the update step wrote. When decrypting, the padding is
    // checked here, so a wrong key or cut-off data usually fails at this point.
    if (EVP_CipherFinal_ex(context.get(), out + written, &last) != 1) throw CipherError(encrypt ? "encryption" : "decryption");
    output.resize(static_cast<std::size_t>(written + last));
    return output;
}

}  // namespace

std::int64_t InternalTools::GetTimestamp() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

DateTime InternalTools::UnixTimeToDateTime(std::int64_t unixtime) {
    std::time_t time = static_cast<std::time_t>(unixtime);
    std::tm local{};
    if (!localtime_r(&time, &local)) throw std::out_of_range("unix time " + std::to_string(unixtime) + " is out of range");
    DateTime out;
    // tm counts years from 1900 and months from 0, so 124 and 1 stand for February 2024.
    out.year = local.tm_year + 1900;
    out.month = local.tm_mon + 1;
    out.day = local.tm_mday;
    out.hour = local.tm_hour;
    out.minute = local.tm_min;
    out.second = local.tm_sec;
    // This is the offset in force at that instant, summer time included, so it can differ between
    // two times in one zone.
    out.utcOffsetSeconds = static_cast<int>(local.tm_gmtoff);
    return out;
}

std::string InternalTools::UnixToFormatDateTime(std::int64_t unixtime, std::string_view format) {
    return UnixTimeToDateTime(unixtime).ToString(format);
}

std::string InternalTools::SecondsToFormatTime(std::int64_t seconds) { return SecondsToFormatTime(seconds, "hh\\:mm\\:ss"); }

std::string InternalTools::SecondsToFormatTime(std::int64_t seconds, std::string_view format) {
    return TimeSpan::FromSeconds(seconds).ToString(format);
}

float InternalTools::GetDistanceBetweenPoints(engine::Vector3 targetPosition, engine::Vector3 selfPosition, bool ignoreHeight) {
    if (!ignoreHeight) return engine::Vector3::Distance(targetPosition, selfPosition);
    // The z difference takes the y slot of the flat vector: differences of (3, 10, 4) give 5, with
    // the height of 10 left out.
    return engine::Vector2(targetPosition.x - selfPosition.x, targetPosition.z - selfPosition.z).Magnitude();
}

engine::TweenHandle InternalTools::DoActionDelayed(std::function<void()> callback, float delay) {
    // Tested before the world is looked up, so an empty callback needs no current world.
    if (!callback) return {};
    return engine::World::Current().tweens().DelayedCall(delay, std::move(callback));
}

bool InternalTools::IsEmailValid(std::string_view email) {
    // Only the presence of the two characters counts, not their place or order, and 6 units is the
    // shortest length accepted.
    return Utf8::Utf16Length(email) > 5 && email.find('@') != std::string_view::npos && email.find('.') != std::string_view::npos;
}

bool InternalTools::IsPasswordValid(std::string_view password) { return Utf8::Utf16Length(password) > 5; }

std::string InternalTools::CreateMD5(std::string_view input) {
    std::string bytes = Utf8::ToAscii(input);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1) throw CipherError("MD5");
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 0xF];
    }
    return out;
}

std::string InternalTools::Encrypt(std::string_view value, std::string_view key) { return Base64::Encode(RunCipher(true, value, key)); }

std::optional<std::string> InternalTools::Decrypt(std::string_view value, std::string_view key) {
    // Decoded outside the try block, so the exception for bad Base64 reaches the caller and only
    // cipher failures become nullopt.
    std::string cipherText = Base64::Decode(value);
    try {
        return Utf8::Sanitize(RunCipher(false, cipherText, key));
    } catch (const CipherError& e) {
        engine::Log::Error(std::string("cannot decrypt the text: ") + e.what());
        return std::nullopt;
    }
}

float InternalTools::DeviceDiagonalSizeInInches() {
    const auto& screen = engine::Screen::Current();
    if (screen.dpi <= 0) return 0;
    // At 256 dpi, 1536 by 2048 pixels is 6 by 8 inches, a diagonal of 10.
    float width = static_cast<float>(screen.width) / screen.dpi;
    float height = static_cast<float>(screen.height) / screen.dpi;
    return std::sqrt(width * width + height * height);
}

// A desktop window's size says nothing of the device it is on (Screen::isTablet).
bool InternalTools::IsTabletScreen() { return engine::Screen::Current().isTablet(); }

bool InternalTools::IsPointerOverLayer(engine::Vector2 inputPosition, int layer, const std::optional<std::vector<std::string>>& tagsFilter) {
    // Goes on past hits on other layers, so a match further down the list still counts.
    for (engine::GameObject* hit : engine::World::Current().Subsystem<engine::EventSystem>().RaycastUI(inputPosition)) {
        if (hit->layer() != layer) continue;
        // Without a filter the layer alone decides, while a filter that is present but empty
        // matches nothing.
        if (!tagsFilter || std::find(tagsFilter->begin(), tagsFilter->end(), hit->tag()) != tagsFilter->end()) return true;
    }
    return false;
}

void InternalTools::ShowRateUsPopup(const std::function<void()>&, const std::function<void()>& remindLaterCallback,
                                    const std::function<void()>&) {
    // Calling an empty std::function throws, hence the test.
    if (remindLaterCallback) remindLaterCallback();
}

}  // namespace Quillmoor::Lanefall::Helpers
