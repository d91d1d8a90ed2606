/*
 * Loads the numbered ad pictures on demand and remembers both the hits and the misses. The private
 * resource cache is built by the first Get that needs it and dropped by Release together with the
 * frames and marks.
 */
#include "game/Managers/Ads/AdFrames.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"

namespace Quillmoor::Lanefall {

AdFrames::AdFrames() : _frames(Count), _missing(Count, false) {}
AdFrames::~AdFrames() = default;

std::shared_ptr<engine::Sprite> AdFrames::Get(int index) {
    // Index 25 becomes 19 and loads picture 20; index -1 becomes 0 and loads picture 1.
    const auto at = static_cast<std::size_t>(std::clamp(index, 0, Count - 1));
    // A frame marked missing returns null here, without another load or log line.
    if (_frames[at] || _missing[at]) return _frames[at];
    if (!_resources) {
        // The roots are read at the first frame of a show: they are the world's of that moment.
        _resources = std::make_unique<engine::Resources>();
        for (const auto& root : engine::World::Current().resources().Roots()) _resources->Mount(root);
        engine::RegisterSpriteLoader(*_resources);
    }
    const std::string path = kPath + std::to_string(at + 1);
    _frames[at] = _resources->Load<engine::Sprite>(path);
    if (!_frames[at]) {
        _missing[at] = true;
        engine::Log::Error(path + ": the ad frame is missing");
    }
    return _frames[at];
}

void AdFrames::Release() {
    std::fill(_frames.begin(), _frames.end(), nullptr);
    // Clearing the marks gives a missing picture another try in the next show.
    std::fill(_missing.begin(), _missing.end(), false);
    _resources.reset();
}

int AdFrames::Held() const {
    return static_cast<int>(std::count_if(_frames.begin(), _frames.end(), [](const auto& frame) { return frame != nullptr; }));
}

}  // namespace Quillmoor::Lanefall
