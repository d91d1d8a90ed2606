// Pages and popups. Popups are addressed by their class (DrawPopup<InfoPopup>(...)); the message is
// whatever the popup defines: nothing, or a std::vector<std::any> with fixed positions.
#pragma once
#include <any>
#include <string>
#include <vector>

#include "game/Core/IService.h"

namespace Quillmoor::Lanefall {

using PopupMessage = std::vector<std::any>;

class IUIManager : public IService {
public:
    template <class T> void DrawPopup(std::any message = {}, bool setMainPriority = false) {
        DrawPopup(std::string(T::kName), std::move(message), setMainPriority);
    }
    template <class T> void HidePopup() { HidePopup(std::string(T::kName)); }
    template <class T> bool IsPopupShown() const { return IsPopupShown(std::string(T::kName)); }

    virtual void DrawPopup(const std::string& popup, std::any message, bool setMainPriority) = 0;
    virtual void HidePopup(const std::string& popup) = 0;
    virtual bool IsPopupShown(const std::string& popup) const = 0;
    // Shows a page ("MainPage", "GamePage"), hiding the others when hideAll.
    virtual void SetPage(const std::string& page, bool hideAll) = 0;
    virtual std::string CurrentPage() const = 0;
    // False right after a popup is drawn, true once the gesture timer has run out.
    virtual bool ReadyToHandleGesture() const = 0;
};

}  // namespace Quillmoor::Lanefall
