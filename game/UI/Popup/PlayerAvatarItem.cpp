#include "game/UI/Popup/PlayerAvatarItem.h"

#include "game/App.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace Quillmoor::Lanefall {

namespace {
constexpr engine::Color kRing{0.353f, 0.416f, 0.604f, 1};
constexpr engine::Color kCheckedRing{1, 0.843f, 0.392f, 1};
}  // namespace

SelectAvatarPopup::PlayerAvatarItem::PlayerAvatarItem(engine::Transform& parent, int avatarId, std::shared_ptr<engine::Sprite> sprite)
    : _avatarId(avatarId) {
    _parts.Build(kTemplate, &parent);
    _parts.Get<engine::Image>("Image_Avatar/Image").SetSprite(std::move(sprite));
    _parts.OnClick("", [this] {
        App::SoundClick();
        _avatarSelectedEvent.Raise(_avatarId);
    });
    SetChecked(false);
}

SelectAvatarPopup::PlayerAvatarItem::~PlayerAvatarItem() {
    _parts.Release();
    if (auto* self = _parts.Root()) {
        // Out of the layout at once; the object goes at the end of the frame.
        self->SetActive(false);
        engine::World::Current().Destroy(self);
    }
}

void SelectAvatarPopup::PlayerAvatarItem::SetChecked(bool checked) {
    _parts.Object("Image_Checkmark").SetActive(checked);
    // The ring around the face turns gold with the checkmark.
    _parts.Get<engine::Image>("").color = checked ? kCheckedRing : kRing;
}

bool SelectAvatarPopup::PlayerAvatarItem::Checked() const { return _parts.Object("Image_Checkmark").activeSelf(); }

}  // namespace Quillmoor::Lanefall
