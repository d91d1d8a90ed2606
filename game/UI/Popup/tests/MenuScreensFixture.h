// The booted App on a real lanefall-api, driven through its real screens: taps and typing go
// through the same input path as a player's (UITestDriver), and waits are for states, never for
// a number of frames.
#pragma once
#include <any>
#include <string>
#include <vector>

#include "game/Gameplay/Controllers/PlayerController.h"
#include "game/Managers/DataManager.h"
#include "game/Managers/Interfaces/IUIManager.h"
#include "game/tests/ServerAppFixture.h"
#include "engine/platform/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/platform/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestDriver.h"

namespace Quillmoor::Lanefall::test {

class MenuScreensFixture : public ServerAppFixture {
protected:
    static constexpr const char* kPassword = "secret-1";

    // The server and a boot with nobody signed in: the sign-in form is up.
    void BootSignedOut() {
        StartServer();
        BootOnServer();
        ASSERT_TRUE(ui().IsPopupShown<SignInPopup>());
    }
    // An account made through the API, not the screens.
    void CreateAccount(const std::string& email, const std::string& name) {
        auto done = Record(player().SignUpSuccessEvent());
        player().SignUp(email, name, kPassword);
        ASSERT_TRUE(FramesUntil([&] { return done->count == 1; })) << "sign-up of " << email;
    }
    // Signs in through the API and waits for the profile; the sign-in form goes by itself.
    void SignInAs(const std::string& email, bool remember = true) {
        auto loaded = Record(player().GetUserDataSuccessEvent());
        player().SignIn(email, kPassword, remember);
        ASSERT_TRUE(FramesUntil([&] { return loaded->count == 1; })) << "sign-in of " << email;
    }
    // Boots, makes an account and signs in with it: the main page is up.
    void BootSignedIn(const std::string& email = "ann@lanefall.test", const std::string& name = "ann") {
        BootSignedOut();
        CreateAccount(email, name);
        SignInAs(email);
        ASSERT_FALSE(ui().IsPopupShown<SignInPopup>());
    }

    static std::string At(const std::string& screen, const std::string& part) { return "Canvas/" + screen + "/" + part; }
    // Parts are found from the screen's own root: an App restarted in this process leaves the
    // last one's screens on the canvas too.
    engine::GameObject& Part(const std::string& screen, const std::string& part) {
        engine::GameObject* root = ui().ScreenRoot(screen);
        if (!root) throw std::runtime_error("no screen " + screen);
        engine::Transform* found = part.empty() ? root->transform() : root->transform()->Find(part);
        if (!found) throw std::runtime_error("no part " + At(screen, part));
        return *found->gameObject();
    }
    template <class C> C& Get(const std::string& screen, const std::string& part) {
        auto* component = Part(screen, part).GetComponent<C>();
        if (!component) throw std::runtime_error(At(screen, part) + " has no " + C::kTypeName);
        return *component;
    }
    // The centre of a part on the screen, with the layout up to date.
    engine::Vector2 CenterOf(const std::string& screen, const std::string& part) {
        const auto& size = world.Subsystem<engine::Screen>();
        engine::LayoutSystem::Run(world, {static_cast<float>(size.width), static_cast<float>(size.height)});
        const engine::Rect r = engine::RectTransform::Of(&Part(screen, part))->ScreenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    engine::Rect RectOf(const std::string& screen, const std::string& part) {
        CenterOf(screen, part);
        return engine::RectTransform::Of(&Part(screen, part))->ScreenRect();
    }
    std::string TextOf(const std::string& screen, const std::string& part) {
        return Get<engine::Text>(screen, part).visibleText();
    }
    // Waits until the popup is drawn and takes input (its fade has ended).
    bool Ready(const std::string& popup) {
        return FramesUntil([&] {
            engine::GameObject* root = ui().ScreenRoot(popup);
            if (!ui().IsPopupShown(popup) || !root || !root->activeInHierarchy()) return false;
            const auto state = engine::CanvasGroup::StateOf(root);
            return state.blocksRaycasts && state.alpha >= 1.0f;
        });
    }
    // Taps a part of a screen; the press must land on it (nothing covers it).
    void Tap(const std::string& screen, const std::string& part) {
        const engine::Vector2 at = CenterOf(screen, part);
        auto hits = world.Subsystem<engine::EventSystem>().RaycastUI(world, at);
        const bool reached = !hits.empty() && hits.front()->transform()->IsChildOf(Part(screen, part).transform());
        engine::UITestDriver::TapAt(world, at);
        ASSERT_TRUE(reached) << "the tap did not reach " << At(screen, part) << (hits.empty() ? "" : "; it hit " + hits.front()->name());
    }
    // Taps an object built at run time (a list item); the press must land on it.
    void TapObject(engine::GameObject& object) {
        const auto& size = world.Subsystem<engine::Screen>();
        engine::LayoutSystem::Run(world, {static_cast<float>(size.width), static_cast<float>(size.height)});
        const engine::Rect r = engine::RectTransform::Of(&object)->ScreenRect();
        const engine::Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
        auto hits = world.Subsystem<engine::EventSystem>().RaycastUI(world, at);
        const bool reached = !hits.empty() && hits.front()->transform()->IsChildOf(object.transform());
        engine::UITestDriver::TapAt(world, at);
        ASSERT_TRUE(reached) << "the tap did not reach " << object.name() << (hits.empty() ? "" : "; it hit " + hits.front()->name());
    }
    // Focuses the field by a tap and types into it.
    void TypeInto(const std::string& screen, const std::string& field, const std::string& text) {
        Tap(screen, field);
        engine::UITestDriver::Type(world, text);
        ASSERT_EQ(Get<engine::InputField>(screen, field).text(), text) << At(screen, field);
    }
    void PressKey(engine::KeyCode key) { engine::UITestDriver::PressKey(world, key); }
    // The texts of the message the popup was last drawn with.
    std::vector<std::string> LastMessage(const std::string& popup) {
        std::vector<std::string> texts;
        auto drawn = ui().DrawnPopups(popup);
        if (drawn.empty()) return texts;
        for (const auto& part : std::any_cast<PopupMessage>(drawn.back().message))
            if (const auto* text = std::any_cast<std::string>(&part)) texts.push_back(*text);
        return texts;
    }
    std::size_t TimesDrawn(const std::string& popup) { return ui().DrawnPopups(popup).size(); }
    // The local data file as it is on disk.
    LocalData Saved() {
        DataManager reader;
        reader.LoadAllData();
        return *reader.GetLocalData();
    }
    bool Busy() { return ui().IsPopupShown<ProcessingPopup>(); }
};

}  // namespace Quillmoor::Lanefall::test
