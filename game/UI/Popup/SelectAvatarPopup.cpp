/*
 * Turns the numbered sprites of one folder into a sorted row of selectable items and writes the
 * picked number into a user object shared with the caller. Both ways of showing end in Build,
 * which drops the old items and makes new ones. An item's event comes back to
 * AvatarSelectedEventHandler, which updates the user, if there is one, and the check marks. Hiding
 * and disposing drop the items too.
 */
#include "game/UI/Popup/SelectAvatarPopup.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <utility>

#include "game/App.h"
#include "game/Managers/Interfaces/ILoadObjectsManager.h"
#include "game/Managers/Interfaces/IUIManager.h"
#include "game/UI/Popup/PlayerAvatarItem.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"

namespace Quillmoor::Lanefall {

namespace {
// The avatar index a sprite stands for: N of "Avatar_N", the name every screen builds the path from.
std::optional<int> AvatarNumber(const std::string& name) {
    constexpr std::string_view prefix = "Avatar_";
    if (!name.starts_with(prefix) || name.size() == prefix.size()) return std::nullopt;
    int number = -1;
    const char* end = name.data() + name.size();
    auto [stop, error] = std::from_chars(name.data() + prefix.size(), end, number);
    // The whole rest of the name must be a number: "Avatar_12" gives 12, "Avatar_12b" stops before
    // the end and "Avatar_-3" parses as negative, so both are refused, as is a number too big for
    // an int.
    if (error != std::errc() || stop != end || number < 0) return std::nullopt;
    return number;
}
}  // namespace

SelectAvatarPopup::SelectAvatarPopup() : UIPopup("SelectAvatarPopup") {}
SelectAvatarPopup::~SelectAvatarPopup() = default;

void SelectAvatarPopup::Bind() {
    Parts().OnClick("Panel_Content/Button_Close", [this] { CloseButtonOnClickHandler(); });
    _group = &Parts().Rect("Panel_Content/Group");
}

void SelectAvatarPopup::Dispose() {
    _items.clear();
    UIPopup::Dispose();
}

void SelectAvatarPopup::Fill() {
    engine::Log::Warning("the avatar choice was opened without a user to change; a choice changes nothing");
    _userCopy.reset();
    Build();
}

void SelectAvatarPopup::FillWith(const std::any& data) {
    // The pointer form of any_cast gives null for another type instead of throwing, and it matches
    // the exact type only.
    const auto* copy = std::any_cast<std::shared_ptr<User>>(&data);
    if (!copy) throw std::invalid_argument("SelectAvatarPopup: its data must be the user copy (std::shared_ptr<User>)");
    _userCopy = *copy;
    Build();
}

void SelectAvatarPopup::Build() {
    _items.clear();
    // Ordered by the number in the name, not by how the folder happens to list them.
    std::vector<std::pair<int, std::shared_ptr<engine::Sprite>>> avatars;
    int strays = 0;
    for (auto& sprite : App::Get<ILoadObjectsManager>().GetObjectsByPath<engine::Sprite>(AvatarsFolder)) {
        if (auto number = AvatarNumber(sprite->name)) avatars.emplace_back(*number, std::move(sprite));
        else ++strays;
    }
    if (strays > 0) engine::Log::Warning(std::to_string(strays) + " sprite(s) in " + AvatarsFolder + " are not named Avatar_<number>; left out");
    std::stable_sort(avatars.begin(), avatars.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [id, sprite] : avatars) {
        // Sorting put equal numbers side by side, so a look at the last item is enough to skip
        // duplicates. "Avatar_1" and "Avatar_01" both give 1, and the stable sort keeps the one
        // listed first.
        if (!_items.empty() && _items.back()->AvatarId() == id) continue;
        auto item = std::make_unique<PlayerAvatarItem>(*_group, id, std::move(sprite));
        item->SetChecked(_userCopy && _userCopy->Avatar == id);
        // The item's event goes with the item, and this popup outlives its items.
        item->AvatarSelectedEvent().Add([this](int avatarId) { AvatarSelectedEventHandler(avatarId); });
        _items.push_back(std::move(item));
    }
}

void SelectAvatarPopup::AvatarSelectedEventHandler(int avatarId) {
    // The caller holds the same object, so it has the new avatar at once, before the popup closes.
    if (_userCopy) _userCopy->Avatar = avatarId;
    for (auto& item : _items) item->SetChecked(item->AvatarId() == avatarId);
}

void SelectAvatarPopup::Hide() {
    _items.clear();
    UIPopup::Hide();
}

void SelectAvatarPopup::OnBackButton() { CloseButtonOnClickHandler(); }

void SelectAvatarPopup::CloseButtonOnClickHandler() {
    App::SoundClick();
    App::Get<IUIManager>().HidePopup<SelectAvatarPopup>();
    _popupClosedEvent.Raise();
}

}  // namespace Quillmoor::Lanefall
