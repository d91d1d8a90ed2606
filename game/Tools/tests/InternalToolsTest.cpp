/*
 * Covers a set of static helpers: input checks, distances, time and hash formatting, text
 * encryption, delayed actions, screen size, pointer hit tests and a rating prompt. Pure helpers
 * are checked with tables of inputs and results. Those that depend on surroundings get them set up
 * first: a time zone, a log sink, or a world with its screen and canvas. State that belongs to the
 * whole process, the zone and the sink, is put back by destructors.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/Tools/InternalTools.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UI.h"

namespace Quillmoor::Lanefall::Helpers::test {
namespace {

TEST(InternalTools, EmailNeedsMoreThanFiveCharactersAnAtAndADot) {
    struct Case {
        const char* email;
        bool valid;
    };
    for (auto c : {Case{"a@b.c", false}, Case{"ab@c.d", true}, Case{"abcdef@ghij", false}, Case{"abcdef.ghij", false},
                   Case{"", false}, Case{"someone@example.com", true},
                   // Five characters but seven bytes: lengths are counted in characters.
                   Case{"\xC3\xA9\xC3\xA9@.c", false}, Case{"\xC3\xA9\xC3\xA9@.cd", true}})
        EXPECT_EQ(InternalTools::IsEmailValid(c.email), c.valid) << c.email;
}

TEST(InternalTools, PasswordNeedsMoreThanFiveCharacters) {
    EXPECT_FALSE(InternalTools::IsPasswordValid("12345"));
    EXPECT_TRUE(InternalTools::IsPasswordValid("123456"));
    EXPECT_FALSE(InternalTools::IsPasswordValid(""));
    // Five Cyrillic letters take ten bytes, so a byte count would wrongly accept them.
    EXPECT_FALSE(InternalTools::IsPasswordValid("\xD0\xB0\xD0\xB1\xD0\xB2\xD0\xB3\xD0\xB4"));
}

TEST(InternalTools, DistanceIgnoresOnlyTheHeightWhenAsked) {
    // Without height the offsets 3 and 4 give 5. With it the height difference of 5 adds 25 to 9 +
    // 16, giving the root of 50.
    EXPECT_FLOAT_EQ(InternalTools::GetDistanceBetweenPoints({0, 5, 0}, {3, 0, 4}, true), 5.0f);
    EXPECT_FLOAT_EQ(InternalTools::GetDistanceBetweenPoints({0, 5, 0}, {3, 0, 4}, false), std::sqrt(50.0f));
    EXPECT_FLOAT_EQ(InternalTools::GetDistanceBetweenPoints({1, 2, 3}, {1, 2, 3}, false), 0.0f);
}

TEST(InternalTools, SecondsFormatAsHoursMinutesAndSeconds) {
    EXPECT_EQ(InternalTools::SecondsToFormatTime(3725), "01:02:05");
    EXPECT_EQ(InternalTools::SecondsToFormatTime(59), "00:00:59");
    // The backslash makes the colon literal. Hours missing from the pattern are dropped, not
    // folded into minutes: 3725 s is 1 h 2 min 5 s and prints "02:05", not "62:05".
    EXPECT_EQ(InternalTools::SecondsToFormatTime(3725, "mm\\:ss"), "02:05");
}

// Runs the body with the process's local time zone set to `zone`, then restores it.
class LocalZone {
public:
    explicit LocalZone(const char* zone) {
        // Copied into a string because the later setenv may invalidate the pointer. No value means
        // TZ was unset, which the destructor restores with unsetenv, not with an empty value.
        if (const char* old = std::getenv("TZ")) previous_ = old;
        setenv("TZ", zone, 1);
        // Makes the C library take up the new TZ value.
        tzset();
    }
    ~LocalZone() {
        if (previous_) setenv("TZ", previous_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> previous_;
};

TEST(InternalTools, UnixTimeConvertsToLocalTime) {
    // POSIX zone strings count hours west of UTC as positive, so -3 means three hours east.
    // 1700000000 is 22:13:20 UTC on 14 November, hence 01:13:20 on the 15th.
    LocalZone zone("XYZ-3");
    DateTime epoch = InternalTools::UnixTimeToDateTime(0);
    EXPECT_EQ(epoch, (DateTime{1970, 1, 1, 3, 0, 0, 0, 3 * 3600}));
    EXPECT_EQ(InternalTools::UnixToFormatDateTime(1700000000, "MM/dd/yyyy HH:mm:ss"), "11/15/2023 01:13:20");
}

TEST(InternalTools, TimestampIsTheCurrentUnixTime) {
    // Clock readings before and after bracket the stamp, so a second that turns over during the
    // call does no harm.
    std::int64_t before = std::time(nullptr);
    std::int64_t stamp = InternalTools::GetTimestamp();
    EXPECT_GE(stamp, before);
    EXPECT_LE(stamp, std::int64_t(std::time(nullptr)));
}

TEST(InternalTools, Md5IsUpperCaseHexOfTheAsciiBytes) {
    struct Case {
        const char* input;
        const char* digest;
    };
    for (auto c : {Case{"", "D41D8CD98F00B204E9800998ECF8427E"}, Case{"abc", "900150983CD24FB0D6963F7D28E17F72"},
                   Case{"The quick brown fox jumps over the lazy dog", "9E107D9D372BB6826BD81D3542A419D6"},
                   // Non-ASCII characters are hashed as '?', one per character.
                   Case{"caf\xC3\xA9", "333027B148FC48B3494F9B895F9C857A"}, Case{"\xF0\x9F\x98\x80", "D1457B72C3FB323A2671125AEF3EAB5D"}})
        EXPECT_EQ(InternalTools::CreateMD5(c.input), c.digest) << c.input;
}

class CipherTest : public ::testing::Test {
protected:
    // Lines logged at error level while a test runs. Other levels are ignored, so their messages
    // can't upset the counts.
    std::vector<std::string> errors;
    CipherTest() {
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error) errors.emplace_back(line);
        });
    }
    // The sink holds a pointer to this fixture and must be removed before the fixture goes away.
    ~CipherTest() override { engine::Log::SetSink(nullptr); }
};

// Ciphertexts made independently (PBKDF2-HMAC-SHA1 and AES-128-CBC of another library).
TEST_F(CipherTest, EncryptMatchesKnownCiphertexts) {
    struct Case {
        const char* value;
        const char* key;
        const char* cipher;
    };
    // Equal input must give equal output, or fixed ciphertexts could not match. Changing the key
    // derivation or cipher settings breaks these cases, and with them the reading of text
    // encrypted earlier. Empty text still yields one full 16-byte block of padding.
    for (auto c : {Case{R"({"isLoggedIn":true})", "9W5napTpr1PLr016JxQgULNV6LHBkYiLmk", "wYGrn5wpK//CdeHErELk9l9ZRgXM3BSolpr+++ephYU="},
                   Case{"", "key", "4J+2qL7C7r3S01vmvseLCQ=="},
                   Case{"\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, \xD0\xBC\xD0\xB8\xD1\x80", "\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87",
                        "V35n4kPCJaCvk6IublYJ+vDbgIOk0q758XbtI/hgd8o="}}) {
        EXPECT_EQ(InternalTools::Encrypt(c.value, c.key), c.cipher) << c.value;
        EXPECT_EQ(InternalTools::Decrypt(c.cipher, c.key), c.value) << c.value;
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(CipherTest, DecryptWithTheSameKeyGivesTheTextBack) {
    std::string text = "hello world, this is local data";
    std::string cipher = InternalTools::Encrypt(text, "right key");
    EXPECT_EQ(InternalTools::Encrypt(text, "right key"), cipher);
    EXPECT_EQ(InternalTools::Decrypt(cipher, "right key"), text);
}

TEST_F(CipherTest, WrongKeyOrDamagedDataLogsAnErrorAndGivesNoText) {
    std::string cipher = InternalTools::Encrypt("hello world, this is local data", "right key");
    // Failure is nullopt, not an empty string, because empty text is a valid result of decryption.
    EXPECT_EQ(InternalTools::Decrypt(cipher, "wrong key"), std::nullopt);
    ASSERT_EQ(errors.size(), 1u);
    // Valid Base64, but just three bytes, which is no whole cipher block. This call and the empty
    // one each log one error, bringing the total to three.
    EXPECT_EQ(InternalTools::Decrypt("AAAA", "right key"), std::nullopt);
    EXPECT_EQ(InternalTools::Decrypt("", "right key"), std::nullopt);
    EXPECT_EQ(errors.size(), 3u);
}

TEST_F(CipherTest, TextThatIsNotBase64Throws) {
    // Malformed Base64 takes a different path from undecryptable data: it throws and logs nothing,
    // so a caller has to expect both outcomes.
    EXPECT_THROW(InternalTools::Decrypt("not base64!", "key"), std::invalid_argument);
    EXPECT_TRUE(errors.empty());
}

TEST(InternalTools, DelayedActionRunsOnceAfterItsDelay) {
    engine::World world;
    // The fixed step supplies 0.1 s for each Tick(0). Nine ticks make 0.9 s, before the delay
    // ends; two more reach 1.1 s, past it even with float rounding.
    world.time().SetFixedStep(0.1f);
    int calls = 0;
    auto handle = InternalTools::DoActionDelayed([&] { ++calls; }, 1.0f);
    EXPECT_TRUE(handle.IsActive());
    for (int i = 0; i < 9; ++i) world.Tick(0);
    EXPECT_EQ(calls, 0);
    for (int i = 0; i < 2; ++i) world.Tick(0);
    EXPECT_EQ(calls, 1);
    for (int i = 0; i < 20; ++i) world.Tick(0);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(handle.IsActive());
}

TEST(InternalTools, CompletedDelayedActionNeverRuns) {
    engine::World world;
    int calls = 0;
    world.time().SetFixedStep(0.1f);
    auto handle = InternalTools::DoActionDelayed([&] { ++calls; }, 1.0f);
    // Completing the handle ends the wait without calling the action, so it serves as a cancel.
    // The ticks that follow cover 2 s, twice the delay.
    handle.Complete();
    for (int i = 0; i < 20; ++i) world.Tick(0);
    EXPECT_EQ(calls, 0);
}

TEST(InternalTools, NoCallbackSchedulesNothing) {
    engine::World world;
    int before = world.tweens().ActiveCount();
    // A null action gives back an inactive handle, which callers may query as usual.
    auto handle = InternalTools::DoActionDelayed(nullptr, 1.0f);
    EXPECT_FALSE(handle.IsActive());
    EXPECT_EQ(world.tweens().ActiveCount(), before);
}

TEST(InternalTools, TabletsHaveADiagonalAboveSevenInches) {
    engine::World world;
    struct Case {
        int width, height;
        float dpi, inches;
        bool tablet;
    };
    // The diagonal in pixels is divided by the dpi: 6 by 8 at 2 dpi is 3 by 4 inches, so 5.
    // Exactly 7 inches is not yet a tablet. A dpi of 0 gives size 0 instead of a division by zero.
    for (auto c : {Case{6, 8, 2, 5, false}, Case{12, 16, 2, 10, true}, Case{14, 0, 2, 7, false}, Case{1080, 1920, 480, 4.5893, false},
                   Case{1920, 1200, 0, 0, false}}) {
        auto& screen = world.Subsystem<engine::Screen>();
        screen.width = c.width;
        screen.height = c.height;
        screen.dpi = c.dpi;
        EXPECT_NEAR(InternalTools::DeviceDiagonalSizeInInches(), c.inches, 1e-3) << c.width << "x" << c.height;
        EXPECT_EQ(InternalTools::IsTabletScreen(), c.tablet) << c.width << "x" << c.height;
    }
}

TEST(InternalTools, ADesktopWindowIsNoTabletHoweverLarge) {
    engine::World world;
    auto& screen = world.Subsystem<engine::Screen>();
    screen.width = 1920;
    screen.height = 1080;
    screen.dpi = 96;
    EXPECT_TRUE(InternalTools::IsTabletScreen()) << "23 inches of handheld screen";
    // Changes the tablet answer but not the measured size: 1920 by 1080 at 96 dpi is 20 by 11.25
    // inches, a diagonal of about 22.95 either way.
    screen.desktopWindow = true;
    EXPECT_NEAR(InternalTools::DeviceDiagonalSizeInInches(), 22.947f, 1e-3f);
    EXPECT_FALSE(InternalTools::IsTabletScreen());
}

// A canvas with a tagged box on the UI layer at the top left and an untagged one on layer 0 below it.
TEST(InternalTools, PointerOverLayerChecksTheLayerAndTagsOfTheUserInterfaceUnderIt) {
    engine::World world;
    engine::RegisterUITypes(world);
    auto& screen = world.Subsystem<engine::Screen>();
    screen.width = 800;
    screen.height = 600;
    auto* canvas = engine::RectTransform::Create("Canvas");
    canvas->gameObject()->AddComponent<engine::Canvas>();
    auto addBox = [&](const char* name, engine::Rect box, int layer, const char* tag) {
        auto* rt = engine::RectTransform::Create(name, canvas);
        // Anchoring and pivoting at the top left lets boxes be given in pixels from that corner.
        // The y is negated below because anchored positions grow upwards while box.y counts down.
        rt->anchorMin = rt->anchorMax = {0, 1};
        rt->pivot = {0, 1};
        rt->anchoredPosition = {box.x, -box.y};
        rt->sizeDelta = {box.width, box.height};
        rt->gameObject()->AddComponent<engine::Image>();
        rt->gameObject()->SetLayer(layer);
        rt->gameObject()->SetTag(tag);
    };
    addBox("Button", {0, 0, 100, 100}, 5, "Button");
    addBox("Panel", {0, 200, 100, 100}, 0, "Untagged");
    using Tags = std::vector<std::string>;
    struct Case {
        engine::Vector2 position;
        int layer;
        std::optional<Tags> tags;
        bool over;
    };
    // No tag list accepts any tag, an empty list accepts none, and otherwise one match is enough.
    // The layer must match too: (50, 50) lies on the layer 5 box, (50, 250) on the layer 0 box
    // that spans y 200 to 300, and (500, 500) on neither.
    for (const auto& c : {Case{{50, 50}, 5, std::nullopt, true}, Case{{50, 50}, 5, Tags{"Other", "Button"}, true},
                          Case{{50, 50}, 5, Tags{"Other"}, false}, Case{{50, 50}, 5, Tags{}, false},
                          Case{{50, 50}, 0, std::nullopt, false}, Case{{50, 250}, 0, std::nullopt, true},
                          Case{{50, 250}, 5, std::nullopt, false}, Case{{500, 500}, 5, std::nullopt, false}})
        EXPECT_EQ(InternalTools::IsPointerOverLayer(c.position, c.layer, c.tags), c.over)
            << c.position.x << "," << c.position.y << " layer " << c.layer;
}

TEST(InternalTools, RateUsPopupOnlyRemindsLater) {
    int cancel = 0, later = 0, rate = 0;
    // The later callback runs before the call returns, exactly once, and the other two stay
    // untouched. Any of the three may be null.
    InternalTools::ShowRateUsPopup([&] { ++cancel; }, [&] { ++later; }, [&] { ++rate; });
    EXPECT_EQ(cancel, 0);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(rate, 0);
    EXPECT_NO_THROW(InternalTools::ShowRateUsPopup(nullptr, nullptr, nullptr));
}

}  // namespace
}  // namespace Quillmoor::Lanefall::Helpers::test
