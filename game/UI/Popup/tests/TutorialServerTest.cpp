// The tutorial of a new account against the real lanefall-api: shown once, and never again after it
// is skipped or read to its end, on this device or on a new one.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/UI/Popup/tests/TutorialFixture.h"

namespace Quillmoor::Lanefall::test {
namespace {

class TutorialServerTest : public TutorialFixture {
protected:
    long MainPageTriggers() { return std::count(tutorial().Triggers().begin(), tutorial().Triggers().end(), 0); }
    // A device that has never run the game: no local data, so all it knows comes from the server.
    void RestartOnANewDevice() {
        EndApp();
        std::filesystem::remove_all(dataFolder);
        BootOnServer();
    }
};

TEST_F(TutorialServerTest, ANewAccountSeesTheMainPageExplanationOnceAndNeverAfterSkipOrReadingIt) {
    enum class Way { Skip, Read };
    StartServer();
    BootOnServer();
    for (Way way : {Way::Skip, Way::Read}) {
        const std::string email = way == Way::Skip ? "skip@lanefall.test" : "read@lanefall.test";
        SCOPED_TRACE(email);
        CreateAccount(email, way == Way::Skip ? "skipper" : "reader");
        auto stored = Record(player().SetUserDataSuccessEvent());
        const std::size_t drawnBefore = Drawn().size();
        const long asked = MainPageTriggers();
        SignInAs(email);
        ASSERT_TRUE(Ready(kPopup)) << "a new account meets the main page's explanation";
        ASSERT_EQ(Drawn().size(), drawnBefore + 1);
        EXPECT_EQ(Drawn().back(), 0);
        if (way == Way::Skip) {
            Tap(kPopup, "Button_Skip");
        } else {
            for (std::size_t i = 0; i < Element(0).replicas.size(); ++i) {
                const char* box = Element(0).replicas[i].direction == Common::Direction::Left ? kLeftText : kRightText;
                ASSERT_TRUE(Typed(box, Line(0, i)));
                Tap(kPopup, "Button_Next");
            }
        }
        ASSERT_TRUE(FramesUntil([&] { return stored->count == 1; })) << "the progress reached the server";
        EXPECT_FALSE(ui().IsPopupShown<TutorialPopup>());
        // The stored answer refreshed the main page, which asked for its explanation again.
        EXPECT_EQ(MainPageTriggers(), asked + 2);
        EXPECT_EQ(Drawn().size(), drawnBefore + 1) << "and it was not shown again";

        RestartOnANewDevice();
        SignInAs(email);
        EXPECT_EQ(player().LocalData().tutorialStatus, (std::vector<TutorialPoint>{{0, true}})) << "from the server";
        Frames(1);
        EXPECT_EQ(MainPageTriggers(), 1) << "the main page asked";
        EXPECT_TRUE(Drawn().empty()) << "never shown on the new device";
        player().Logout(false);
    }
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
