// The player's profile and loadout: name, rank, avatar, balances, the summed power and defense of
// the selected units and the starting energy, and one item per configured skill. The loadout and
// the avatar are edited on a copy of the user; Save writes the copy into the signed-in user and
// sends it, Reset takes the user's again, Close (and Back) drop the copy.
//
// A loadout holds at most the configuration's maxLoadoutSkills (the limit the server enforces): a
// selection past it is not made, and a line under the items says why until the loadout changes.
//
// A locked skill is offered for purchase when the user can pay for it. A purchase reloads the
// user's data; the edits not yet saved stay. A save the server refuses is reported, and the
// signed-in user goes back to the loadout the server holds.
#pragma once
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/Model/User.h"
#include "game/UI/Elements/SkillViewItem.h"
#include "game/UI/Popup/UIPopup.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

namespace Quillmoor::Lanefall {

class PlayerController;

class PlayerInfoPopup : public UIPopup {
public:
    static constexpr const char* AvatarPathFormat = "Images/Avatars/Avatar_{0}";

    PlayerInfoPopup() : UIPopup("PlayerInfoPopup") {}
    void Init() override;
    void Hide() override;
    void Dispose() override;

    // The loadout and avatar being edited (null while the screen is closed).
    const std::shared_ptr<User>& UserCopy() const { return _userCopy; }
    const std::vector<std::unique_ptr<SkillViewItem>>& Items() const { return _skillViewItems; }

protected:
    void Bind() override;
    void Fill() override;

private:
    // The loadout and the avatar of the signed-in user, without the slots of skills the
    // configuration does not know.
    void ResetCopy();
    void BuildSkillItems();
    std::set<int> KnownOwnedSkills() const;
    // Every figure from the copy, the balances and owned count from the signed-in user.
    void RefreshData();
    void SetAvatar(int avatar);
    void SkillViewItemSelectedEventHandler(SkillViewItem& item);
    // The configuration's loadout limit; 0 when it sets none.
    int LoadoutLimit() const;
    void OfferPurchase(const SkillConfig& skill);
    void UserDataReloadedEventHandler();
    void BuySkillFailedEventHandler(const std::string& failure);
    void SetUserDataFailedEventHandler(const std::string& failure);
    void SaveButtonOnClickHandler();
    void ResetButtonOnClickHandler();
    void CloseButtonOnClickHandler();
    void ChangeAvatarButtonOnClickHandler();

    PlayerController* _playerController = nullptr;
    engine::Text* _activeCountText = nullptr;
    engine::Text* _maxAvailableCountText = nullptr;
    engine::Text* _nameText = nullptr;
    engine::Text* _rankText = nullptr;
    engine::Text* _powerText = nullptr;
    engine::Text* _defenseText = nullptr;
    engine::Text* _energyText = nullptr;
    engine::Text* _coinsText = nullptr;
    engine::Text* _gemsText = nullptr;
    engine::Text* _limitNoteText = nullptr;
    engine::Image* _avatarImage = nullptr;
    engine::Transform* _group = nullptr;
    std::vector<engine::Subscription> _subscriptions;
    engine::Subscription _avatarPopupClosed;

    std::vector<std::unique_ptr<SkillViewItem>> _skillViewItems;
    std::shared_ptr<User> _userCopy;
    // What the signed-in user held before the save under way, taken back when the save fails.
    struct Loadout {
        int avatar = 0;
        std::vector<std::shared_ptr<SkillBase>> skills;
    };
    std::optional<Loadout> _savePending;
    bool _purchasePending = false;
    // A selection past the limit was refused and the loadout has not changed since.
    bool _limitNoteShown = false;
    // The last avatar number that had no picture, logged once.
    std::optional<int> _missingAvatar;
};

}  // namespace Quillmoor::Lanefall
