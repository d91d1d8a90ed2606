// Small stateless helpers shared by managers, controllers and popups. Main thread only.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/Tools/DateTime.h"
#include "engine/core/Math.h"
#include "engine/core/Tween.h"

namespace Quillmoor::Lanefall::Helpers {

class InternalTools {
public:
    // --- time
    // Whole seconds since 1970-01-01 00:00:00 UTC, now.
    static std::int64_t GetTimestamp();
    // The instant `unixtime` seconds after 1970-01-01 00:00:00 UTC, in the device's local time.
    static DateTime UnixTimeToDateTime(std::int64_t unixtime);
    // UnixTimeToDateTime(unixtime) with a date-time format ("MM/dd/yyyy HH:mm:ss").
    static std::string UnixToFormatDateTime(std::int64_t unixtime, std::string_view format);
    // The duration as "hh:mm:ss" (two digits each; the hours of the day, days are not shown).
    static std::string SecondsToFormatTime(std::int64_t seconds);
    // The duration with a time-span format ("hh\:mm\:ss": literals escaped).
    static std::string SecondsToFormatTime(std::int64_t seconds, std::string_view format);

    // --- space
    // Straight-line distance, or over x and z only when ignoreHeight.
    static float GetDistanceBetweenPoints(engine::Vector3 targetPosition, engine::Vector3 selfPosition, bool ignoreHeight);

    // --- delayed calls
    // Calls `callback` once after `delay` seconds of frame time. Without a callback nothing is
    // scheduled and the handle is empty. Completing the handle early ends it without the call.
    static engine::TweenHandle DoActionDelayed(std::function<void()> callback, float delay);

    // --- validation (lengths in UTF-16 code units, as the input fields count them)
    // Longer than 5 characters, with an "@" and a ".".
    static bool IsEmailValid(std::string_view email);
    // Longer than 5 characters.
    static bool IsPasswordValid(std::string_view password);

    // --- digest and cipher
    // MD5 of the text's ASCII bytes (other characters as '?'), 32 upper-case hex digits.
    static std::string CreateMD5(std::string_view input);
    // AES-128-CBC with PKCS#7 padding and a zero IV; the key is PBKDF2-HMAC-SHA1 (1000 rounds, 16
    // zero bytes of salt) of the key text. Returns Base64. Equal inputs give equal ciphertexts.
    static std::string Encrypt(std::string_view value, std::string_view key);
    // The inverse of Encrypt. A cipher failure (wrong key, damaged data) is logged as an error and
    // gives no text; text that is not Base64 throws std::invalid_argument.
    static std::optional<std::string> Decrypt(std::string_view value, std::string_view key);

    // --- screen and user interface
    // The screen diagonal from its pixel size and dots per inch; 0 when the density is unknown.
    static float DeviceDiagonalSizeInInches();
    // A diagonal above 7 inches, on a screen that is not a desktop window.
    static bool IsTabletScreen();
    // True when a user-interface object under the pointer is on `layer` and, with a filter, has
    // one of its tags.
    static bool IsPointerOverLayer(engine::Vector2 inputPosition, int layer,
                                   const std::optional<std::vector<std::string>>& tagsFilter = std::nullopt);
    // Shows no dialog: calls remindLaterCallback at once, and nothing else.
    static void ShowRateUsPopup(const std::function<void()>& cancelCallback, const std::function<void()>& remindLaterCallback,
                                const std::function<void()>& rateCallback);
};

}  // namespace Quillmoor::Lanefall::Helpers
