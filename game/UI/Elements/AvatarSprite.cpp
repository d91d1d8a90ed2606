/*
 * Resolves an avatar index to its picture by appending the number to a path prefix, so index 3
 * asks for Images/Avatars/Avatar_3, and falls back to index 0 when that gives nothing.
 */
#include "game/UI/Elements/AvatarSprite.h"

#include <set>
#include <string>

#include "game/App.h"
#include "game/Managers/Interfaces/ILoadObjectsManager.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

namespace Quillmoor::Lanefall {

std::shared_ptr<engine::Sprite> AvatarSprite::For(int avatar) {
    auto& objects = App::Get<ILoadObjectsManager>();
    if (auto sprite = objects.GetObjectByPath<engine::Sprite>(kPathPrefix + std::to_string(avatar))) return sprite;
    // Shared by all calls; insert tells whether the index is new.
    static std::set<int> reported;
    if (reported.insert(avatar).second) engine::Log::Warning("no picture for avatar " + std::to_string(avatar) + "; the first one is shown");
    return objects.GetObjectByPath<engine::Sprite>(std::string(kPathPrefix) + "0");
}

}  // namespace Quillmoor::Lanefall
