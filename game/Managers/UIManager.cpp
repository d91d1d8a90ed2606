#include "game/Managers/UIManager.h"

namespace Quillmoor::Lanefall {

namespace {
constexpr std::size_t kRequestLimit = 256;
}

void UIManager::ShowPopup(const std::string& popup, std::any message, bool setMainPriority) {
    if (_requests.size() >= kRequestLimit) _requests.erase(_requests.begin());
    _requests.push_back({popup, std::move(message), setMainPriority, false});
    _shown.insert(popup);
}

void UIManager::HidePopup(const std::string& popup) {
    if (!_shown.erase(popup)) return;
    if (_requests.size() >= kRequestLimit) _requests.erase(_requests.begin());
    _requests.push_back({popup, {}, false, true});
}

std::vector<UIManager::PopupRequest> UIManager::DrawnPopups(const std::string& popup) const {
    std::vector<PopupRequest> out;
    for (auto& r : _requests)
        if (r.popup == popup && !r.hidden) out.push_back(r);
    return out;
}

}  // namespace Quillmoor::Lanefall
