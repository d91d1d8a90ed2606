// The player info screen over a real lanefall-api, signed in with a fresh account (the starter
// loadout Knight and Archer, 500 coins and 5 gems), driven through its real buttons and items.
#pragma once
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/Gameplay/Objects/Skills/SkillBase.h"
#include "game/UI/Popup/PlayerAvatarItem.h"
#include "game/UI/Popup/PlayerInfoPopup.h"
#include "game/UI/Popup/SelectAvatarPopup.h"
#include "game/UI/Popup/tests/MenuScreensFixture.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace Quillmoor::Lanefall::test {

// A test signs in first, then calls Open(); popup(), Item(), TapItem() and Selected() work on the
// player info screen and need it drawn. Grant() and Own() prepare the account without touching
// that screen.
class LoadoutFixture : public MenuScreensFixture {
protected:
    static constexpr const char* kEmail = "ann@lanefall.test";
    // Skill ids of the repository's configuration.
    static constexpr int Knight = 1, Archer = 2, Mage = 3, Brute = 4, Spearman = 5, Healer = 6, Champion = 7, Archmage = 8;

    // Adds to the account's balances with the operator command, then reloads the user.
    void Grant(int coins, int gems) {
        // The command goes through a shell, so the data directory is quoted against spaces in its
        // path. Only standard output is dropped; error messages still reach the test log.
        const std::string command = std::string(LANEFALL_API_BINARY) + " admin grant --data-dir '" + server.dataDir().string() +
                                    "' --user " + kEmail + " --coins " + std::to_string(coins) + " --gems " + std::to_string(gems) +
                                    " > /dev/null";
        // std::system returns a wait status, not the exit code. WIFEXITED has to hold before
        // WEXITSTATUS means anything, since a command killed by a signal has no exit code.
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
        // The balances were changed by another process, so the client's user stays out of date
        // until it is fetched again.
        Reload();
    }
    void Reload() {
        // Recording starts before the request, so the answer cannot slip by unseen.
        auto loaded = Record(player().GetUserDataSuccessEvent());
        player().GetUserData();
        ASSERT_TRUE(FramesUntil([&] { return loaded->count == 1; }));
    }
    // Buys through the controller, not the screen (a set-up step).
    void Own(int skillId) {
        auto bought = Record(player().BuySkillSuccessEvent());
        // Both outcomes are recorded, so a refused purchase ends the wait at once and the next
        // check can print its reason.
        auto failed = Record(player().BuySkillFailedEvent());
        player().BuySkill(skillId);
        ASSERT_TRUE(FramesUntil([&] { return bought->count + failed->count == 1; }));
        ASSERT_EQ(bought->count, 1) << "buying " << skillId << ": " << std::get<0>(failed->last);
    }
    void Open() {
        Tap("MainPage", "Panel_ButtomMenu/Button_MainInfo");
        ASSERT_TRUE(Ready("PlayerInfoPopup"));
    }
    PlayerInfoPopup& popup() { return *ui().GetPopup<PlayerInfoPopup>(); }
    SkillViewItem& Item(int skillId) {
        for (auto& item : popup().Items())
            if (item->Skill().id == skillId) return *item;
        // Throwing names the missing skill in the test output, where a null item would only crash.
        throw std::runtime_error("no item for skill " + std::to_string(skillId));
    }
    void TapItem(int skillId) { TapObject(*Item(skillId).Self()); }
    static bool Shown(const SkillViewItem& item, const char* part) {
        return item.Self()->transform()->Find(part)->gameObject()->activeSelf();
    }
    // An empty slot becomes -1 and keeps its place: {Knight, null, Archer} gives {1, -1, 2}.
    static std::vector<int> Ids(const std::vector<std::shared_ptr<SkillBase>>& skills) {
        std::vector<int> ids;
        for (const auto& skill : skills) ids.push_back(skill ? skill->Id() : -1);
        return ids;
    }
    // Reads the selection from what the items show, not from the user's data. The ids come in the
    // order of the items on the screen, not in the order they were chosen.
    std::vector<int> Selected() {
        std::vector<int> ids;
        for (auto& item : popup().Items())
            if (Shown(*item, "Image_BackgroundSelected")) ids.push_back(item->Skill().id);
        return ids;
    }
    std::string Figure(const std::string& part) { return TextOf("PlayerInfoPopup", part); }
    std::string SpriteName(const std::string& screen, const std::string& part) {
        const auto& sprite = Get<engine::Image>(screen, part).sprite();
        return sprite ? sprite->name : std::string("(none)");
    }
    // Waits for the question and answers it.
    void Answer(bool yes) {
        ASSERT_TRUE(Ready("QuestionPopup"));
        Tap("QuestionPopup", yes ? "Popup/Button_Confirm" : "Popup/Button_Decline");
    }
    void Save() {
        auto saved = Record(player().SetUserDataSuccessEvent());
        // Success and failure are counted together, so the wait ends on either; a test that cares
        // which one came has to check it itself.
        auto failed = Record(player().SetUserDataFailedEvent());
        Tap("PlayerInfoPopup", "Button_Save");
        ASSERT_TRUE(FramesUntil([&] { return saved->count + failed->count == 1; }));
        // An empty part name means the root of the screen, so this waits until the whole screen is
        // gone.
        ASSERT_TRUE(FramesUntil([&] { return !Part("PlayerInfoPopup", "").activeSelf(); }));
    }
};

}  // namespace Quillmoor::Lanefall::test
