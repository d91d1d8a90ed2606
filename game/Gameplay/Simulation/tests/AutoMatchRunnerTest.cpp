// The automatic match answers the end of a match through what the UI manager interface announces,
// whatever screens implement it.
#include "game/Gameplay/Simulation/AutoMatchRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/UI/Popup/PopupKinds.h"
#include "game/tests/BattleFixture.h"

namespace Quillmoor::Lanefall::test {
namespace {

// A UI manager with no screens at all: it only keeps what was asked of it.
class BareUIManager : public IUIManager {
public:
    void Init() override {}
    void Update() override {}
    void Dispose() override {}
    void HidePopup(const std::string&) override {}
    bool IsPopupShown(const std::string& popup) const override { return popup == shown; }
    void SetPage(const std::string&, bool) override {}
    std::string CurrentPage() const override { return {}; }
    bool ReadyToHandleGesture() const override { return true; }
    std::string shown;

protected:
    void ShowPopup(const std::string& popup, std::any, bool) override { shown = popup; }
};

TEST(PopupDrawnEvent, AnyImplementationAnnouncesADrawnPopupWithItsMessageOnceItIsShown) {
    BareUIManager ui;
    std::vector<std::string> heard;
    auto subscription = ui.PopupDrawnEvent().Subscribe([&](const std::string& popup, const std::any& message) {
        heard.push_back(popup + (ui.IsPopupShown(popup) ? " shown" : " not shown") + " " + std::any_cast<std::string>(message));
    });
    ui.DrawPopup<WonPopup>(std::string("51200"));
    EXPECT_EQ(heard, (std::vector<std::string>{"WonPopup shown 51200"}));
}

class AutoMatchRunnerTest : public BattleFixture {};

TEST_F(AutoMatchRunnerTest, AfterTheMatchItAnswersTheResultPopupsAsAPlayerWould) {
    struct Case {
        const char* name;
        std::function<void(bool& acted)> draw;
    };
    const Case cases[] = {
        {"won", [](bool&) { App::Get<IUIManager>().DrawPopup<WonPopup>(PopupMessage{std::string("51200"), std::string("50")}); }},
        {"defeat", [](bool&) { App::Get<IUIManager>().DrawPopup<DefeatPopup>(PopupMessage{std::string("25600"), std::string("50")}); }},
        {"notice",
         [](bool& acted) {
             std::function<void()> action = [&acted] {
                 acted = true;
                 App::Get<IAppStateManager>().ChangeAppState(Common::AppState::Main);
             };
             App::Get<IUIManager>().DrawPopup<InfoPopup>(PopupMessage{std::string("Error"), std::string("lost"), action});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!App::HasInstance()) {
            BootBattle();
            ASSERT_FALSE(HasFatalFailure());
        }
        gameplay().GetController<PlayerController>()->User().Id = "local";
        // The menu the last case returned to asked for a sign-in: nobody really signed in.
        ui().HidePopup<SignInPopup>();
        AutoMatchRunner runner(nullptr, false);
        EXPECT_FALSE(runner.Step());
        ASSERT_EQ(App::Get<IAppStateManager>().AppState(), Common::AppState::Game);
        battle().EndMatch("local", Common::MatchEndType::Win);
        EXPECT_FALSE(runner.Step());
        bool acted = false;
        c.draw(acted);
        const bool notice = std::string(c.name) == "notice";
        if (notice) {
            // No frame runs in between: the notice's action alone leads back to the menu.
            EXPECT_TRUE(runner.Step());
            EXPECT_TRUE(acted);
        } else {
            // A result screen is left through its Menu button, which a tap reaches once the screen
            // has faded in. The fade is completed here rather than waited out, so that no frame
            // (and no answer of the server about the match) comes in between.
            const std::string popup = std::string(c.name) == "won" ? "WonPopup" : "DefeatPopup";
            EXPECT_FALSE(runner.Step());
            world.tweens().KillTarget(ui().ScreenRoot(popup), true);
            EXPECT_TRUE(runner.Step());
            EXPECT_FALSE(App::Get<IUIManager>().IsPopupShown(popup));
            const auto& requests = ui().Requests();
            auto last = std::find_if(requests.rbegin(), requests.rend(), [&](const auto& r) { return r.popup == popup; });
            EXPECT_TRUE(last != requests.rend() && last->hidden);
        }
        EXPECT_EQ(App::Get<IAppStateManager>().AppState(), Common::AppState::Main);
        Frames(2, kStep);
    }
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
