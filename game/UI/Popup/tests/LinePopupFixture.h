// A training match with the arena configuration (shared cooldown 2 s; action 1 costs 2 and cools
// for 3 s, action 2 costs 3 and cools for 4 s, action 3 is a spell) and the real line selection:
// opened as the game page opens it, tapped through the UI test driver, heard through the sound
// manager's history.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/Gameplay/Objects/Players/Player.h"
#include "game/Gameplay/Objects/Skills/SkillBase.h"
#include "game/UI/Elements/GameActionItem.h"
#include "game/UI/Popup/SelectCharacterLinePopup.h"
#include "engine/platform/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITestDriver.h"
#include "game/tests/ArenaFixture.h"

namespace Quillmoor::Lanefall::test {

class LinePopupFixture : public ArenaFixture {
protected:
    static constexpr const char* kRoot = "Canvas/SelectCharacterLinePopup/";

    struct Spawned {
        Player* owner;
        Common::Direction line;
        int character;
    };
    std::vector<Spawned> spawned;

    // Boots with the loadout `skillIds`, starts the match and runs its countdown out. `adjust` may
    // change the loadout before the match starts.
    void StartBattle(std::vector<int> skillIds = {1, 2}, const std::function<void(std::vector<std::shared_ptr<SkillBase>>&)>& adjust = nullptr) {
        BootArena();
        if (HasFatalFailure()) return;
        ui().HidePopup<SignInPopup>();
        auto& loadout = players().User().Skills;
        loadout.clear();
        for (int id : skillIds) loadout.push_back(skills().GetCloneOfSkillById(id));
        if (adjust) adjust(loadout);
        Listen(battle().UnitCreatedEvent(), [this](AIUnit* unit, Player* owner, Common::Direction line) {
            spawned.push_back({owner, line, unit->GetCharacterInfoConfig().id});
        });
        mode = StartTraining();
        ASSERT_TRUE(mode && mode->ModeStarted());
        ASSERT_TRUE(RunToBattle());
        // Room to spare: tests set the energy they need.
        Local()->Energy.SetMax(1000);
    }
    SelectCharacterLinePopup& popup() { return *ui().GetPopup<SelectCharacterLinePopup>(); }
    GameActionItem& item(std::size_t index) { return *popup().GameActionsItems().at(index); }
    // Draws it as the game page's line button does and waits for the fade to let taps through.
    void Open() {
        ui().DrawPopup<SelectCharacterLinePopup>(PopupMessage{Common::Direction::Left}, false);
        ASSERT_TRUE(FramesUntil([&] {
            auto* group = popup().Self()->GetComponent<engine::CanvasGroup>();
            return !group || group->blocksRaycasts;
        }, 1.0f / 30));
    }
    bool Tap(const std::string& path) { return engine::UITestDriver::Tap(world, kRoot + path); }
    bool TapItem(int position) { return Tap("Panel_Skills/ScrollRect_Skills/Viewport/Group/Item_GameAction_" + std::to_string(position)); }
    // The keys go down in one frame and come up in the next, as a quick press does.
    void PressKeys(std::initializer_list<engine::KeyCode> keys) {
        auto& input = world.Subsystem<engine::Input>();
        input.BeginFrame();
        for (auto key : keys) input.FeedKey(key, true);
        world.Tick(1.0f / 30);
        input.BeginFrame();
        for (auto key : keys) input.FeedKey(key, false);
        world.Tick(1.0f / 30);
        input.BeginFrame();
    }
    int Played(Common::SoundType type, float volume = -1) const {
        int n = 0;
        for (auto& request : const_cast<LinePopupFixture*>(this)->sound().History())
            if (request.kind == SoundManager::Request::Kind::Play && request.type == type &&
                (volume < 0 || request.parameters.Volume == volume))
                ++n;
        return n;
    }
    int LocalUnits(Common::Direction line) const {
        int n = 0;
        for (auto& s : spawned) n += s.owner == Local().get() && s.line == line ? 1 : 0;
        return n;
    }
    int LocalUnits() const {
        int n = 0;
        for (auto& s : spawned) n += s.owner == Local().get() ? 1 : 0;
        return n;
    }
    engine::Text& TextAt(const std::string& path) { return *engine::UITestDriver::Find(world, kRoot + path)->GetComponent<engine::Text>(); }
};

}  // namespace Quillmoor::Lanefall::test
