// The avatar choice: one item per sprite of "Images/Avatars", the chosen one checked. Show(data)
// takes the player info screen's copy of the user (a std::shared_ptr<User>) and changes only its
// Avatar; nothing is saved here. Close (and Back) hide the popup and raise PopupClosedEvent.
#pragma once
#include <memory>
#include <vector>

#include "game/Model/User.h"
#include "game/UI/Popup/UIPopup.h"
#include "engine/core/Event.h"

namespace engine {
class Transform;
}

namespace Quillmoor::Lanefall {

class SelectAvatarPopup : public UIPopup {
public:
    class PlayerAvatarItem;
    static constexpr const char* AvatarsFolder = "Images/Avatars";

    SelectAvatarPopup();
    ~SelectAvatarPopup() override;
    void Hide() override;
    void Dispose() override;
    // As Close.
    void OnBackButton() override;

    engine::Event<>& PopupClosedEvent() { return _popupClosedEvent; }
    const std::vector<std::unique_ptr<PlayerAvatarItem>>& Items() const { return _items; }

protected:
    void Bind() override;
    void Fill() override;
    void FillWith(const std::any& data) override;

private:
    void Build();
    void AvatarSelectedEventHandler(int avatarId);
    void CloseButtonOnClickHandler();

    engine::Transform* _group = nullptr;
    std::shared_ptr<User> _userCopy;
    std::vector<std::unique_ptr<PlayerAvatarItem>> _items;
    engine::Event<> _popupClosedEvent;
};

}  // namespace Quillmoor::Lanefall
