// When a trigger shows its explanation, how finishing one is recorded, and what the manager makes of
// the tutorial file; on the real screens of a booted App without a server.
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "game/UI/Popup/tests/TutorialFixture.h"

namespace Quillmoor::Lanefall::test {
namespace {

class TutorialManagerTest : public TutorialFixture {
protected:
    // Asks whether the popup is up now. Drawn() keeps the elements shown so far, so after a skip
    // this is false while the element is still in that list.
    bool Shown() { return ui().IsPopupShown<TutorialPopup>(); }
};

TEST_F(TutorialManagerTest, ATriggerShowsItsElementOnlyToASignedInUserWhoHasNotPassedIt) {
    // Each row gets an App of its own, and setUp runs between the boot and the trigger. In the
    // status pairs the flag means passed: {4, false} was only seen and is shown again, {4, true}
    // is not. An entry for another point, such as {5, true}, has no say over 4.
    struct Case {
        const char* what;
        std::function<void()> setUp;
        int trigger;
        bool shown;
    };
    const Case cases[] = {
        {"a new account", [this] { SignInLocally(); }, 4, true},
        {"a point seen but not passed", [this] { SignInLocally({{4, false}}); }, 4, true},
        {"a passed point", [this] { SignInLocally({{3, false}, {4, true}}); }, 4, false},
        {"another point passed", [this] { SignInLocally({{5, true}}); }, 4, true},
        {"a trigger without an element", [this] { SignInLocally(); }, 13, false},
        {"nobody signed in", [] {}, 4, false},
        {"a profile not read yet", [this] {
             // An empty NameTag on a signed-in user stands for a profile that has not arrived.
             // Which steps were passed is not known yet, so showing one now could repeat a step
             // the player has finished.
             SignInLocally();
             player().User().NameTag.clear();
         }, 4, false},
        {"the built-in user", [this] { player().SignInOffline(); }, 4, false},
        {"the tutorial suppressed", [this] {
             SignInLocally();
             tutorial().SetSuppressed(true);
         }, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BootOffline();
        c.setUp();
        Trigger(c.trigger);
        // The trigger is recorded even when it shows nothing. A row that expects no popup
        // therefore proves a refusal, and not a trigger that never reached the manager.
        EXPECT_EQ(tutorial().Triggers().back(), c.trigger);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(Drawn(), c.shown ? std::vector<int>{c.trigger} : std::vector<int>{});
        EndApp();
    }
}

// Being ignored does not count as passing: 5 stays open, so firing it again after the skip shows
// it. Had the refusal been stored as a pass, the list would end at 4.
TEST_F(TutorialManagerTest, ASecondTriggerWhileOneIsShownIsIgnoredAndAskedAgainNextTime) {
    BootOffline();
    SignInLocally();
    Trigger(4);
    Trigger(5);
    EXPECT_EQ(Drawn(), std::vector<int>{4});
    // A popup takes no presses until its fade-in has ended, so a test waits for it before tapping.
    ASSERT_TRUE(Ready(kPopup));
    Tap(kPopup, "Button_Skip");
    Trigger(5);
    EXPECT_EQ(Drawn(), (std::vector<int>{4, 5}));
}

// The popup comes above the screen whose appearance fired the trigger, as the first the back button closes.
TEST_F(TutorialManagerTest, TheExplanationOfAScreenIsDrawnAboveItAndClosedFirst) {
    BootOffline();
    SignInLocally();
    ui().DrawPopup<LeaderboardPopup>();
    Frames(1);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Drawn(), std::vector<int>{5}) << "the leaderboard's explanation";
    // The two lists answer different questions: back closes from the end of the popups, while the
    // screens are in the order they are painted. The explanation must be last in both, or it would
    // be covered or closed second.
    EXPECT_EQ(ui().ActivePopups().back(), kPopup);
    EXPECT_EQ(ui().ActiveScreens().back(), kPopup);
    ASSERT_TRUE(Ready(kPopup));
    ASSERT_TRUE(FramesUntil([&] { return !Busy(); })) << "the leaderboard's call has answered";
    PressBack();
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(ui().IsPopupShown<LeaderboardPopup>());
}

// The account starts with two entries so that the result shows an update in place: 4 turns to
// true, 0 stays false, and no entry is added. All three ways must leave the same record in memory,
// in the file and in what is sent.
TEST_F(TutorialManagerTest, SkippingOrGoingBackPassesTheElementAsReadingItToTheEndDoes) {
    enum class Way { Skip, Back, ReadToTheEnd };
    for (Way way : {Way::Skip, Way::Back, Way::ReadToTheEnd}) {
        SCOPED_TRACE(static_cast<int>(way));
        BootOffline();
        SignInLocally({{0, false}, {4, false}});
        // There is no server here, so a send can be seen only by its failure. One failure event
        // stands for one attempt to send the user data.
        auto sent = Record(player().SetUserDataFailedEvent());
        Trigger(4);
        ASSERT_TRUE(Ready(kPopup));
        if (way == Way::Skip) {
            Tap(kPopup, "Button_Skip");
        } else if (way == Way::Back) {
            PressBack();
        } else {
            // Each line is awaited in the box of its own side before Next is tapped, so a tap
            // moves on by one line. The tap on the last line closes the popup: an element with two
            // lines takes two taps.
            for (std::size_t i = 0; i < Element(4).replicas.size(); ++i) {
                const char* box = Element(4).replicas[i].direction == Common::Direction::Left ? kLeftText : kRightText;
                ASSERT_TRUE(Typed(box, Line(4, i)));
                Tap(kPopup, "Button_Next");
            }
        }
        EXPECT_FALSE(Shown());
        EXPECT_FALSE(tutorial().IsShowingTutorial());
        const std::vector<TutorialPoint> passed{{0, false}, {4, true}};
        EXPECT_EQ(player().LocalData().tutorialStatus, passed);
        EXPECT_EQ(Saved().tutorialStatus, passed) << "kept in the local data file";
        EXPECT_TRUE(FramesUntil([&] { return sent->count == 1; })) << "and sent with the user data";
        Trigger(4);
        EXPECT_EQ(Drawn(), std::vector<int>{4}) << "never shown again";
        EndApp();
    }
}

// A popup drawn without data throws, since the caller has left out what it needs. A null element
// handed to the manager is only logged, and the manager must not count as showing afterwards, or
// later triggers would be ignored.
TEST_F(TutorialManagerTest, WithoutDataThePopupThrowsItsTextAndANullElementOnlyLogs) {
    BootOffline();
    try {
        ui().DrawPopup<TutorialPopup>();
        ADD_FAILURE() << "nothing thrown";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Cant fill data for tutorial popup! please use parametrized Show(object) function.");
    }
    tutorial().ShowTutorial(nullptr);
    EXPECT_TRUE(Logged("Tutorial is null. Cant show tutorial."));
    EXPECT_FALSE(tutorial().IsShowingTutorial());
}

// The game's own file has an element for every trigger, each with lines that are in the table.
TEST_F(TutorialManagerTest, ThePackagedTutorialHasAnElementForEveryTriggerOfTheGameInBothLanguages) {
    BootOffline(Common::Language::Russian);
    for (int id : TutorialManager::GameTriggers) {
        SCOPED_TRACE(id);
        const TutorialElement& element = Element(id);
        ASSERT_FALSE(element.replicas.empty());
        for (const Replica& replica : element.replicas) {
            EXPECT_FALSE(replica.text.empty());
            // A lookup that finds nothing gives the key back, so getting the same text back is
            // read as a missing line. This is why the test boots in Russian, where a translated
            // line differs from its key.
            EXPECT_NE(LocalizationExtension::Localize(replica.text), replica.text) << "no Russian for " << replica.text;
        }
    }
    // The loop has found an element for each trigger; equal counts then rule out elements beyond
    // those.
    EXPECT_EQ(tutorial().TutorialPoints().size(), TutorialManager::GameTriggers.size());
}

class TutorialFileTest : public TutorialManagerTest {
protected:
    // Named after the data folder, which belongs to the base class and is therefore ready when
    // this member is initialised. The destructor removes the whole folder, so no test file stays
    // behind.
    std::filesystem::path folder = dataFolder.string() + "-resources";
    ~TutorialFileTest() override { std::filesystem::remove_all(folder); }
    // A tutorial file of the test's own, found before the packaged one.
    void UseTutorialFile(const std::string& text) {
        std::filesystem::create_directories(folder / "Data");
        std::ofstream(folder / "Data" / "tutorial.json") << text;
        auto& resources = world.resources();
        // The mounts are rebuilt so that the test's folder comes first, with the usual ones behind
        // it for all other resources. Without clearing the cache, a tutorial file read earlier
        // could be served again.
        resources.ClearMounts();
        resources.ClearCache();
        resources.Mount(folder);
        resources.Mount(LANEFALL_RESOURCES_DIR);
        resources.Mount(LANEFALL_GENERATED_DIR);
        resources.Mount(LANEFALL_TEST_DATA);
    }
    int LinesAbout(const std::string& part) {
        int lines = 0;
        for (const auto& line : log)
            if (line.find("Data/tutorial") != std::string::npos && line.find(part) != std::string::npos) ++lines;
        return lines;
    }
};

TEST_F(TutorialFileTest, ElementsThatCannotBeUsedAreSkippedWithOneLogLineEach) {
    UseTutorialFile(R"([
        { "id": 0, "replicas": [] },
        { "id": 99, "replicas": [ { "text": "Welcome", "direction": "Left" } ] },
        { "id": 4, "replicas": [ { "text": "Spin", "direction": "Right" } ] },
        { "id": 4, "replicas": [ { "text": "Spin again", "direction": "Left" } ] },
        { "id": 5, "replicas": [ { "text": "Climb", "direction": "Sideways" } ] },
        "not an element"
    ])");
    BootOffline();
    std::vector<int> ids;
    for (const auto& element : tutorial().TutorialPoints()) ids.push_back(element.id);
    // The first of two elements for one trigger wins, so 4 keeps "Spin". In the log, "element 3"
    // to "element 5" are positions in the list counted from 0, while 99 is the trigger's own id.
    EXPECT_EQ(ids, (std::vector<int>{0, 4}));
    EXPECT_EQ(LinesAbout("trigger 99"), 1) << "the unknown trigger";
    EXPECT_EQ(LinesAbout("element 3"), 1) << "the second element for one trigger";
    EXPECT_EQ(LinesAbout("element 4"), 1) << "the direction that is none";
    EXPECT_EQ(LinesAbout("element 5"), 1) << "the element that is no object";
    EXPECT_EQ(Element(4).replicas.at(0).text, "Spin");

    // An element without lines is passed at once, without a popup.
    SignInLocally();
    Trigger(0);
    EXPECT_TRUE(Drawn().empty());
    EXPECT_FALSE(tutorial().IsShowingTutorial());
    EXPECT_EQ(player().LocalData().tutorialStatus, (std::vector<TutorialPoint>{{0, true}}));
    Trigger(4);
    EXPECT_EQ(Drawn(), std::vector<int>{4}) << "the next explanation is not held back";
}

// One text is valid JSON but an object, the other is a list cut off in the middle; both end in the
// same message and an empty list. The log is cleared on each round so that the count of one holds
// for that text alone.
TEST_F(TutorialFileTest, AFileThatIsNoListShowsNothingAndSaysWhyOnce) {
    for (const char* text : {"{ \"id\": 0 }", "[ { \"id\": 0, "}) {
        SCOPED_TRACE(text);
        log.clear();
        UseTutorialFile(text);
        BootOffline();
        EXPECT_TRUE(tutorial().TutorialPoints().empty());
        EXPECT_EQ(LinesAbout("not a list"), 1);
        SignInLocally();
        Trigger(0);
        EXPECT_TRUE(Drawn().empty());
        EndApp();
    }
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test
