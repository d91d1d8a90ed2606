// The hub of the main application state: the signed-in user's name, rank, avatar and balances,
// the build line, and the buttons to every meta screen. It refreshes whenever the user's server
// data has been read or written.
#pragma once
#include "game/UI/UIPage.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Quillmoor::Lanefall {

class PlayerController;

class MainPage : public UIPage {
public:
    static constexpr const char* AvatarPathFormat = "Images/Avatars/Avatar_{0}";

    MainPage() : UIPage("MainPage", "Prefabs/UI/MainPage") {}

protected:
    void Bind() override;

private:
    void BindButtons();
    void Refresh();
    // Plays the click, then draws the popup of class T.
    template <class T> void Draw();

    PlayerController* _playerController = nullptr;
    engine::Text* _usernameText = nullptr;
    engine::Text* _rankText = nullptr;
    engine::Text* _coinsText = nullptr;
    engine::Text* _gemsText = nullptr;
    engine::Text* _appInfoText = nullptr;
    engine::Image* _avatarImage = nullptr;
};

}  // namespace Quillmoor::Lanefall
