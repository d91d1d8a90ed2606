#include "game/Managers/SoundManager.h"

namespace Quillmoor::Lanefall {

namespace {
constexpr std::size_t kHistoryLimit = 256;
}

void SoundManager::Remember(Request request) {
    if (_history.size() >= kHistoryLimit) _history.erase(_history.begin());
    _history.push_back(request);
}

std::uint64_t SoundManager::PlaySound(Common::SoundType soundType, float volume) {
    SoundParameters p;
    p.Volume = volume;
    Remember({Request::Kind::Play, soundType, p});
    return 0;
}

std::uint64_t SoundManager::PlaySound(Common::SoundType soundType, bool, const SoundParameters& parameters) {
    Remember({Request::Kind::Play, soundType, parameters});
    return 0;
}

void SoundManager::StopSound(Common::SoundType soundType) { Remember({Request::Kind::Stop, soundType, {}}); }

std::uint64_t SoundManager::PlaySound(Common::SoundType soundType, const std::string&, float volume, engine::Transform* parent) {
    SoundParameters p;
    p.Volume = volume;
    p._3D = soundType == Common::SoundType::Gameplay;
    p.Parent = parent;
    Remember({Request::Kind::Play, soundType, p});
    return 0;
}

}  // namespace Quillmoor::Lanefall
