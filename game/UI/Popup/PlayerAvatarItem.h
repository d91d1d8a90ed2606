// One avatar to choose, with a checkmark while it is the chosen one.
#pragma once
#include <memory>

#include "game/UI/Popup/SelectAvatarPopup.h"
#include "game/UI/ScreenParts.h"
#include "engine/core/Event.h"

namespace engine {
class Transform;
struct Sprite;
}  // namespace engine

namespace Quillmoor::Lanefall {

// Owns an object built from the template under the given parent and destroys it in its destructor.
// A tap only raises AvatarSelectedEvent with the id; moving the checkmark is left to the owner,
// through SetChecked.
class SelectAvatarPopup::PlayerAvatarItem {
public:
    static constexpr const char* kTemplate = "Prefabs/UI/Elements/Item_PlayerAvatar";

    PlayerAvatarItem(engine::Transform& parent, int avatarId, std::shared_ptr<engine::Sprite> sprite);
    ~PlayerAvatarItem();
    // The click handler captures this, so a copied item would share a handler tied to the first.
    PlayerAvatarItem(const PlayerAvatarItem&) = delete;
    PlayerAvatarItem& operator=(const PlayerAvatarItem&) = delete;

    int AvatarId() const { return _avatarId; }
    engine::Event<int>& AvatarSelectedEvent() { return _avatarSelectedEvent; }
    void SetChecked(bool checked);
    // Read from the checkmark object itself; no separate flag is kept.
    bool Checked() const;
    engine::GameObject* Self() const { return _parts.Root(); }

private:
    ScreenParts _parts;
    int _avatarId = 0;
    engine::Event<int> _avatarSelectedEvent;
};

}  // namespace Quillmoor::Lanefall
