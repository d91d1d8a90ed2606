// The offline notice. It follows the connectivity probe for the whole run: drawn when a probe
// says offline and it is not up, hidden when a probe says online and it is up. It has no button,
// the back button leaves it, and it always comes to the front.
#pragma once
#include "game/UI/Popup/UIPopup.h"

namespace Quillmoor::Lanefall {

class NetworkConnectionPopup : public UIPopup {
public:
    NetworkConnectionPopup() : UIPopup("NetworkConnectionPopup") {}
    void Init() override;
    void OnBackButton() override {}

protected:
    void Fill() override { SetMainPriority(); }

private:
    void NetworkStatusChangedEventHandler(bool online);
};

}  // namespace Quillmoor::Lanefall
