// Pages and popups. The screens themselves arrive with the user-interface work; until then the
// manager keeps which popups were asked for (with their messages) and which page is current, so
// the flows that draw them can run and be checked.
#pragma once
#include <set>
#include <string>
#include <vector>

#include "game/Managers/Interfaces/IUIManager.h"

namespace Quillmoor::Lanefall {

class UIManager : public IUIManager {
public:
    struct PopupRequest {
        std::string popup;
        std::any message;
        bool setMainPriority = false;
        bool hidden = false;  // a HidePopup request
    };

    void Init() override {}
    void Update() override {}
    void Dispose() override {}
    using IUIManager::DrawPopup;
    using IUIManager::HidePopup;
    using IUIManager::IsPopupShown;
    void HidePopup(const std::string& popup) override;
    bool IsPopupShown(const std::string& popup) const override { return _shown.count(popup) != 0; }
    void SetPage(const std::string& page, bool) override { _currentPage = page; }
    std::string CurrentPage() const override { return _currentPage; }
    bool ReadyToHandleGesture() const override { return true; }

    const std::vector<PopupRequest>& Requests() const { return _requests; }
    // The draw requests for one popup, oldest first.
    std::vector<PopupRequest> DrawnPopups(const std::string& popup) const;

protected:
    void ShowPopup(const std::string& popup, std::any message, bool setMainPriority) override;

private:
    std::vector<PopupRequest> _requests;
    std::set<std::string> _shown;
    std::string _currentPage;
};

}  // namespace Quillmoor::Lanefall
