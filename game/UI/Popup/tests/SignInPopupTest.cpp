// The account forms through their real screens against a real lanefall-api: signing up and in by
// e-mail, refused sign-ins, the game-services account, what the forms ignore, and the back button.
#include "game/UI/Popup/SignInPopup.h"

#include <gtest/gtest.h>

#include <fstream>

#include "game/Managers/TutorialManager.h"
#include "game/UI/Popup/ResetPasswordPopup.h"
#include "game/UI/Popup/SignUpPopup.h"
#include "game/UI/Popup/tests/MenuScreensFixture.h"
#include "engine/ui/Image.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Toggle.h"

namespace Quillmoor::Lanefall::test {
namespace {

using Strings = std::vector<std::string>;
constexpr const char* kSignIn = "SignInPopup";
constexpr const char* kSignUp = "SignUpPopup";
constexpr const char* kReset = "ResetPasswordPopup";

class SignInPopupTest : public MenuScreensFixture {
protected:
    // The password is typed last, so its field keeps the focus and a Return pressed afterwards
    // goes to it.
    void FillSignIn(const std::string& email, const std::string& password) {
        TypeInto(kSignIn, "InputField_Email", email);
        TypeInto(kSignIn, "InputField_Password", password);
    }
    // Reads the state of the popup's root, where a form is locked as a whole while its request is
    // pending.
    bool FormInteractable(const std::string& popup) {
        return engine::CanvasGroup::StateOf(ui().ScreenRoot(popup)).interactable;
    }
};

TEST_F(SignInPopupTest, SignUpThenSignInByEmailShowsTheServersProfileOnTheMainPage) {
    BootSignedOut();
    auto& tutorial = static_cast<TutorialManager&>(App::Get<ITutorialManager>());
    // The boot may have fired triggers already, so the check at the end asks for more than this
    // number.
    const std::size_t triggersBefore = tutorial.Triggers().size();

    Tap(kSignIn, "Button_SignUp");
    ASSERT_TRUE(Ready(kSignUp));
    EXPECT_FALSE(ui().IsPopupShown<SignInPopup>());
    // Tab walks the form from the e-mail to the user name and on to the password.
    TypeInto(kSignUp, "InputField_Email", "ann@lanefall.test");
    // Type writes into whichever field has the focus. If Tab moved to the wrong one, the name or
    // the password would land elsewhere and the two field checks below would fail.
    PressKey(engine::KeyCode::Tab);
    engine::UITestDriver::Type(world, "ann");
    PressKey(engine::KeyCode::Tab);
    engine::UITestDriver::Type(world, kPassword);
    EXPECT_EQ(Get<engine::InputField>(kSignUp, "InputField_Username").text(), "ann");
    EXPECT_EQ(Get<engine::InputField>(kSignUp, "InputField_Password").text(), kPassword);
    Tap(kSignUp, "Button_SignUp");
    EXPECT_FALSE(FormInteractable(kSignUp)) << "the form is locked while the request is pending";
    ASSERT_TRUE(FramesUntil([&] { return ui().IsPopupShown<SignInPopup>(); })) << "the new account goes back to sign in";
    EXPECT_FALSE(ui().IsPopupShown<SignUpPopup>());
    // Signing up alone does not start a session; the player still has to sign in.
    EXPECT_FALSE(player().User().IsLoggedIn);
    EXPECT_EQ(Get<engine::InputField>(kSignIn, "InputField_Email").text(), "") << "a fresh form";

    // Return in the password field logs in as the button does.
    FillSignIn("ann@lanefall.test", kPassword);
    PressKey(engine::KeyCode::Return);
    EXPECT_TRUE(Busy());
    // The name appears only when the profile has arrived, after the sign-in itself. Waiting for it
    // lets the coins, gems, rank and avatar below be read without further waits.
    ASSERT_TRUE(FramesUntil([&] { return TextOf("MainPage", "Panel_UserInfo/Panel_Data/Text_Username") == "ann"; }));
    EXPECT_FALSE(ui().IsPopupShown<SignInPopup>());
    EXPECT_EQ(ui().CurrentPage(), "MainPage");
    // 500 coins, 5 gems, rank 0 and the first avatar are what a new account gets from the server,
    // so a change of those starting values has to be followed here.
    EXPECT_EQ(TextOf("MainPage", "Status_Coin/Text_Coins"), "500");
    EXPECT_EQ(TextOf("MainPage", "Status_Gem/Text_Gems"), "5");
    EXPECT_EQ(TextOf("MainPage", "Panel_UserInfo/Panel_Data/Text_Rank"), "0");
    auto& avatar = Get<engine::Image>("MainPage", "Panel_UserInfo/Button_Avatar/Image_Avatar/Image");
    ASSERT_TRUE(avatar.sprite());
    EXPECT_EQ(avatar.sprite()->path, "Images/Avatars/Avatar_0");
    // Besides proving that a new trigger fired, this guarantees that the list is not empty when
    // its last entry is read.
    ASSERT_GT(tutorial.Triggers().size(), triggersBefore);
    EXPECT_EQ(tutorial.Triggers().back(), 0) << "the main page's tutorial step";
    EXPECT_TRUE(Saved().isLoggedIn) << "remember is on by default";
}

TEST_F(SignInPopupTest, ARefusedSignInShowsTheServersReasonAndUnlocksTheForm) {
    BootSignedOut();
    auto failed = Record(player().SignInFailedEvent());
    FillSignIn("nobody@lanefall.test", "wrong-password");
    Tap(kSignIn, "Button_Login");
    // Checked before any frame is waited for, while the answer is still to come.
    EXPECT_FALSE(FormInteractable(kSignIn));
    ASSERT_TRUE(FramesUntil([&] { return ui().IsPopupShown<InfoPopup>(); }));
    ASSERT_EQ(failed->count, 1);
    // The event carries the server's whole answer; the player reads its reason.
    EXPECT_EQ(std::get<0>(failed->last), R"({"status":false,"data":"wrong e-mail or password"})");
    // Only the "data" part of the answer is put behind the fixed opening words; the JSON around it
    // is not shown.
    EXPECT_EQ(LastMessage("InfoPopup"), (Strings{"Sign In Failed", "Failed to sign in due to: wrong e-mail or password"}));
    // The form stays open under the notice and takes input again, so the player can correct it and
    // retry.
    EXPECT_TRUE(FormInteractable(kSignIn));
    EXPECT_TRUE(ui().IsPopupShown<SignInPopup>());
    EXPECT_FALSE(player().User().IsLoggedIn);
}

TEST_F(SignInPopupTest, TheGameServicesAccountSignsUpTheFirstTimeAndThenSignsInStraightAway) {
    BootSignedOut();
    // The three counters run through the whole test and are not reset. After the first tap failed
    // sign-ins, sign-ups and sign-ins stand at 1, 1 and 1, after the second at 1, 1 and 2.
    auto signInFailed = Record(player().SignInFailedEvent());
    auto signedUp = Record(player().SignUpSuccessEvent());
    auto signedIn = Record(player().SignInSuccessEvent());
    // One tap runs three requests: a sign-in that fails because the account is unknown, the
    // sign-up, and a second sign-in that succeeds.
    Tap(kSignIn, "Button_SignWithGoogleServices");
    ASSERT_TRUE(FramesUntil([&] { return signedIn->count == 1; }));
    EXPECT_EQ(signInFailed->count, 1) << "the account did not exist yet";
    EXPECT_EQ(signedUp->count, 1);
    const auto platform = player().GetGoogleServicesData();
    // The sign-in event comes before the profile, so the name may still be empty when the event is
    // counted.
    ASSERT_TRUE(FramesUntil([&] { return !player().User().NameTag.empty(); }));
    EXPECT_EQ(player().User().NameTag, platform.username);
    EXPECT_EQ(TimesDrawn("InfoPopup"), 0u) << "the unknown account is no failure to show";
    EXPECT_FALSE(ui().IsPopupShown<SignInPopup>());

    // Next time the account exists: one sign-in, no sign-up.
    player().Logout(false);
    // Logging out brings the form back by itself; the test does not draw it.
    ASSERT_TRUE(Ready(kSignIn));
    Tap(kSignIn, "Button_SignWithGoogleServices");
    ASSERT_TRUE(FramesUntil([&] { return signedIn->count == 2; }));
    EXPECT_EQ(signInFailed->count, 1);
    EXPECT_EQ(signedUp->count, 1);
}

TEST_F(SignInPopupTest, ASignUpMadeElsewhereWhileTheFormIsUpIsNotTheFormsToSignInWith) {
    BootSignedOut();
    auto signInFailed = Record(player().SignInFailedEvent());
    // The form did not start this sign-up, so its success must not set off the follow-up sign-in
    // that the game-services button relies on.
    CreateAccount("ann@lanefall.test", "ann");
    EXPECT_FALSE(Busy()) << "no sign-in was sent";
    EXPECT_EQ(signInFailed->count, 0);
    EXPECT_EQ(TimesDrawn("InfoPopup"), 0u);
    EXPECT_TRUE(ui().IsPopupShown<SignInPopup>());
}

TEST_F(SignInPopupTest, WithoutTheDesktopsGameServicesAccountTheFailureNamesIt) {
    BootSignedOut();
    // A stored account file that holds no id: the desktop's service refuses to authenticate.
    std::ofstream(dataFolder / "gameServicesAccount") << "not an id";
    // The temporary stream above closed at the end of its statement, so the file is complete
    // before the tap.
    Tap(kSignIn, "Button_SignWithGoogleServices");
    // No frames are waited for: the refusal is local, and the notice is up as soon as the tap
    // returns.
    ASSERT_TRUE(ui().IsPopupShown<InfoPopup>());
    EXPECT_EQ(LastMessage("InfoPopup"),
              (Strings{"Sign In Failed", "Failed to sign in due to the desktop game services account is not available"}));
    EXPECT_FALSE(Busy()) << "nothing was sent";
}

// What the forms ignore without a word, and what they send.
TEST_F(SignInPopupTest, TheFormsIgnoreInvalidInputSilently) {
    BootSignedOut();
    struct Case {
        const char* popup;
        const char* email;
        const char* username;  // sign-up only
        const char* password;
        bool sent;
    };
    // The rows stand on both sides of each limit. An e-mail of 5 characters is ignored and one of
    // 6 is sent; a sign-up password of 5 is ignored and one of 6 is sent. The rows without "@" or
    // "." have 9 characters, so their length cannot be the reason they are ignored.
    const Case cases[] = {
        {kSignIn, "a@b.c", "", "secret-1", false},    // 5 characters with "@" and "."
        {kSignIn, "ab@c.d", "", "secret-1", true},    // 6
        {kSignIn, "abcdef.gh", "", "secret-1", false},  // no "@"
        {kSignIn, "abc@defgh", "", "secret-1", false},  // no "."
        {kSignIn, "ab@c.d", "", "", false},           // no password
        {kSignIn, "", "", "secret-1", false},
        {kSignUp, "ann@lanefall.test", "ann", "12345", false},  // a 5-character password
        {kSignUp, "ann@lanefall.test", "ann", "123456", true},
        {kSignUp, "ann@lanefall.test", "", "123456", false},    // no user name
        {kSignUp, "a@b.c", "ann", "123456", false},
        {kReset, "a@b.c", "", "", false},
        {kReset, "ab@c.d", "", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.popup) + " '" + c.email + "' '" + c.username + "' '" + c.password + "'");
        // The boot leaves the sign-in form up, and so does the row whose sign-up succeeds, so it
        // is hidden at the start of every round.
        ui().HidePopup<SignInPopup>();
        ui().DrawPopup(c.popup, {}, false);
        ASSERT_TRUE(Ready(c.popup));
        const std::size_t infos = TimesDrawn("InfoPopup");
        // An empty string means the field is left untouched. This also keeps the test from looking
        // for a user name field on forms that are not given one.
        if (*c.email) TypeInto(c.popup, "InputField_Email", c.email);
        if (*c.username) TypeInto(c.popup, "InputField_Username", c.username);
        if (*c.password) TypeInto(c.popup, "InputField_Password", c.password);
        const std::string popup = c.popup;
        const char* button = popup == kSignIn ? "Button_Login" : popup == kSignUp ? "Button_SignUp" : "Button_Reset";
        Tap(c.popup, button);
        // A sent form is busy and locked, an ignored one is neither, so one flag decides both
        // checks.
        EXPECT_EQ(Busy(), c.sent);
        EXPECT_EQ(FormInteractable(c.popup), !c.sent);
        // Compared before the answer is awaited, because a refused sign-in brings up a notice of
        // its own later. That notice is hidden at the end of the round.
        EXPECT_EQ(TimesDrawn("InfoPopup"), infos) << "no message";
        // Let an answer come back, then start the next case from a clean screen.
        ASSERT_TRUE(FramesUntil([&] { return !Busy(); }));
        ui().HidePopup<InfoPopup>();
        ui().HidePopup(c.popup);
    }
}

TEST_F(SignInPopupTest, TheBackButtonLeavesTheAccountFormsWhereTheyAre) {
    BootSignedOut();
    for (const char* popup : {kSignIn, kSignUp, kReset}) {
        SCOPED_TRACE(popup);
        ui().HidePopup<SignInPopup>();
        ui().DrawPopup(popup, {}, false);
        ASSERT_TRUE(Ready(popup));
        // Back must neither close the form nor fall through to the question about quitting, which
        // is what the two checks below tell apart.
        PressBack();
        EXPECT_TRUE(ui().IsPopupShown(popup));
        EXPECT_FALSE(ui().IsPopupShown<QuestionPopup>()) << "nor asks to quit";
        ui().HidePopup(popup);
    }
}

TEST_F(SignInPopupTest, TheEyeShowsThePasswordAndAFreshFormMasksItAgain) {
    BootSignedOut();
    for (const char* popup : {kSignIn, kSignUp}) {
        SCOPED_TRACE(popup);
        ui().HidePopup<SignInPopup>();
        ui().DrawPopup(popup, {}, false);
        ASSERT_TRUE(Ready(popup));
        TypeInto(popup, "InputField_Password", "secret");
        const std::string label = "InputField_Password/Text";
        // This reads the label as drawn, not the field's value: six characters typed, six stars
        // shown.
        EXPECT_EQ(TextOf(popup, label), "******");
        Tap(popup, "InputField_Password/Toggle_ShowPassword");
        EXPECT_EQ(TextOf(popup, label), "secret") << "redrawn at once";
        Tap(popup, "InputField_Password/Toggle_ShowPassword");
        EXPECT_EQ(TextOf(popup, label), "******");
        // The third tap leaves the password visible when the form closes. Without it the fresh
        // form below would have nothing to reset.
        Tap(popup, "InputField_Password/Toggle_ShowPassword");
        ui().HidePopup(popup);
        ui().DrawPopup(popup, {}, false);
        TypeInto(popup, "InputField_Password", "other1");
        EXPECT_EQ(TextOf(popup, label), "******");
        EXPECT_FALSE(Get<engine::Toggle>(popup, "InputField_Password/Toggle_ShowPassword").isOn());
        ui().HidePopup(popup);
    }
}

TEST_F(SignInPopupTest, AResetPasswordGoesBackToSignInWithTheNoticeAndAFailureSaysWhy) {
    BootSignedOut();
    Tap(kSignIn, "Button_ForgotPassword");
    ASSERT_TRUE(Ready(kReset));
    TypeInto(kReset, "InputField_Email", "ann@lanefall.test");
    // Return submits here and the button submits in the second half, so both ways are covered.
    PressKey(engine::KeyCode::Return);
    ASSERT_TRUE(FramesUntil([&] { return ui().IsPopupShown<InfoPopup>(); }));
    EXPECT_EQ(LastMessage("InfoPopup"), (Strings{"Reset Password", "Successfully sent reset password form on email."}));
    EXPECT_TRUE(ui().IsPopupShown<SignInPopup>());
    EXPECT_FALSE(ui().IsPopupShown<ResetPasswordPopup>());
    // Hidden so that the form underneath can be tapped again.
    ui().HidePopup<InfoPopup>();

    auto failed = Record(player().ResetPasswordFailedEvent());
    Tap(kSignIn, "Button_ForgotPassword");
    ASSERT_TRUE(Ready(kReset));
    // Stopped only after the form is open, so that the reset request is what fails. The text of
    // such a failure is not fixed, so the expected message below is built from what the event
    // carried.
    server.Stop();
    TypeInto(kReset, "InputField_Email", "ann@lanefall.test");
    Tap(kReset, "Button_Reset");
    ASSERT_TRUE(FramesUntil([&] { return failed->count == 1; }));
    EXPECT_EQ(LastMessage("InfoPopup"), (Strings{"Reset Password Failed", "Failed to reset passowrd due to: " + std::get<0>(failed->last)}));
    // Unlike after a success, the form stays, unlocked, and the player goes back to sign in by its
    // own button.
    EXPECT_TRUE(ui().IsPopupShown<ResetPasswordPopup>());
    EXPECT_TRUE(FormInteractable(kReset));
    Tap(kReset, "Button_SignIn");
    EXPECT_TRUE(ui().IsPopupShown<SignInPopup>());
}

TEST_F(SignInPopupTest, TheTermsLinkOpensTheTermsOfServiceInTheBrowser) {
    BootSignedOut();
    Tap(kSignIn, "Button_SignUp");
    ASSERT_TRUE(Ready(kSignUp));
    Tap(kSignUp, "Terms/Button_Terms");
    // Compared with the configured setting, so the address can change without touching the test.
    EXPECT_EQ(world.Subsystem<engine::Application>().lastOpenedURL(), Settings::Get("termsOfServiceUrl"));
    Tap(kSignUp, "Signin/Button_SignIn");
    EXPECT_TRUE(ui().IsPopupShown<SignInPopup>());
    EXPECT_FALSE(ui().IsPopupShown<SignUpPopup>());
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
