// The tutorial on the real screens. Offline, a signed-in account is stood in for by a user whose
// profile has arrived (no token: what it would send fails at once without reaching a network);
// against the real lanefall-api it is a new account. Unlike the other screens' tests, these show
// the tutorial.
#pragma once
#include <any>
#include <filesystem>
#include <string>
#include <vector>

#include "game/Managers/LocalizationExtension.h"
#include "game/Managers/TutorialManager.h"
#include "game/UI/Popup/TutorialPopup.h"
#include "game/UI/Popup/tests/MenuScreensFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"

namespace Quillmoor::Lanefall::test {

class TutorialFixture : public MenuScreensFixture {
protected:
    static constexpr const char* kPopup = "TutorialPopup";
    static constexpr const char* kLeftText = "Image_CharacterLeft/Text_Description";
    static constexpr const char* kRightText = "Image_CharacterRight/Text_Description";

    TutorialFixture() { showsTutorial = true; }

    // Boots on the packaged configuration, with nobody signed in and no server.
    void BootOffline(Common::Language language = Common::Language::English) {
        LaunchOptions options;
        options.config = std::filesystem::path(LANEFALL_API_CONFIG) / "game.json";
        options.language = language;
        AppFixture::Boot(std::move(options));
        ASSERT_TRUE(FramesUntil([] { return App::Get<IGameplayManager>().GetGameConfig() != nullptr; }));
        ui().HidePopup<SignInPopup>();
    }
    // Ends the App as a quit would; the next BootOffline starts another one.
    void EndApp() {
        world.Destroy(world.Find("[MainApp]"));
        world.Tick(1.0f / 30);
        if (App::HasInstance()) App::Instance().Dispose();
    }
    // A signed-in account whose profile (and tutorial progress) has arrived.
    void SignInLocally(std::vector<TutorialPoint> progress = {}) {
        User& user = player().User();
        user = {};
        user.Id = "7";
        user.NameTag = "ann";
        user.IsLoggedIn = true;
        player().LocalData().tutorialStatus = std::move(progress);
    }

    TutorialManager& tutorial() { return static_cast<TutorialManager&>(App::Get<ITutorialManager>()); }
    TutorialPopup& popup() { return *ui().GetPopup<TutorialPopup>(); }
    const TutorialElement& Element(int id) {
        for (const auto& element : tutorial().TutorialPoints())
            if (element.id == id) return element;
        throw std::runtime_error("no tutorial element " + std::to_string(id));
    }
    std::string Line(int id, std::size_t replica) { return LocalizationExtension::Localize(Element(id).replicas.at(replica).text); }
    // The ids of the elements the popup was drawn with, in order.
    std::vector<int> Drawn() {
        std::vector<int> ids;
        for (const auto& request : ui().DrawnPopups(kPopup))
            ids.push_back(std::any_cast<TutorialElement>(std::any_cast<PopupMessage>(request.message).at(0)).id);
        return ids;
    }
    // The trigger fires and the frame it fired in ends.
    void Trigger(int id) {
        tutorial().CheckForTrigger(id);
        Frames(1);
    }
    std::string Typed(const char* box) { return TextOf(kPopup, box); }
    bool NextTakesPresses() { return Get<engine::Button>(kPopup, "Button_Next").IsInteractable(); }
    // Waits for the line being typed to be whole.
    bool Typed(const char* box, const std::string& line) {
        return FramesUntil([&] { return !popup().Typing() && TextOf(kPopup, box) == engine::RichText::Strip(line); });
    }
};

}  // namespace Quillmoor::Lanefall::test
