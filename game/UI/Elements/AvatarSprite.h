// The sprite of an avatar index the server sent, for the rows that show other players. An index
// the game has no picture for shows the first avatar instead of an empty white square, and is
// logged once.
#pragma once
#include <memory>

namespace engine {
struct Sprite;
}

namespace Quillmoor::Lanefall {

class AvatarSprite {
public:
    static constexpr const char* kPathPrefix = "Images/Avatars/Avatar_";
    static std::shared_ptr<engine::Sprite> For(int avatar);
};

}  // namespace Quillmoor::Lanefall
